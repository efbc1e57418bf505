#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (!group_) return;
    group_->Register(this);
    // Joining a group that already has one on: this one yields.
    if (isOn_ && group_->ActiveToggle() != this) Set(false, false);
}

void Toggle::SetCheckmark(GameObject* obj) {
    checkmark_ = obj ? obj->ref() : ObjRef{};
    ShowState();
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    if (!on && group_ && !group_->allowSwitchOff) {
        // The group keeps one on: refusing changes nothing, so nobody is told.
        bool othersOn = false;
        for (Toggle* t : group_->toggles())
            if (t != this && t->isOn_) othersOn = true;
        if (!othersOn) return;
    }
    isOn_ = on;
    // The others go off first, so that listeners see at most one toggle on at any time.
    if (on && group_) group_->NotifyToggleOn(*this, notify);
    ShowState();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (GameObject* mark = checkmark_.Get()) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
    group_ = nullptr;
}

}  // namespace engine
