// The player's mine: drifts away from the ship for a while, then hangs at its offset from the
// ship (it is the ship's child) until an enemy or an enemy shot touches it.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class ProjectilePMine final : public engine::Component {
  public:
    bool isPooled = true;
    double damage = 0;
    bool IsMove = true;

    static constexpr float kStepInterval = 0.05f;
    static constexpr float kDriftSpeed = 2;
    static constexpr float kFar = 10;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Destruction();

    // Drift steps for the game-speed setting.
    static int DriftSteps(int gameSpeed);

  private:
    void Step();
    int stepsDone_ = 0;
    int steps_ = 60;
    double nextStep_ = 0;
};

}  // namespace starsail
