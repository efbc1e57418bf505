// Quick makers of interface objects. Each makes the object under `parent` with a RectTransform
// pinned by `anchors` (pivot at the centre), at `pos` from the anchors with the given size
// (beyond the anchors' span when they stretch), and the components the control needs, in the
// order that wires them. Colours and sizes are canvas values; the caller restyles as needed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class Sprite;
class ToggleGroup;

namespace ui {

struct Anchors {
    Vector2 min, max;
    static constexpr Anchors At(float x, float y) { return {{x, y}, {x, y}}; }
};
inline constexpr Anchors kCenter = Anchors::At(0.5f, 0.5f);
inline constexpr Anchors kTop = Anchors::At(0.5f, 1);
inline constexpr Anchors kBottom = Anchors::At(0.5f, 0);
inline constexpr Anchors kLeft = Anchors::At(0, 0.5f);
inline constexpr Anchors kRight = Anchors::At(1, 0.5f);
inline constexpr Anchors kTopLeft = Anchors::At(0, 1);
inline constexpr Anchors kTopRight = Anchors::At(1, 1);
inline constexpr Anchors kBottomLeft = Anchors::At(0, 0);
inline constexpr Anchors kBottomRight = Anchors::At(1, 0);
inline constexpr Anchors kStretch{{0, 0}, {1, 1}};

// A canvas at the scene root, with the scene's event system when it has none yet.
GameObject& CreateCanvas(Scene& scene, std::string name = "Canvas");
// A bare interface object (a group or a placeholder).
GameObject& CreateRect(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                       Vector2 pos, Vector2 size);
// A plain coloured rectangle.
GameObject& CreatePanel(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                        Vector2 pos, Vector2 size, Color color);
// A dark translucent rounded panel with a light border.
GameObject& CreateRoundedPanel(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                               Vector2 pos, Vector2 size, Color color, float cornerRadius = 32,
                               float borderWidth = 4, Color borderColor = {1, 1, 1, 0.35f});
GameObject& CreateImage(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                        Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite,
                        Color color = {1, 1, 1, 1});
GameObject& CreateText(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                       Vector2 pos, Vector2 size, std::string text, float fontSize = 44,
                       Color color = {1, 1, 1, 1}, TextAlign align = TextAlign::MiddleCenter);
// A button: a rounded Image and a Button, with a child "Text" holding its label.
GameObject& CreateButton(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, Color color, std::string label = "",
                         float fontSize = 64, Color labelColor = {1, 1, 1, 1});
// A toggle: a box with a child "Checkmark" shown while on, and a child "Label" right of the box.
GameObject& CreateToggle(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, std::string label = "",
                         ToggleGroup* group = nullptr);
// A horizontal slider: a track, a child "Fill Area" with "Fill", and "Handle Slide Area" with
// "Handle".
GameObject& CreateSlider(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                         Vector2 pos, Vector2 size, float minValue = 0, float maxValue = 1,
                         float value = 0);
// A vertical scroll view: a child "Viewport" (masked) with a child "Content" pinned to its top;
// the content's height is the caller's to set.
GameObject& CreateScrollView(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                             Vector2 pos, Vector2 size, Color color = {0, 0, 0, 0});
// A rectangle showing a camera's picture.
GameObject& CreateCameraView(Scene& scene, GameObject* parent, std::string name, Anchors anchors,
                             Vector2 pos, Vector2 size, Camera* camera);

}  // namespace ui
}  // namespace engine
