/*
 * Hands one burst of shots to the scatter helper at the object's position, then removes the object
 * even if no burst was possible.
 */
#include "player/PlayerMineCreater.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/PoolingController.h"
#include "player/ScatteringProjectilesCreator.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void PlayerMineCreater::Start() {
    LogMgr::ShowLog("PlayerMineCreater::Start count=" + std::to_string(count), false, 3);
    const int n = ClsData::RoadCurr.BombCnt_;
    // count is tested before it divides; the division is whole, so 8 gives 45 and 7 gives 51.
    if (count > 0 && n > 0 && projectile && PoolingController::instance)
        angle = ScatteringProjectilesCreator::Scatter(*projectile, transform().position(), n,
                                                      360 / count, ClsData::G_AccRate * 1.2f, {});
    scene().Destroy(&gameObject());
}

}  // namespace starsail
