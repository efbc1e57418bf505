// A homing rocket: flies straight while it searches every 0.2 s for an enemy within 8 units,
// then turns to it, speeding up; on a hit it hurts every enemy within `attackRange`.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Template.h"

namespace starsail {

class Rocket final : public engine::Component {
  public:
    bool isPooled = true;
    float acceleration = 2;  // template; the three speeds are set at launch
    float startingSpeed = 1;
    float maxSpeed = 4;
    float attackRange = 1.2f;
    double damage = 0;
    const engine::Template* explosionVFX = nullptr;
    float speed = 0;             // current
    engine::ObjRef TargetEnemy;  // the locked enemy, if any
    engine::Vector3 disvec;      // last unit direction to the target
    bool IsFind = false;         // a search is running

    static constexpr float kSearchRadius = 8;
    static constexpr float kSearchInterval = 0.2f;
    static constexpr float kFar = 15;
    static constexpr size_t kHitsReserve = 64;

    // Room for a crowd in range from the start, so that a search does not grow its buffer in play.
    Rocket() { hits_.reserve(kHitsReserve); }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Destruction();

  private:
    void Search();
    double nextSearch_ = 0;                  // game time of the next look while IsFind
    std::vector<engine::Collider2D*> hits_;  // query buffer, kept for its capacity
};

}  // namespace starsail
