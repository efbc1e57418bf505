/*
 * Each late update works out one wrapped centre from the followed object's position and lays the
 * tiles round it; without one they stay put.
 */
#include "player/BGParallax.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace starsail {

float BGParallax::Place(float at, float factor, float size) {
    if (size <= 0) return at;
    const float shift = at * factor;
    // At 10 with factor 0.4 and size 16, shift is 4 and the result 14.
    return at - (shift - size * std::floor(shift / size)) + size / 2;
}

void BGParallax::LateUpdate() {
    if (!follow) return;
    const engine::Vector3 at = follow->transform().position();
    const float x = Place(at.x, factor, tileWidth), y = Place(at.y, factor, tileHeight);
    for (int i = 0; i < 9; ++i) {
        engine::GameObject* t = tiles[static_cast<size_t>(i)];
        if (!t) continue;
        const float dx = static_cast<float>(i % 3 - 1) * tileWidth;
        const float dy = static_cast<float>(1 - i / 3) * tileHeight;
        t->transform().SetPosition({x + dx, y + dy, 0});
    }
}

}  // namespace starsail
