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
    if (n > 0 && projectile && PoolingController::instance) {
        const int step = StepFor(n);
        angle = 270;
        const engine::Vector3 at = transform().position();
        for (int i = 0; i < n; ++i) {
            auto& shot = PoolingController::instance->GetPoolingObject(*projectile);
            shot.transform().SetPosition(at);
            shot.transform().SetEulerZ(angle);
            if (auto* mover = shot.GetComponent<DirectMovingBulletE>())
                mover->SetFinalSpeed(ClsData::G_AccRate * 2.5f);
            if (auto* p = shot.GetComponent<Projectile>()) p->damage = damage;
            shot.SetActive(true);
            angle += static_cast<float>(step);
        }
    }
    Destruction();
}

void ScatteringProjectilesCreator::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
