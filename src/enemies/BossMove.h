// A back-and-forth mover for the parts of a boss: steps along its local up every kStepTime and
// turns round after each leg of kLegSteps + 1 steps.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace starsail {

class BossMove final : public engine::Component {
  public:
    float speed = 1.5f;  // world units per second of each step's frame
    int32_t cnt = 0;

    static constexpr float kStepTime = 0.1f;
    static constexpr int32_t kLegSteps = 100;

    void Start() override;

  private:
    engine::Routine Move();
    void Step();
};

}  // namespace starsail
