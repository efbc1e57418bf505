// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// object stretches from the start to the value and the handle sits at the value; both are
// placed by their anchors inside their parent (the slide area). Every change of the value is told
// to the onValueChanged listeners.
#pragma once

#include "engine/core/ObjRef.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider final : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a share of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(GameObject* obj);
    void SetHandleRect(GameObject* obj);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Awake() override;

  private:
    void Set(float v, bool notify);
    void ShowValue();
    void FollowPointer(const PointerEventData& e);

    float value_ = 0;
    ObjRef fill_, handle_;
};

}  // namespace engine
