/*
 * Adds two widths instead of setting x, keeping the overshoot: with horizontalSize 20, -20.5
 * becomes 19.5.
 */
#include "player/HorRepeatingBackground.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace starsail {

void HorRepeatingBackground::Update() {
    auto& tf = transform();
    if (tf.position().x < -horizontalSize) tf.Translate({2 * horizontalSize, 0, 0});
}

}  // namespace starsail
