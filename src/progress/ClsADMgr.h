// The timed rewards: seven slot timers in ClsData::ADInfo (six reward tiles and the periodic
// video), the rewards they pay on the road the ship is on, and when the periodic video is due.
// The play clock counts the timers down (ClsGameInfo); the tiles are ClsAD; the videos are shown
// through ClsVideoAD.
#pragma once

#include <cstdint>
#include <vector>

#include "state/Manager.h"

namespace starsail {

class ClsAD;

class ClsADMgr final : public Manager<ClsADMgr> {
  public:
    static constexpr int kSlots = 7;
    static constexpr int kRewardSlots = 6;  // slots 0..5 have tiles; slot 6 times the video
    static constexpr int kVideoSlot = 6;
    static constexpr float kVideoInterval = 1200;  // seconds of the periodic video's timer
    // Time away longer than this makes every reward slot ready.
    static constexpr double kMaxAway = 86400;

    // The reward tiles of the panel, set by the scene builder.
    std::vector<ClsAD*> LstADScript;
    int32_t VideoADcount = 1;

    void Awake() override;

    // The ad file: read at the logo step (falling back to SetADInfoInit), written with the
    // present time when the panel opens, after a collection, on going to the background and on
    // quitting.
    static void FileADInfoLoad();
    static void FileADInfoSave();
    // A new installation: every slot its number, every reward ready, the video 1200 s away.
    static void SetADInfoInit();
    // The waiting times of the seven slots (slots missing from a short file are made).
    static void SetAdInfoStd();
    // After a load: the time since the file was written taken off the reward slots.
    static void CallADRestTime();

    // The panel opens: every tile computes and shows its rewards, then the file is written.
    void SetAD();
    // The periodic video, when it is due and adverts are not switched off.
    void ADCheck();
    // One video: the interstitial one on an odd count, the rewarded one on an even count.
    void ADShow();

    // The rewards of slot `kind` after `TIdx` roads, with the progress bonus of the present
    // training and endless results; 0 (and one error line) when they cannot be computed.
    static double GetADMoney(int32_t kind, int32_t TIdx);
    static double GetADRes(int32_t kind, int32_t TIdx);
    static double GetADDia(int32_t kind, int32_t TIdx);
    // The base amounts of slot K.
    static double GetMoneyInit(int32_t K);
    static double GetResInit(int32_t K);
    static double GetDiaInit(int32_t K);
    // The progress bonus of slot K: a × T + b × E (T a result of the first training level, E the
    // first record of endless mode 1).
    static double GetMoneyRest(int32_t K);
    static double GetResRest(int32_t K);
    static double GetDiaRest(int32_t K);
    // One step of growth for road midx (1, 2, ...).
    static double GetADSub(int32_t midx, double mValue);

    // The waiting time of a slot (0 for a slot outside the table).
    static float TimeStd(int32_t slot);
};

}  // namespace starsail
