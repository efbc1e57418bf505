// A drop left by an enemy: it waits 20 seconds of game time where it fell and pays its kind when
// the ship touches it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace starsail {

class BonusCoin final : public engine::Component {
  public:
    static constexpr float kLifeTime = 20;

    int32_t BKind = 1;  // 1 money, 2 Titanium, 3 Diamonds
    float AdTime1 = -1;
    float AdTime2 = -1;
    // Taken from the pool: an expired drop goes back to it instead of being destroyed.
    bool isPooled = false;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace starsail
