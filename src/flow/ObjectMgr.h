// The scene controller: which screen, panel and pop-up is visible, from the logo at start-up
// through the start screen to the menu. The play modes start and end in their own managers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace starsail {

class ObjectMgr final : public engine::Component {
public:
    static inline ObjectMgr* instance = nullptr;

    // Scene references, filled by the scene builder.
    engine::GameObject* PanLogo = nullptr;
    engine::GameObject* PanStart = nullptr;
    engine::GameObject* PanMap = nullptr;
    engine::GameObject* PanShip = nullptr;
    engine::GameObject* PanExch = nullptr;
    engine::GameObject* PanSetting = nullptr;
    engine::GameObject* PanAD = nullptr;
    engine::GameObject* PanInfo = nullptr;
    engine::GameObject* PanInfo2 = nullptr;
    engine::GameObject* PanInfo3 = nullptr;
    engine::GameObject* PanPopup = nullptr;
    engine::GameObject* GOPlanet = nullptr;
    engine::GameObject* GOBoss = nullptr;
    engine::GameObject* PanPlayerInfo = nullptr;
    engine::GameObject* PanPlayerInfo1 = nullptr;
    engine::GameObject* PanPlayerInfo2 = nullptr;
    engine::GameObject* PanRoadInfo = nullptr;
    engine::GameObject* PanTraningInfo = nullptr;
    engine::GameObject* PanBossInfo = nullptr;
    engine::GameObject* PanJoyStick = nullptr;
    engine::GameObject* PanMiniMap = nullptr;
    engine::GameObject* PanWeaponList = nullptr;
    engine::GameObject* PanTraningList = nullptr;
    engine::GameObject* PanEndLessList = nullptr;
    engine::GameObject* BtnGameStart = nullptr;
    engine::GameObject* BtnPlayStart = nullptr;
    engine::GameObject* BtnPlayTraning = nullptr;
    engine::GameObject* BtnPlayBoss = nullptr;
    engine::GameObject* BtnPlayChannenge2 = nullptr;
    engine::GameObject* BtnPlayPause = nullptr;
    engine::GameObject* BtnPlayPauseStart = nullptr;
    engine::GameObject* BtnGoHome = nullptr;
    engine::GameObject* BtnSpeedUp = nullptr;
    engine::GameObject* BtnSetting = nullptr;
    engine::GameObject* BtnAD = nullptr;
    engine::GameObject* BtnMap = nullptr;
    engine::GameObject* BtnExch = nullptr;
    engine::GameObject* BtnShip = nullptr;
    engine::GameObject* PanPopUpPause = nullptr;
    engine::GameObject* PanPopupNextWave = nullptr;
    engine::GameObject* PanPopupSailStart = nullptr;
    engine::GameObject* PanPopupMessage = nullptr;
    engine::GameObject* PanPopupGameEnd = nullptr;
    engine::GameObject* PanPopupVersionUP1 = nullptr;
    engine::GameObject* PanPopupVersionUP2 = nullptr;
    engine::GameObject* PanPopupGameComplete = nullptr;
    engine::GameObject* txtIntro = nullptr;
    engine::GameObject* IntroClickMsg = nullptr;
    // The seven menu panels that ScreenSet narrows on tall screens.
    engine::GameObject* ScreenFitPanels[7] = {};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Start-up and start screen.
    void GameStartLogoSet();
    void GameStartLogoBeforeSet();
    void GameLogoClickBef();
    void GameIntroStart();
    void IntroAction();
    engine::Routine movetxtIntrotxt();
    void GameLogoClick();
    void GameStartClick();

    // Menu.
    void GoToMenuClick();
    void BtnDisable();

    // Language and screen fit.
    void ChangeLang();
    void SetCityLang();
    void ScreenSet(float wh);

    // Reads the data tables, one after the other.
    engine::Routine MapListLoad();

    // Defaults of a new player and of a fresh road, and the road's enemy level.
    void InitPlayerInfo();
    void InitRoadInfo();
    void SetEnemyInfoSail(int32_t Level_, int32_t FirstFlag_);
    // The fresh training window: levels 0 to 4.
    void InitEnemyInfoTraning();

    // Timings of the start-up screens, in seconds of game time.
    static constexpr float kLogoTime = 2.0f;
    static constexpr float kIntroTime = 10.0f;
    static constexpr float kIntroScrollTime = 7.0f;
    static constexpr float kIntroStartY = -1700.0f;
    static constexpr float kIntroEndY = 200.0f;

private:
    // The saved state, read at the logo step in its fixed order.
    void LoadSavedState();
};

}  // namespace starsail
