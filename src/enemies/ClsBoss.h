// The boss of the boss challenges and of a sail's last road: its start, its end and where it is.
// The battle itself is not built yet; until it is, the calls the rest of the game makes into it
// are the named empty operations below.
#pragma once

#include "engine/core/Math.h"
#include "state/Manager.h"

namespace starsail {

class ClsBoss final : public Manager<ClsBoss> {
  public:
    void Awake() override;

    // Stops the fight's routines and puts the boss away (no boss fight exists yet: nothing to do).
    void BossEnd();
    // The boss's position; (0, 0, 0) while no boss flies.
    engine::Vector3 GetBossPosition() const;
};

}  // namespace starsail
