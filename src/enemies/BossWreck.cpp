/*
 * Sets off the large burst, then a timed chain of small ones round the starting place, and
 * destroys its object about a second later.
 */
#include "enemies/BossWreck.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "player/PoolingController.h"

namespace starsail {

void BossWreck::Start() {
    StartCoroutine("BossWreck", Play());
}

void BossWreck::Burst(const engine::Template& tmpl, engine::Vector3 at) {
    // Without a pool the burst is skipped, but the chain still runs on to the destruction.
    if (!PoolingController::instance) return;
    auto& fx = PoolingController::instance->GetPoolingObject(tmpl);
    fx.transform().SetPosition(at);
    fx.SetActive(true);
}

engine::Routine BossWreck::Play() {
    const engine::Vector3 centre = transform().position();
    if (bigBlast) Burst(*bigBlast, centre);
    // The spread of the blasts is for the eye only: it draws on the cosmetic stream.
    auto& rng = engine::Random::Cosmetic();
    for (int i = 0; i < kBlasts; ++i) {
        co_await engine::WaitForSeconds(kBlastStep);
        // The square root spreads the bursts evenly over the disc: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float a = rng.Range(0.f, 6.2831853f), r = radius * std::sqrt(rng.value());
        if (blast) Burst(*blast, centre + engine::Vector3(std::cos(a) * r, std::sin(a) * r, 0));
    }
    scene().Destroy(&gameObject());
}

}  // namespace starsail
