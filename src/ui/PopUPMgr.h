// The small modal pop-ups of the online services (cloud saves, the ad-free purchase, updates) and
// which group of them is open: G_PopUpFlag1 a message or choice, G_PopUpFlag2 a progress pop-up,
// G_PopUpFlag3 the quit confirmation.
#pragma once

#include <array>
#include <cstdint>

#include "state/Manager.h"

namespace engine {
class GameObject;
}

namespace starsail {

class PopUPMgr final : public Manager<PopUPMgr> {
  public:
    engine::GameObject* SprVersionUP1 = nullptr;
    engine::GameObject* SprVersionUP2 = nullptr;
    engine::GameObject* SprDataSave = nullptr;
    engine::GameObject* SprDataLoad = nullptr;
    engine::GameObject* SprINAppNOAD = nullptr;
    engine::GameObject* SprCloudSaveLoading = nullptr;
    engine::GameObject* SprCloudSaveMsg = nullptr;
    engine::GameObject* SprCloudLoadLoading = nullptr;
    engine::GameObject* SprCloudLoadMsg = nullptr;
    engine::GameObject* SprInAppNOAdLoading = nullptr;
    engine::GameObject* SprInAppNOAdFail = nullptr;
    engine::GameObject* SprInAppNOAdSuccess = nullptr;
    engine::GameObject* BtnDataSave = nullptr;
    engine::GameObject* BtnDataLoad = nullptr;
    engine::GameObject* BtnSkinSelect = nullptr;
    float AdTime1 = -1, AdTime2 = -1;
    int32_t intADCount = 0;
    bool IsHideWorking = false;

    void Awake() override { RegisterInstance(); }

    // The twelve pop-ups, in the order above.
    std::array<engine::GameObject*, 12> PopUps() const;

    void PopupDisabled();
    void SetDataSaveSelectFalse();
    void SetDataLoadSelect();
    void SetDataLoadSelectFalse();
    void SetInAppNoADSelect();
    void SetInAppNoADSelectFalse();
    void SetVersionUP01Select(bool flag);
    void SetVersionUP02Select(bool flag);
    void SetSprCloudSaveLoadingStart(bool flag);
    void SetSprCloudLoadLoadingStart(bool flag);
    void SetSprInAppNOAdLoadingStart(bool flag);
    void SetSprCloudSaveMsgStart(bool flag);
    void SetSprCloudLoadMsgStart(bool flag);
    void SetSprInAppNOAdFailStart(bool flag);
    void SetSprInAppNOAdSuccessStart(bool flag);
    void SetSprGameQuitStart(bool flag);
    void GameQuitOK();
    void GoToListClick();
};

// The quit operation of a scene object of its own.
class ApplicationManager final : public Manager<ApplicationManager> {
  public:
    void Awake() override { RegisterInstance(); }
    void Quit();
};

}  // namespace starsail
