// A plain collectible: the ship touching it takes it away.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class Coin final : public engine::Component {
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace starsail
