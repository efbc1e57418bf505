// One backdrop tile: its trigger area covers the tile, and the ship touching it re-centres the
// grid on it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace starsail {

class MoveBG final : public engine::Component {
  public:
    int32_t BGKind_ = 0;   // the tile's number, 1..9
    int32_t PosKind_ = 0;  // kept with the tile, not read

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace starsail
