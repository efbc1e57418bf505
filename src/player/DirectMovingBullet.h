// Straight-line mover for plain shots.
#pragma once

#include "player/DirectMover.h"

namespace starsail {

class DirectMovingBullet final : public DirectMover {
  public:
    DirectMovingBullet() : DirectMover(1, false, Removal::ShotRule) {}
};

}  // namespace starsail
