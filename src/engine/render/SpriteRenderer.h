// Draws a Sprite in the world with its GameObject's position, rotation and scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Component {
  public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : SpriteRenderer() { sprite = std::move(s); }

    std::shared_ptr<Sprite> sprite;
    Color color;           // multiplies the sprite's colours
    int sortingOrder = 0;  // higher draws later (on top)
    bool flipX = false, flipY = false;

    // Its corners in world units (bottom-left, bottom-right, top-right, top-left of the
    // picture); false without a sprite.
    bool WorldCorners(Vector2 (&out)[4]) const;
    // Creation order: the last tie-break of the draw order, so equal sprites keep their order.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t serial_;
    size_t listPlace_ = ~size_t{0};  // its index in the scene's list while enabled
};

}  // namespace engine
