// Straight-line mover for enemy shots, flying along their local down, paced.
#pragma once

#include "player/DirectMover.h"

namespace starsail {

class DirectMovingBulletE final : public DirectMover {
  public:
    DirectMovingBulletE() : DirectMover(-1, true, Removal::ShotRule) {}
};

}  // namespace starsail
