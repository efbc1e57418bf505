// A reference to a GameObject that knows whether its target still exists.
//
// It holds the object's slot and the slot's generation. Destroying the object, or returning a
// pooled object to its pool, bumps the generation, so an old reference then reads as gone.
#pragma once

#include <cstdint>

namespace engine {

class GameObject;
class Scene;

class ObjRef final {
  public:
    ObjRef() = default;
    explicit ObjRef(GameObject* obj);

    // The object, or nullptr when it was destroyed or recycled since the reference was taken.
    GameObject* Get() const;
    // The object when it exists and is active in the hierarchy.
    GameObject* GetActive() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjRef&) const = default;
    void Reset() { *this = ObjRef{}; }

  private:
    Scene* scene_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
