// An enemy shot that, on the roads that say so, turns at launch to face the ship. It does not
// steer afterwards; its flight and damage are the shot's own.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class EnemyHomingProjectile final : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace starsail
