/*
 * Converts pointer events into a clamped input vector and a handle position, then passes control
 * to the derived joystick's hooks. A press fixes the centre that later drags are measured from,
 * and both press and release recentre the handle before their hook runs.
 */
#include "player/JoystickBase.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace starsail {

namespace {

engine::RectTransform* Rect(engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void JoystickBase::OnEnable() {
    ResetHandle();
}

void JoystickBase::Start() {
    if (background) background->SetActive(true);
}

float JoystickBase::Radius() const {
    auto* rt = Rect(background);
    return rt ? rt->sizeDelta.x / 2 : 1.0f;
}

void JoystickBase::ResetHandle() {
    inputVector = {};
    if (auto* rt = Rect(handle)) rt->SetAnchoredPosition({0, 0});
}

void JoystickBase::OnPointerDown(const engine::PointerEventData& e) {
    ResetHandle();
    joystickCenter = e.position;
    OnPress();
}

void JoystickBase::OnDrag(const engine::PointerEventData& e) {
    // Window pixels (y down) into canvas units (y up).
    const engine::Vector2 v{e.position.x - joystickCenter.x, joystickCenter.y - e.position.y};
    float scale = 1;
    if (e.canvas) {
        float f = e.canvas->scaleFactor();
        if (f > 0) scale = 1 / f;
    }
    ApplyOffset(v * scale);
}

// With a radius of 100, an offset of (30, 0) gives an input of 0.3, and (300, 0) is cut to 1. The
// axis lock comes after the clamp, and inputVector and the handle are updated before OnInput so
// that the hook can read them.
void JoystickBase::ApplyOffset(engine::Vector2 v) {
    const float r = Radius();
    engine::Vector2 input = v.magnitude() > r ? v.normalized() : v / r;
    if (joystickMode == AxisOptions::Horizontal) input.y = 0;
    if (joystickMode == AxisOptions::Vertical) input.x = 0;
    inputVector = input;
    if (auto* rt = Rect(handle)) rt->SetAnchoredPosition(input * (r * handleLimit));
    OnInput();
}

void JoystickBase::OnPointerUp(const engine::PointerEventData&) {
    ResetHandle();
    OnRelease();
}

}  // namespace starsail
