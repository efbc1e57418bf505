// Base of the controls: whether it responds, and the tint of its target graphic for the normal,
// pressed, focused and disabled states. A control that is not interactable still takes the presses
// that land on it (nothing behind it reacts) but does nothing with them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class GameObject;
class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    // While the keyboard or pad focus is on it, an image as its target graphic wears this
    // border: gold and thick, plainly apart from the rest.
    Color focusedBorderColor{1, 0.8f, 0.25f, 1};
    float focusedBorderWidth = 10;

    // The graphic that shows the state; by default the first Graphic on this object.
    void SetTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const;

    // Interactable and active: it reacts to presses.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    bool isFocused() const { return focused_; }
    void SetFocused(bool on);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    Selectable() = default;
    // Sets the target graphic's tint for the present state.
    void ApplyTint();

  private:
    ObjRef target_;
    // The Graphic found on the target object, looked up again only when the target changes:
    // an object's components are never taken away, so the first found stays the first.
    mutable GameObject* graphicOwner_ = nullptr;
    mutable Graphic* graphic_ = nullptr;
    bool pressed_ = false;
    bool focused_ = false;
    // The image's own border, given back when the focus leaves.
    Color savedBorderColor_;
    float savedBorderWidth_ = 0;
};

}  // namespace engine
