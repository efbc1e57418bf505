// The beam of turret 1: hurts every enemy it rests on, at most once per `frequency` seconds
// each (the enemy keeps the count), and never goes away on a hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starsail {

class PlayerRay final : public engine::Component {
  public:
    struct RayVfx {
        engine::GameObject* stage2 = nullptr;
        engine::GameObject* stage3 = nullptr;
        engine::GameObject* stage4 = nullptr;
    };

    float frequency = 0.25f;
    double damage = 0;
    RayVfx rayVfx;

    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    // Shows the stages for the ship's weapon power.
    void UpdateVfx();
};

}  // namespace starsail
