/*
 * Keeps a toggle group's member list and switches members off. The link runs both ways, through
 * the list here and group_ in each toggle. Switching off goes through Toggle::Set, whose listeners
 * may change the list during a loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // The flag is raised only for the loop; a value a listener gives it meanwhile is overwritten
    // afterwards.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i) toggles_[i]->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Index loop: a listener may change the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i];
        if (t != &on && t->isOn()) t->Set(false, notify);
    }
}

void ToggleGroup::OnDestroy() {
    // A toggle may outlive its group, so its pointer back is cleared before the list is.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
