// One shot of a swirling pair (a child of its centre).
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class ProjectileSwirling final : public engine::Component {
  public:
    double damage = 0;
    bool enemyBullet = false;
    bool destroyedByCollision = true;
    bool isPooled = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Destruction();
};

}  // namespace starsail
