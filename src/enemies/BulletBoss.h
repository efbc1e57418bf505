// A boss's shot: flies along its local up at the speed its turret gives it, hurts the ship it
// touches and takes a mine with it; it leaves when play stops or it is far from the ship.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace starsail {

class BulletBoss final : public engine::Component {
  public:
    float speed = 0;  // world units per second
    double damage = 0;
    bool destroyedByCollision = true;
    bool isPooled = true;

    // Beyond this distance from the ship along x or y the shot leaves.
    static constexpr float kFar = 10;

    // Arms the shot and switches it on.
    void SetAttack(double A, float Speed);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void Remove();
};

}  // namespace starsail
