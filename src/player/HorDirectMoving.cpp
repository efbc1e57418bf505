/*
 * Shifts the object left by speed times the frame time, independent of frame rate.
 */
#include "player/HorDirectMoving.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace starsail {

void HorDirectMoving::Update() {
    transform().Translate({-speed * time().deltaTime, 0, 0});
}

}  // namespace starsail
