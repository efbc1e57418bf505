// Small builders of world objects shared by the scene's content files.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace starsail::content {

// A picture on a world object, drawn at `order` among the sprites.
inline engine::SpriteRenderer& Picture(engine::GameObject& obj,
                                       const std::shared_ptr<engine::Sprite>& sprite, int order) {
    auto& r = obj.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingOrder = order;
    return r;
}

}  // namespace starsail::content
