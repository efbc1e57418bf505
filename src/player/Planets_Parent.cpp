/*
 * Drifts the group along its up direction and destroys its object in the first update that finds
 * no children left.
 */
#include "player/Planets_Parent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace starsail {

void Planets_Parent::Update() {
    auto& tf = transform();
    const engine::Vector2 up = tf.up();
    const float step = speed * time().deltaTime;
    tf.Translate({up.x * step, up.y * step, 0});
    if (gameObject().children().empty()) scene().Destroy(&gameObject());
}

}  // namespace starsail
