// A backdrop layer that scrolls one way and jumps back once it has gone far enough.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace starsail {

class MoveCloud final : public engine::Component {
  public:
    float speed = 0;
    int32_t Arrow = 0;  // 0 up, 1 down, 2 right, 3 left

    void Update() override;
};

}  // namespace starsail
