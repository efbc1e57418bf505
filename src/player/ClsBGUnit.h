// A decorative planet on a backdrop tile, rolled anew whenever its tile moves ahead.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteSource;
class SpriteRenderer;
}  // namespace engine

namespace starsail {

class ClsBGUnit final : public engine::Component {
  public:
    engine::SpriteRenderer* PlanetIcon = nullptr;  // this object's renderer when left empty
    // When the picture sits on a child: the width it is fitted to before the size kind, so that
    // pictures of any size look alike. 0 keeps each picture's own size.
    float iconSize = 0;
    // Where the pictures come from; the route stars' manager when left empty.
    engine::SpriteSource* pictures = nullptr;

    void Awake() override;
    // New picture, size kind and place within the tile.
    void SetClsBGUnit();
    // Local scale (x, y) of a size kind 1..5.
    static void KindScale(int kind, float& x, float& y);
};

}  // namespace starsail
