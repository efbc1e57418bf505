// Skies: the menu screens' starfield, and the play backdrop's nebula tiles and star layers.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"

namespace starsail::content {

class SkyPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Near-black blue with a sparse field of stars, a few of them glowing; `width` x `height`
    // pixels.
    static SpritePtr Starfield(int width, int height, uint64_t seed);
    // A far nebula tile of the given size in world units; its glows wrap round the edges, so
    // tiles meet without a seam.
    static SpritePtr Nebula(float widthUnits, float heightUnits, uint64_t seed);
    // The near stars, fixed in the world over the tiles: white and pale blue, a few glowing;
    // a square of `units` world units.
    static SpritePtr NearStars(float units, uint64_t seed);
    // The far layer: many small dim stars, a few with a blue tint.
    static SpritePtr FarStars(float units, uint64_t seed);
};

}  // namespace starsail::content
