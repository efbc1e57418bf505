// Keeps at most one of its toggles on: a toggle switched on switches the others off. Unless
// allowSwitchOff is set, clicking the toggle that is on leaves it on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
  public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle of the group that is on, or nullptr.
    Toggle* ActiveToggle() const;
    // Switches every toggle off, telling their listeners when notify is set.
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

  private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle& on, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace engine
