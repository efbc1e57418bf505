// A manager is one scene object whose class keeps it in a static `instance`; a second copy
// destroys itself. Managers call one another through `instance`, or through `Get()` where the
// scene is expected to hold the manager, so that a missing one is said in the error log (once per
// class) instead of being skipped in silence.
#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace starsail {

// Writes one error-log line naming a manager that a call needed and the scene lacks; later calls
// for the same class say nothing more. Only the whole game scene promises every manager: the small
// scenes of unit tests hold just what they test, so nothing is said until the game scene is built.
void ReportMissingManager(const std::type_info& type);
// Called by the game scene's builder: from now on a missing manager is a fault worth reporting.
// Forgets the managers reported for an earlier scene.
void ExpectEveryManager();

template <class T>
class Manager : public engine::Component {
  public:
    static inline T* instance = nullptr;

    // The running manager, or null after the one error line for its absence.
    static T* Get() {
        if (!instance) ReportMissingManager(typeid(T));
        return instance;
    }

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

  protected:
    // Called first in Awake: false when another copy is registered, and this one destroys itself.
    bool RegisterInstance() {
        if (instance && instance != this) {
            scene().Destroy(&gameObject());
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }
    bool isInstance() const { return instance == this; }
};

}  // namespace starsail
