// A strip that repeats sideways: once it has gone a whole width off to the left, it jumps two
// widths right, behind its twin.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class HorRepeatingBackground final : public engine::Component {
  public:
    float horizontalSize = 0;

    void Update() override;
};

}  // namespace starsail
