// Straight-line mover for drops, destroyed when far.
#pragma once

#include "player/DirectMover.h"

namespace starsail {

class DirectMovingBonus final : public DirectMover {
  public:
    DirectMovingBonus() : DirectMover(1, false, Removal::DestroyWhenFar) {}
};

}  // namespace starsail
