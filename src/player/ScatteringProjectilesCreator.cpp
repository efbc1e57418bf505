/*
 * Spends the bomb in its own activation: OnEnable throws the shots if it has a count, a template
 * and a pool, then removes the bomb in every case. Scatter is static and uses nothing of the bomb,
 * so other code can throw the same circle.
 */
#include "player/ScatteringProjectilesCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/DirectMovingBulletE.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void ScatteringProjectilesCreator::OnEnable() {
    const int n = ClsData::RoadCurr.BombCnt_;
    // A scene fault: the bomb goes without scattering anything.
    if (n > 0 && !projectile && !missingSaid_) {
        missingSaid_ = true;
        LogMgr::ShowLog("ScatteringProjectilesCreator::OnEnable=no shot template", true, 1);
    }
    if (n > 0 && projectile && PoolingController::instance)
        angle = Scatter(*projectile, transform().position(), n, StepFor(n),
                        ClsData::G_AccRate * 2.5f, damage);
    Destruction();
}

float ScatteringProjectilesCreator::Scatter(const engine::Template& shot, const engine::Vector3& at,
                                            int n, int step, float finalSpeed,
                                            std::optional<double> damage) {
    float angle = 270;
    auto* pool = PoolingController::instance;
    if (!pool) return angle;
    for (int i = 0; i < n; ++i) {
        auto& obj = pool->GetPoolingObject(shot);
        obj.transform().SetPosition(at);
        obj.transform().SetEulerZ(angle);
        // Speed, damage and pose are set while the shot is being prepared, ahead of SetActive, so
        // they are in place when its OnEnable runs.
        if (auto* mover = obj.GetComponent<DirectMovingBulletE>()) mover->SetFinalSpeed(finalSpeed);
        if (damage)
            if (auto* p = obj.GetComponent<Projectile>()) p->damage = *damage;
        obj.SetActive(true);
        // With n = 7 the step is 360 / 7 = 51: the shots are turned from 270 to 576 and 627 is
        // returned.
        angle += static_cast<float>(step);
    }
    return angle;
}

void ScatteringProjectilesCreator::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
