#include "player/PlayerMineCreater.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/DirectMovingBulletE.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void PlayerMineCreater::Start() {
    LogMgr::ShowLog("PlayerMineCreater::Start count=" + std::to_string(count), false, 3);
    const int n = ClsData::RoadCurr.BombCnt_;
    if (count > 0 && n > 0 && projectile && PoolingController::instance) {
        const int step = 360 / count;
        angle = 270;
        const engine::Vector3 at = transform().position();
        for (int i = 0; i < n; ++i) {
            auto& shot = PoolingController::instance->GetPoolingObject(*projectile);
            shot.transform().SetPosition(at);
            shot.transform().SetEulerZ(angle);
            if (auto* mover = shot.GetComponent<DirectMovingBulletE>())
                mover->SetFinalSpeed(ClsData::G_AccRate * 1.2f);
            shot.SetActive(true);
            angle += static_cast<float>(step);
        }
    }
    scene().Destroy(&gameObject());
}

}  // namespace starsail
