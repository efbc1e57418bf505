// The scene controller: which screen, panel and pop-up is visible, from the logo at start-up
// through the start screen to the menu. The play modes start and end in their own managers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "state/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "state/ClsData.h"

namespace starsail {

class ObjectMgr final : public Manager<ObjectMgr> {
public:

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
    engine::GameObject* BtnPlayChannenge = nullptr;  // endless 1, beside endless 2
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
    // Pause and failure pop-up.
    engine::GameObject* PanPopUpPauseTitle = nullptr;
    engine::GameObject* PanPopUpBtnRestart = nullptr;
    engine::GameObject* PanPopUpBtnResume = nullptr;
    // Result pop-up.
    engine::GameObject* PanPopupNextWaveTitle = nullptr;
    engine::GameObject* PanPopupNextWaveMsg = nullptr;
    engine::GameObject* PanPopupNextWaveImg[3] = {};
    engine::GameObject* PanPopupNextWaveTxt[3] = {};
    // Mission pop-up.
    engine::GameObject* PanPopupSailStartTitle = nullptr;
    engine::GameObject* PanPopupSailStartM[3] = {};
    engine::GameObject* BtnPanPopupSailStart = nullptr;
    engine::GameObject* PanPopupMessageTxt = nullptr;
    // Texts and bars.
    engine::GameObject* TxtShipLevel = nullptr;
    engine::GameObject* TxtShipExp = nullptr;
    engine::GameObject* ImgShipExpBar = nullptr;
    engine::GameObject* TxtSatcortitle = nullptr;
    engine::GameObject* TxtTraningtitle = nullptr;
    engine::GameObject* TxtBosstitle = nullptr;
    engine::GameObject* SpeedUpTxt = nullptr;
    engine::GameObject* SpeedUpIcon = nullptr;
    engine::GameObject* LblP1Pos = nullptr;
    engine::GameObject* LblP2Pos = nullptr;
    engine::GameObject* LblCompleteCount = nullptr;
    engine::GameObject* PanTraningListTitle = nullptr;
    engine::GameObject* LblPlayerMsg = nullptr;
    engine::GameObject* LblRoadMsg = nullptr;
    // Bottom corners of the canvas.
    engine::GameObject* tfBL = nullptr;
    engine::GameObject* tfBR = nullptr;

    // The colours of the reward kinds' icons: Money, Titanium, Diamonds.
    engine::Color RewardColors[3] = {};

    // Offsets of the joystick (J) and minimap (M) for the right-hand (R) and left-hand (L) sides.
    float JRx = 0, JRy = 0, MRx = 0, MRy = 0, JLx = 0, JLy = 0, MLx = 0, MLy = 0;
    // The seven menu panels that ScreenSet narrows on tall screens.
    engine::GameObject* ScreenFitPanels[7] = {};

    void Awake() override;
    void Start() override;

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
    void GoToMenuClick2();
    void BtnDisable();
    void MenuShipClick();
    void MenuExchClick();
    void MenuSettingClick();
    void MenuAdClick();
    void MenuMapClick();
    void OpenWeaponList();
    void CloseWeaponList();
    void OpenTraningList();
    void CloseTraningList();
    void OpenBossList();
    void OpenEndLessList();
    void SactorPrev();
    void SactorNext();

    // Play.
    void gameEndSet();
    void gameOverScreenSet();
    void PauseTheGame();
    void PauseStartTheGame();
    void SpeedUP();
    void SpeedUP1();
    void SpeedUP2();
    void SpeedUP3();
    void StartRecovery();
    void StopRecovery();
    engine::Routine RecoveryRoutine();
    void ShipInfoShow();
    void GetJoyPosValue();
    void SetJoysticPosition();
    void ShowAttactInfo(int32_t idx_);

    // Pop-ups.
    void PopupMessageRun(const std::string& Msg_, float DTime_);
    void PopupMessageCloseClick();
    void SetPanPopupMessage(int32_t Flag_);
    void SetPanPopUpPause(int32_t Flag_);
    void PanPopupGameEndStart();
    void PanPopupGameCompleteShow();
    void GoToVersionUP1();
    void GoToVersionUP2();
    void RunVersionUP();
    void CancelVersionUP();
    // The app's page in the store (the update pop-ups), when the configuration names one.
    void OpenStorePage();
    void SetPanPopupNextWave(int32_t Flag_);

    // The sail voyage.
    void PlayerSailStart();
    void SetPanPopupSailStart(int32_t Flag_);
    void SailMissionShow();
    void SailMissionDisShow();
    int32_t GetExpSail() const;
    double GetEnemyGetMoney() const;
    float GetEnemySpeed() const;
    void RoadInfoTextSet();
    void SetSactorTitle();
    void PlanetArrivedSet(int32_t ShowMsgFlag_, int32_t NextSactorFlag_);
    void PlanetArrivedSet2();
    void PlanetArrivedSet3();
    void RoadCurrInfoSet();
    void SetPanPopupNextSail(int32_t Flag_, int32_t NextSactorFlag_);
    void SetPoPupNextSub(const ClsData::Enemy_Info& EInfo_);
    void RewordTraning(int32_t RKind_, double RReword_);
    // Colours a reward icon for its kind (1 Money, 2 Titanium, 3 Diamonds).
    void SetRewardIcon(engine::GameObject* icon, int32_t kind) const;
    // The time scale of a game speed; false for a speed outside 1 to 3.
    static bool SpeedTimeScale(int32_t gameSpeed, float& scale);

    // Language and screen fit.
    void ChangeLang();
    void SetCityLang();
    void ScreenSet(float wh);

    // Reads the data tables, one after the other.
    engine::Routine MapListLoad();

    // Defaults of a new player and of a fresh road, and the road's enemy level.
    static void InitPlayerInfo();
    static void InitRoadInfo();
    static void SetEnemyInfoSail(int32_t Level_, int32_t FirstFlag_);
    // The fresh training window: levels 0 to 4.
    static void InitEnemyInfoTraning();

    // The modes still to be built. Each is a named empty operation until its mode exists: the
    // buttons and arrivals that lead to them then start nothing.
    void PlayerTraningStart(int32_t Level_, bool Firstflag_);
    void SetEnemyInfoTraning();
    void PlayBossSet(int32_t Level_);
    void PlanetArrivedBossStart();
    void PlayBossSailSet(int32_t Level_);
    void PlayerEndLessStart();
    void PlayerEndLess2Start();

    // Timings of the start-up screens, in seconds of game time.
    static constexpr float kLogoTime = 2.0f;
    static constexpr float kIntroTime = 10.0f;
    static constexpr float kIntroScrollTime = 7.0f;
    static constexpr float kIntroStartY = -1700.0f;
    static constexpr float kIntroEndY = 200.0f;
    static constexpr float kRecoveryTime = 30.0f;
    static constexpr float kMissionShowTime = 2.0f;
    static constexpr float kNotDoneMessageTime = 3.0f;

    // A sail lost since the road last started: its next start books the loss.
    bool roadLost() const { return roadLost_; }

private:
    // The saved state, read at the logo step in its fixed order.
    void LoadSavedState();
    bool roadLost_ = false;
};

}  // namespace starsail
