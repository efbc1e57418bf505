// The wallet where the player spends it (the ship screen): money, Titanium and Diamonds, written
// again whenever one of them changes.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace starsail {

class WalletLine final : public engine::Component {
  public:
    std::array<engine::Text*, 3> texts{};  // money, Titanium, Diamonds

    void LateUpdate() override;

  private:
    std::array<double, 3> shown_{-1, -1, -1};
};

}  // namespace starsail
