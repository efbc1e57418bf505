/*
 * Scrolls a layer along its own up or right axis, chosen by Arrow, and returns it to the opposite
 * edge past a fixed limit. An unlisted Arrow leaves it still.
 */
#include "player/MoveCloud.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace starsail {

void MoveCloud::Update() {
    auto& tf = transform();
    const float step = speed * time().deltaTime;
    auto along = [&](engine::Vector2 dir) {
        tf.localPosition.x += dir.x * step;
        tf.localPosition.y += dir.y * step;
    };
    switch (Arrow) {
        case 0:
            along(tf.up());
            // The jump drops the overshoot and zeroes the sideways offset: y of 35.2 becomes -35,
            // x becomes 0, and z is kept.
            if (tf.localPosition.y > 35) tf.localPosition = {0, -35, tf.localPosition.z};
            break;
        case 1:
            along(-tf.up());
            if (tf.localPosition.y < -35) tf.localPosition = {0, 35, tf.localPosition.z};
            break;
        case 2:
            along(tf.right());
            if (tf.localPosition.x > 25) tf.localPosition = {-25, 0, tf.localPosition.z};
            break;
        case 3:
            along(-tf.right());
            if (tf.localPosition.x < -25) tf.localPosition = {25, 0, tf.localPosition.z};
            break;
        default:
            break;
    }
}

}  // namespace starsail
