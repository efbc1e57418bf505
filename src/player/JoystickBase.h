// An on-screen joystick: a background ring and a handle that follows a pointer pressed on it.
// The game's joystick derives from it and decides what a drag means.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace starsail {

class JoystickBase : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::DragHandler,
                     public engine::PointerUpHandler {
  public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    float handleLimit = 1;  // the handle's travel as a fraction of the background's radius
    AxisOptions joystickMode = AxisOptions::Both;
    engine::Vector2 inputVector;               // the last input, each axis in [-1, 1]
    engine::GameObject* background = nullptr;  // interface pictures (RectTransform objects)
    engine::GameObject* handle = nullptr;

    void OnEnable() override;
    void Start() override;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    // Half the background's width, in canvas units.
    float Radius() const;
    // A drag step given in canvas units from the touch point: the input and the handle.
    void ApplyOffset(engine::Vector2 canvasOffset);
    // The handle back at the centre and no input.
    void ResetHandle();

  protected:
    JoystickBase() = default;
    // A drag step has moved the handle.
    virtual void OnInput() {}
    virtual void OnPress() {}
    virtual void OnRelease() {}

    engine::Vector2 joystickCenter;  // window pixels where the pointer went down
};

}  // namespace starsail
