// Moves its object steadily to the left.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class HorDirectMoving final : public engine::Component {
  public:
    float speed = 0;

    void Update() override;
};

}  // namespace starsail
