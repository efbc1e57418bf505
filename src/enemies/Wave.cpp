/*
 * Releases enemies from one coroutine, taking each from the pool or its template and handing it
 * the wave's path settings. SetPath puts it at the first anchor before SetActive switches it on,
 * so a pooled enemy does not appear at its old place.
 */
#include "enemies/Wave.h"

#include "enemies/FollowThePath.h"
#include "engine/core/Scene.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"

namespace starsail {

void Wave::Start() {
    StartCoroutine("CreateEnemyWave", CreateEnemyWave());
    StartCoroutine("CheckPlay", CheckPlay());
}

engine::Routine Wave::CreateEnemyWave() {
    for (int32_t i = 0; i < count; ++i) {
        if (enemy) {
            engine::GameObject* obj = nullptr;
            if (enemyIsPooled && PoolingController::instance)
                obj = &PoolingController::instance->GetPoolingObject(*enemy);
            else
                obj = &scene().Instantiate(*enemy);
            if (auto* path = obj->GetComponent<FollowThePath>()) {
                path->path = pathPoints;
                path->speed = speed;
                path->rotationByPath = rotationByPath;
                path->loop = Loop;
                path->SetPath();
            }
            obj->SetActive(true);
        }
        // Also waits after the last release, so the wave removes itself one interval later.
        co_await engine::WaitForSeconds(timeBetween);
    }
    scene().Destroy(&gameObject());
}

engine::Routine Wave::CheckPlay() {
    co_await engine::WaitForSeconds(kWatchInterval);
    if (!ClsData::G_IsPlay) scene().Destroy(&gameObject());
}

}  // namespace starsail
