// Questions about interface objects on screen, and clicks sent through the event system, for the
// script driver and the tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;
class Scene;

namespace ui {

// The pointer id of clicks made by Click, apart from the mouse and the fingers.
inline constexpr int kClickPointerId = 1000;

// The window-pixel bounds of an interface object's rectangle; false when it is not on a canvas.
bool ScreenRect(const GameObject& obj, Rect& out);
bool ScreenCentre(const GameObject& obj, Vector2& out);
// Window pixels per canvas unit of the scene's first canvas (for the present window size).
float PixelsPerCanvasUnit(const Scene& scene);
// The object a press at a window point would land on, or nullptr.
GameObject* Raycast(const Scene& scene, Vector2 screen);
// A press and a release at the object's centre, through the scene's event system now. Returns
// the object that took the press (the object itself, a control above it, or whatever covers
// it); nullptr when nothing did, the object is not shown, or there is no event system.
GameObject* Click(GameObject& obj);

// A text a player can read: shown, enabled, not empty and not fully transparent.
struct ShownText {
    std::string name;
    std::string text;
};
// Every such text of the scene's canvases, in the order they are drawn.
std::vector<ShownText> ShownTexts(const Scene& scene);

}  // namespace ui
}  // namespace engine
