// The handlers behind the interface's controls: each button, toggle and slider calls one of
// these, and each forwards to the manager that owns the work.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "state/Manager.h"

namespace starsail {

class ClickMgr final : public Manager<ClickMgr> {
  public:
    int32_t TestClickCnt = 0;

    void Awake() override;
    // The pause key (P, a pad's Start) presses the pause or the resume button on screen.
    void Update() override;

    // The start screen's start button: menu music, then the game starts.
    void GameStartClick();

    // Play.
    void SailMissionShow();
    void PlayerSailStart1();
    void PlayerSailStart2();
    void PlayerPauseClick();
    void PlayerPauseStartClick();
    void PlayRestart();
    void TraningNextWave();
    void GoToMenu();
    void PopupMessageCloseClick();
    void SpeedUP();
    void SpeedUP1(bool Flag);
    void SpeedUP2(bool Flag);
    void SpeedUP3(bool Flag);
    void SetPlayerArrow();
    void MiniMapPlusClick();
    void MiniMapMinusClick();
    void GoToVersionUP();
    void GoToVersionUPCancel();
    void ShowLeaderboardUI();
    void CloseLeaderboardUI();
    // The settings' name field kept an entry: the name the player goes by on the leaderboard.
    void PlayerNameChange(const std::string& name);
    void GameEnd();

    // Menu and lists; the menu ones do nothing during play.
    void MenuShipClick();
    void MenuExchClick();
    void MenuSettingClick();
    void MenuAdClick();
    void MenuMapClick();
    void MenuItemClick();
    void MenuWeaponClick();
    void OpenTraningList();
    void OpenBossList();
    void CloseTraningList();
    void OpenEndLessList();
    void OpenEndLessList2();
    void OpenWeaponList();
    void CloseWeaponList();
    void ShipPartsLevelUP();
    void SactorPrev();
    void SactorNext();
    // The exchange's trade button, and its quick buttons choosing 10, 100 or 1000 units.
    void ExchBtn1Click();
    void ExchBtn10Click();
    void ExchBtn100Click();
    void ExchBtn1000Click();
    // The star map's zoom, one step of nine.
    void MapScaleUp();
    void MapScaleDown();

    // Settings.
    void TurningForceUse(bool Flag);
    void TurningForceNotUse(bool Flag);

    // Settings panel: the volume sliders and the language switches.
    void SoundChange(float volume);
    void BgmChange(float volume);
    // The exchange's slider.
    void ExchangeChange(float value);
    void LangChangeK(bool Flag);
    void LangChangeE(bool Flag);

    // Pop-ups by kind: no pop-up is switched this way; the pop-ups have their own operations.
    void SetPOPUPEnabled(int32_t kind, bool flag);

    // Debug.
    void TestClick();
    void Test2Click();
};

}  // namespace starsail
