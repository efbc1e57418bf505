// A meteor drifting through the view: harmless, rolled anew each time it is taken from the pool,
// gone once it is far from the ship.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace starsail {

class ClsBGMeteor final : public engine::Component {
  public:
    static constexpr float kLeaveDistance = 20;

    engine::SpriteRenderer* PlanetIcon = nullptr;  // this object's renderer when left empty
    bool isPooled = true;
    float speed = 4;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Scale and speed of a kind 1..5.
    static void KindValues(int kind, float& scale, float& speed);
};

}  // namespace starsail
