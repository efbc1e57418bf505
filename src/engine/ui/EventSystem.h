// Routes the frame's pointer events to the interface.
//
// A press goes to the topmost graphic under the pointer that catches presses (canvases by
// falling sortingOrder, within one the last drawn first; inactive objects and those outside a
// mask never). From there the press walks up to the first object with a press or click handler;
// that object keeps the pointer: it alone gets the release, and a click when the release is
// over it again. A drag goes to the first object with a drag handler from the same point: at
// once when that is the pressed object itself (a joystick, a slider), otherwise after the
// pointer has moved kDragThreshold pixels, which also cancels the press (a list scrolled by a
// finger that went down on one of its buttons). Objects that stop being active lose the
// pointer. Each pointer id is followed on its own.
//
// The keyboard and the pad move a focus between the controls on screen that a tap works (buttons
// and toggles, not sliders): those interactable and reachable (a press at their centre would land
// on them, so nothing under a pop-up). A step goes to the nearest control in its direction; the
// first step with no focus takes the control nearest the top left. Pressing the focused control is
// a press and release at its centre, so it does exactly what a tap does.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/ObjRef.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

class EventSystem final : public Component {
  public:
    static constexpr float kDragThreshold = 10;  // window pixels
    static constexpr int kMaxPointers = 10;

    // The event system of a scene (the first enabled one), or nullptr.
    static EventSystem* Of(const Scene& scene);

    // Handles one frame's pointer events; the scene calls it first in every frame.
    void Process(const InputFrame& input);
    void Process(const PointerEvent& e);

    // The object that a press at this window point would land on (the graphic hit, before the
    // walk up to a handler), and its canvas.
    GameObject* Raycast(Vector2 screen, const Canvas** canvas = nullptr) const;
    // The object that the last press went to, for scripts that check what they clicked.
    GameObject* lastPressTarget() const { return lastPress_.Get(); }
    // Whether any pointer is down.
    bool anyPointerDown() const;

    // Moves the focus one step; false when no control is on screen.
    bool Navigate(NavMove move);
    // Presses the focused control, if it is still on screen.
    bool Submit();
    // The focused control's object, or null.
    GameObject* focused() const { return focus_.Get(); }
    // The pointer id of focus presses (clear of the mouse and the fingers).
    static constexpr int kFocusPointerId = 0x7fff0000;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct PointerState {
        int id = -1;  // -1: free
        ObjRef press;
        ObjRef drag;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition, lastPosition;
        const Canvas* canvas = nullptr;
    };

    PointerState* Find(int id);
    void Down(const PointerEvent& e);
    void Move(PointerState& p, Vector2 at);
    // Ends a press; a cancelled one (the same pointer pressed again) never clicks.
    void Up(PointerState& p, Vector2 at, bool cancelled = false);
    PointerEventData Data(const PointerState& p, Vector2 at) const;
    // The centre of a control in window pixels when a press there lands on it.
    bool Reachable(GameObject& obj, Vector2& centre) const;
    void SetFocus(GameObject* obj);

    std::array<PointerState, kMaxPointers> pointers_{};
    ObjRef lastPress_;
    ObjRef focus_;
    std::shared_ptr<EventSystem*> self_;  // the scene's input handler reaches us through this
};

}  // namespace engine
