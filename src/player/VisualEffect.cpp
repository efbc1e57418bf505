/*
 * Stamps the game time on each activation and measures the age from it, so a reused effect starts
 * afresh.
 */
#include "player/VisualEffect.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "player/PoolingController.h"

namespace starsail {

void VisualEffect::OnEnable() {
    startTime_ = time().time;
}

void VisualEffect::Update() {
    if (age() >= destructionTime) PoolingController::Remove(gameObject(), isPooled);
}

float VisualEffect::age() const {
    return static_cast<float>(time().time - startTime_);
}

}  // namespace starsail
