// Small helpers shared by the menu's panels: a text centred-anchored in its parent, an icon, and
// a click that forwards to one ClickMgr handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ClickMgr.h"

namespace starsail::content::PanelKit {

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Positions are offsets from the parent's middle. Returns the Text component instead of its
// object, so callers can store it directly; the component belongs to the scene.
inline engine::Text& TextAt(engine::Scene& scene, engine::GameObject* parent,
                            const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            float font, engine::TextAlign align, engine::Color colour,
                            const std::string& text = {}) {
    return *UiKit::Label(scene, parent, name, text, {kCentre, at, size}, font, align, colour)
                .GetComponent<engine::Text>();
}

// The box is square, and preserveAspect keeps a picture of another shape undistorted inside it.
// Presses pass through, so an icon can lie on a button without blocking it.
inline engine::Image& Icon(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, engine::Vector2 at, float size,
                           std::shared_ptr<engine::Sprite> sprite) {
    auto& obj = scene.CreateObject(name, parent);
    UiKit::Place(obj, {kCentre, at, {size, size}});
    auto& img = obj.AddComponent<engine::Image>();
    img.sprite = std::move(sprite);
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}

// The instance is looked up at each click, not when the handler is made. A panel can therefore be
// built before ClickMgr exists, and a click while there is none does nothing.
inline std::function<void()> Forward(void (ClickMgr::*op)()) {
    return [op] {
        if (ClickMgr::instance) (ClickMgr::instance->*op)();
    };
}

}  // namespace starsail::content::PanelKit
