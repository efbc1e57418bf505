// The centre of a swirling pair: it flies straight along the heading it was fired with while
// its two child shots spread sideways to `maxRadius`.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class ProjectileSwirling;

class SwirlingProjectileCenter final : public engine::Component {
  public:
    float speed = 2;  // template settings
    float basicRotationSpeed = 180;
    float basicMaxRadius = 0.6f;
    float expansionSpeed = 1.5f;
    float rotationSpeed = 0;  // derived at start
    float maxRadius = 0;
    float radius = 0;
    ProjectileSwirling* firstProjectile = nullptr;
    ProjectileSwirling* secondProjectile = nullptr;

    static constexpr float kFar = 15;

    void Start() override;
    void Update() override;
    // Hands the attack to both children.
    void SetAttack(double A);
};

}  // namespace starsail
