/*
 * Switches a component on and off, keeping OnEnable and OnDisable in strict alternation through
 * enabledCalled_, and hands its routines and delayed calls to the scene with this component as
 * their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on)
        scene().Wake(*this);
    else
        scene().Sleep(*this);
    // The flag and the scene have already been updated; only the callbacks are held back while the
    // object is inactive or not yet awake.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) {
        // Set before the callback, so that OnEnable may itself call SetEnabled(false) and still
        // get its OnDisable.
        enabledCalled_ = true;
        OnEnable();
        scene().QueueStart(*this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(std::string name, Routine routine) {
    // An inactive object cannot run routines; the routine is dropped unstarted.
    if (!owner_->activeInHierarchy() || destroyed_) return;
    scene().routines().Start(this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(const std::string& name) {
    scene().routines().Stop(this, name);
}
void Component::StopAllCoroutines() {
    scene().routines().StopAll(this);
}
bool Component::IsCoroutineRunning(const std::string& name) const {
    return scene().routines().IsRunning(this, name);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    // Unlike StartCoroutine, this makes no check that the object is active.
    scene().routines().Invoke(this, std::move(name), delay, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) {
    scene().routines().CancelInvoke(this, name);
}
bool Component::IsInvoking(const std::string& name) const {
    return scene().routines().IsInvoking(this, name);
}

}  // namespace engine
