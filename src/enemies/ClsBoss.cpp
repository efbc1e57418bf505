#include "enemies/ClsBoss.h"

#include "state/LogMgr.h"

namespace starsail {

void ClsBoss::Awake() { RegisterInstance(); }

void ClsBoss::BossEnd() {
    // Empty until the boss battle exists: there is no fight to end.
    LogMgr::ShowLog("ClsBoss::BossEnd: not built yet", false, 3);
}

engine::Vector3 ClsBoss::GetBossPosition() const { return {0, 0, 0}; }

}  // namespace starsail
