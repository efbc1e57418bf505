// Straight-line mover for player shots, paced.
#pragma once

#include "player/DirectMover.h"

namespace starsail {

class DirectMovingBulletP final : public DirectMover {
  public:
    DirectMovingBulletP() : DirectMover(1, true, Removal::ShotRule) {}
};

}  // namespace starsail
