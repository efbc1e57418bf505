// Pictures drawn by code for the interface: the starfield and the game's emblem.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"

namespace starsail::content {

class Art final {
public:
    // Near-black blue with a sparse field of stars, a few of them glowing.
    static std::shared_ptr<engine::Sprite> Starfield(int width, int height, uint64_t seed);
    // The emblem of the logo screen: a cyan arrowhead ship under a ringed planet.
    static std::shared_ptr<engine::Sprite> Emblem(int size);
};

}  // namespace starsail::content
