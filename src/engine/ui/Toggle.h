// An on/off switch. A click flips it (within its group's rules); every change is told to the
// onValueChanged listeners with the new state, whether it came from a click or from code.
// Its check mark object is shown while it is on.
#pragma once

#include "engine/core/ObjRef.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public PointerClickHandler {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; listeners hear of it only when it changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }
    // The object shown while on (a check mark), or none.
    void SetCheckmark(GameObject* obj);

    void OnPointerClick(const PointerEventData& e) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    ObjRef checkmark_;
};

}  // namespace engine
