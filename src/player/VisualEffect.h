// A short effect (explosion, hit flash): removes itself `destructionTime` seconds of game time
// after each activation.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class VisualEffect final : public engine::Component {
  public:
    float destructionTime = 0.6f;
    bool isPooled = true;

    void OnEnable() override;
    void Update() override;

    // Seconds since the last activation, for the pictures that fade with it.
    float age() const;

  private:
    double startTime_ = 0;
};

}  // namespace starsail
