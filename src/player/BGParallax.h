// A far layer of faint stars that drifts past at a fraction of the ship's speed, so the backdrop
// has depth. Nine equal tiles follow the ship and wrap, so the layer never ends.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace starsail {

class BGParallax final : public engine::Component {
  public:
    engine::GameObject* follow = nullptr;  // the ship, whose camera rides on it
    float factor = 0.4f;                   // share of the ship's motion the stars show
    float tileWidth = 16, tileHeight = 16;
    std::array<engine::GameObject*, 9> tiles{};  // row by row, the middle one at index 4

    void LateUpdate() override;

    // Where the middle tile goes for a ship at `at`: within half a tile of it, and moving across
    // the screen at `factor` of the ship's speed.
    static float Place(float at, float factor, float size);
};

}  // namespace starsail
