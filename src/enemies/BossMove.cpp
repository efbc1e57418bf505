/*
 * Moves its object to and fro in the parent's space with one endless routine that flips the sign
 * of speed.
 */
#include "enemies/BossMove.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace starsail {

void BossMove::Start() {
    StartCoroutine("BossMove", Move());
}

void BossMove::Step() {
    auto& t = transform();
    const float a = t.localEulerZ * engine::kDeg2Rad;
    const float step = speed * time().deltaTime;
    t.localPosition = t.localPosition + engine::Vector3(-std::sin(a) * step, std::cos(a) * step, 0);
}

engine::Routine BossMove::Move() {
    Step();
    for (;;) {
        co_await engine::WaitForSeconds(kStepTime);
        // The first step comes before the loop, so each leg has 101: one uncounted, then 100
        // counted.
        if (++cnt > kLegSteps) {
            cnt = 0;
            speed = -speed;
        }
        Step();
    }
}

}  // namespace starsail
