// Builders of interface objects on the 1440 x 2560 canvas: panels, labels, buttons. Every
// builder starts from the look of GAME-FEEL (rounded translucent panels, one font family in
// three sizes) and takes only what differs.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace starsail::content {

// Font sizes on the canvas.
struct FontSize {
    static constexpr float kTitle = 96;
    static constexpr float kButton = 64;
    static constexpr float kBody = 44;
};

struct Box {
    engine::Vector2 anchor{0.5f, 0.5f};  // point of the parent the object is pinned to
    engine::Vector2 position;            // from that point, canvas units, y up
    engine::Vector2 size{100, 100};
};

class UiKit final {
  public:
    // Gives obj a rectangle of box's size, pinned by its centre to box's point of the parent.
    static engine::RectTransform& Place(engine::GameObject& obj, const Box& box);
    // An object that fills its parent, with no picture.
    static engine::GameObject& Group(engine::Scene& scene, engine::GameObject* parent,
                                     const std::string& name);
    // A full-screen backdrop: a plain colour filling the parent.
    static engine::GameObject& Backdrop(engine::Scene& scene, engine::GameObject* parent,
                                        const std::string& name, engine::Color colour);
    // A dark translucent rounded panel with a light border.
    static engine::GameObject& Panel(engine::Scene& scene, engine::GameObject* parent,
                                     const std::string& name, const Box& box);
    static engine::GameObject& Label(engine::Scene& scene, engine::GameObject* parent,
                                     const std::string& name, const std::string& text,
                                     const Box& box, float fontSize = FontSize::kBody,
                                     engine::TextAlign align = engine::TextAlign::MiddleCenter,
                                     engine::Color colour = {0.91f, 0.945f, 1, 1});
    // A rounded button with a centred label child named name + "Txt".
    static engine::GameObject& Button(engine::Scene& scene, engine::GameObject* parent,
                                      const std::string& name, const std::string& label,
                                      const Box& box, std::function<void()> onClick);
};

}  // namespace starsail::content
