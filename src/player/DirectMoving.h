// Straight-line mover for anything that just drifts.
#pragma once

#include "player/DirectMover.h"

namespace starsail {

class DirectMoving final : public DirectMover {
  public:
    DirectMoving() : DirectMover(1, false, Removal::Never) {}
};

}  // namespace starsail
