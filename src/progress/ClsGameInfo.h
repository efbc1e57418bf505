// The play clock: every 0.2 s of game time it reads the back key, counts down the ad-reward
// slots, refreshes the heads-up counters and counts play time. It also saves the game when the
// application goes to the background or quits, and takes the time away off the ad timers. Every
// frame it tells the player, once a run, that a save failed.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"
#include "state/Manager.h"

namespace starsail {

class ClsGameInfo final : public Manager<ClsGameInfo> {
  public:
    static constexpr float kStep = 0.2f;

    engine::GameObject* LblMoney = nullptr;
    engine::GameObject* LblKillCount = nullptr;
    engine::GameObject* LblDia = nullptr;
    engine::GameObject* LblRes1 = nullptr;
    engine::GameObject* LblTotKillCnt = nullptr;
    engine::GameObject* LblRoadKillCount = nullptr;
    engine::GameObject* LblCurrPos = nullptr;
    engine::GameObject* LblTraningMaxKillCount = nullptr;
    engine::GameObject* LblTraningKillCount = nullptr;
    engine::GameObject* LblBossPlayRestTime = nullptr;
    engine::GameObject* TraningEnemyCountBar = nullptr;

    float AdTime1 = -1, AdTime2 = -1;
    float Savet1 = -1, Savet2 = -1;
    float Savetime01 = 0;
    float Savetime60 = 0;
    engine::DateTime pauset1;
    engine::DateTime pauset2;
    bool isDie = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

    engine::Routine GameInfoRoutine();
    // The four steps of the routine, in their order.
    void EscMode();
    void CalCheckAD();
    void SetText();
    void CalSaveTime();
    void TraningCountSet(float Rate);

    // Everything written when the application leaves.
    static void SaveAll();
    // The message of a save that failed, shown once a run.
    static constexpr const char* kSaveFailedText_E = "Cannot save: progress may be lost.";
    static constexpr const char* kSaveFailedText_K =
        "저장할 수 없습니다: 진행이 사라질 수 있습니다.";
    static constexpr float kSaveFailedSeconds = 4;
    void ShowSaveFailure();
    // The back key as this step sees it (the input of the frame).
    bool backHeld = false;
};

}  // namespace starsail
