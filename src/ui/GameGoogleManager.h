// The online services: sign-in, the kill-count leaderboard and the version check. No service is
// reached yet; until one is, the calls the rest of the game makes are the named empty operations
// below.
#pragma once

#include "state/Manager.h"

namespace starsail {

class GameGoogleManager final : public Manager<GameGoogleManager> {
  public:
    void Awake() override;

    // Asks for the published version (no service yet: the answer never comes, no pop-up opens).
    void VersionCheck();
};

}  // namespace starsail
