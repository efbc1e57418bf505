// A follower: chases the ship and rams it; it never shoots.
#pragma once

#include "enemies/EnemyBody.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Collider2D;
}

namespace starsail {

class EnemyFollow final : public EnemyBody {
  public:
    // attack_ is the damage of a ram.
    engine::Vector3 disvec;  // unit direction to the ship last frame

    EnemyFollow() : EnemyBody(true) {}

    void SetData(double H, double A, float Speed);
    void DestructionEnd() override;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace starsail
