// Behaviour attached to a GameObject, with the engine's life-cycle calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Scene;
class Time;
class Transform;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // Inline (in GameObject.h, and time in Scene.h): every frame asks for them many times.
    inline Transform& transform() const;
    inline Scene& scene() const;
    inline const Time& time() const;

    // A disabled component gets no Update and no contacts, but keeps its routines.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    // Life-cycle, called by the scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines by name; they end when this object stops being active in the hierarchy.
    void StartCoroutine(std::string name, Routine routine);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    bool IsCoroutineRunning(const std::string& name) const;

    // Calls fn after `delay` seconds of game time; runs on while the object is inactive,
    // ends when it is destroyed or cancelled by name.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool merged_ = false;       // in the scene's frame lists (made before this frame)
    bool startQueued_ = false;  // waiting in the scene's start queue
    // Which frame calls the concrete class overrides, found when it is added, so that the
    // frame walks only the components that have something to do.
    bool hasStart_ = true, hasUpdate_ = true, hasLateUpdate_ = true;
    // Its places in the scene's lists of every component, of Update and of LateUpdate, ~0 when
    // not in them.
    uint32_t listPlace_ = ~0u, updatePlace_ = ~0u, latePlace_ = ~0u;
};

}  // namespace engine
