// The straight-line movers: each moves its object every frame along its local up (or down)
// at `speed`, and some remove it when play stops or when it is far from the ship.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace starsail {

class DirectMover : public engine::Component {
  public:
    float speed = 1;  // template setting, world units per second

    void OnEnable() override;
    void Update() override;

    // Distance from the ship along x or y beyond which a shot leaves play.
    static constexpr float kFar = 10;

  protected:
    enum class Removal { Never, ShotRule, DestroyWhenFar };
    DirectMover(float direction, bool paced, Removal removal)
        : direction_(direction), paced_(paced), removal_(removal) {}

  public:
    // A final speed that the pace factor does not touch (scatter bombs set their shots').
    void SetFinalSpeed(float s) {
        speed = s;
        paced_ = false;
    }
    bool paced() const { return paced_; }

  private:
    void RemoveShot();
    float direction_;  // 1 local up, -1 local down
    bool paced_;       // speed × G_AccRate once per instance, before its first step
    Removal removal_;
    float dirAngle_ = 1e30f;  // the heading dir_ was worked out for
    engine::Vector2 dir_;
};

}  // namespace starsail
