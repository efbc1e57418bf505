// A scene object: name, tag, layer, activation, a transform, children and components.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final {
  public:
    GameObject(Scene& scene, std::string name, uint32_t slot);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // physics layer, see Physics2D

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches this object on or off; components below get OnEnable / OnDisable, and the
    // routines of every component that leaves the active hierarchy end.
    void SetActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: the scene root). With worldPositionStays the
    // world position and rotation are kept, otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // Moves this object to the end of its parent's children, where a new child would go.
    void SetAsLastSibling();
    GameObject* FindChild(std::string_view childName) const;  // direct children only

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ObjRef ref() { return ObjRef(this); }
    uint32_t slot() const { return slot_; }
    // Makes every ObjRef taken so far read as gone (a pooled object going back to its pool).
    void InvalidateRefs();
    bool isDestroyed() const { return destroyRequested_; }

  private:
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    // The one way the parent changes, so that the transform's link follows it.
    void LinkParent(GameObject* parent) {
        parent_ = parent;
        transform_.parent_ = parent ? &parent->transform_ : nullptr;
    }

    Scene& scene_;
    uint32_t slot_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool inFlush_ = false;  // taken by the end-of-frame destruction now running
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const {
    return owner_->transform();
}
inline Scene& Component::scene() const {
    return owner_->scene();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // A member pointer keeps the base's type unless T (or a base between) overrides it.
    using Call = void (Component::*)();
    ref.hasStart_ = !std::is_same_v<decltype(&T::Start), Call>;
    ref.hasUpdate_ = !std::is_same_v<decltype(&T::Update), Call>;
    ref.hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), Call>;
    AttachComponent(std::move(c));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_final_v<T>) {
        // Nothing derives from a final class, so its exact type is the test: far cheaper than a
        // cast that searches the class tree, and the answer is the same.
        for (auto& c : components_) {
            Component& each = *c;
            if (typeid(each) == typeid(T)) return static_cast<T*>(&each);
        }
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
