#include "ui/GameGoogleManager.h"

#include "state/LogMgr.h"

namespace starsail {

void GameGoogleManager::Awake() { RegisterInstance(); }

void GameGoogleManager::VersionCheck() {
    // Empty until the version source exists.
    LogMgr::ShowLog("GameGoogleManager::VersionCheck: not built yet", false, 3);
}

}  // namespace starsail
