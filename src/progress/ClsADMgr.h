// The timed rewards and the periodic video. The reward panel is not built yet; until it is, the
// slots get their fresh values and the calls the rest of the game makes are the named empty
// operations below.
#pragma once

#include "state/Manager.h"

namespace starsail {

class ClsADMgr final : public Manager<ClsADMgr> {
  public:
    static constexpr int kSlots = 7;

    void Awake() override;

    // The slots of a player without an ad file: seven empty slots.
    static void SetADInfoInit();
    // After the ad file was read: the slots' standard times (empty until the reward panel exists).
    void SetAdInfoStd();
    // After the ad file was read: the time away counted off the slots (empty until then too).
    void CallADRestTime();
    // The periodic video when it is due (no video service yet: nothing to show).
    void ADCheck();
};

}  // namespace starsail
