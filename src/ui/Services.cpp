/*
 * Stores an on/off setting as the text "true" or "false" in the preferences, where any other text
 * reads as off; showing the leaderboard just logs a message.
 */
#include "ui/Services.h"

#include "engine/platform/Platform.h"
#include "state/LogMgr.h"

namespace starsail {

bool Services::ServicesAreEnable() const {
    return engine::Platform::Get().prefs().GetString(kKey) == "true";
}

// SetString saves the preferences at once.
void Services::SetServicesAreEnable(bool on) {
    engine::Platform::Get().prefs().SetString(kKey, on ? "true" : "false");
}

void Services::ShowLeaderboard() {
    LogMgr::ShowLog("Services are not enabled", true, 1);
}

}  // namespace starsail
