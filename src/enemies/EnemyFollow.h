// A follower: chases the ship and rams it; it never shoots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Collider2D;
}

namespace starsail {

class EnemyFollow final : public engine::Component {
  public:
    double health_ = 0;
    double attack_ = 0;  // damage of a ram
    float speed = 10;
    engine::Vector3 disvec;  // unit direction to the ship last frame

    const engine::Template* destructionVFX = nullptr;
    bool destructionVFXIsPooled = true;
    const engine::Template* hitRayEffect = nullptr;
    bool isPooled = true;
    double nextRayDamage = 0;

    void SetData(double H, double A, float Speed);
    void GetDamage(double damage);
    void GetIndestructibleDamage(float frequency, double damage);
    void Destruction();
    void DestructionEnd();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace starsail
