// A scatter variant that only a template can carry: scatters `RoadCurr.BombCnt_` shots at steps
// of 360 / `count` when it first starts, then destroys itself.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace starsail {

class PlayerMineCreater final : public engine::Component {
  public:
    int32_t count = 8;
    float speed = 1.2f;
    const engine::Template* projectile = nullptr;
    float angle = 270;
    bool isPooled = false;

    void Start() override;
};

}  // namespace starsail
