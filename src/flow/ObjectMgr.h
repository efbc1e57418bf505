// The scene controller: which screen, panel and pop-up is visible, from the logo at start-up
// through the start screen to the menu, and the flow's side of the sail voyage (starting a road,
// its mission, the arrival). The screen flow is in ObjectMgr.cpp, the voyage in ObjectMgrSail.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "state/ClsData.h"
#include "state/Manager.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace starsail {

class ObjectMgr final : public Manager<ObjectMgr> {
  public:
    void Awake() override;
    // Starts the table loading and the logo.
    void Start() override;

    // Start-up and start screen: the logo, on a first game the intro, then the start screen.
    void GameStartLogoSet();
    // Everything on once so that each object runs its own start-up, every pop-up off.
    void GameStartLogoBeforeSet();
    void GameLogoClickBef();
    void GameIntroStart();
    void IntroAction();
    engine::Routine movetxtIntrotxt();
    // The logo step: reads the saved state and shows the start screen.
    void GameLogoClick();
    // The start button: into the menu.
    void GameStartClick();

    // Menu.
    void GoToMenuClick();
    // The menu after a won sail-boss fight: the result pop-ups and the boss area stay.
    void GoToMenuClick2();
    // Hides every menu and play button.
    void BtnDisable();
    // Each sub-screen button opens its screen, or closes it when it is open.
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
    // The star map's sector, kept inside 1 to G_SactorMax.
    void SactorPrev();
    void SactorNext();

    // Play: the end of a game, pause, game speed, repair, the experience bar, the joystick.
    void gameEndSet();
    // Ends the game with the "FAIL" pop-up.
    void gameOverScreenSet();
    void PauseTheGame();
    void PauseStartTheGame();
    // The next game speed, through the settings panel's switches.
    void SpeedUP();
    void SpeedUP1();
    void SpeedUP2();
    void SpeedUP3();
    // The time scale of a game speed; false for a speed outside 1 to 3.
    static bool SpeedTimeScale(int32_t gameSpeed, float& scale);
    // The ship's repair every kRecoveryTime, once started.
    void StartRecovery();
    void StopRecovery();
    engine::Routine RecoveryRoutine();
    // The ship level and experience bar, levelling up when the bar is full.
    void ShipInfoShow();
    void GetJoyPosValue();
    // Joystick and minimap in the bottom corners of the chosen side.
    void SetJoysticPosition();

    // Diagnostics: one page of ship values in the test labels.
    void ShowAttactInfo(int32_t idx_);

    // Pop-ups. Flags are 1 to show, 0 to hide.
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

    // Language and screen fit.
    void ChangeLang();
    void SetCityLang();
    // Narrows the menu panels on tall screens.
    void ScreenSet(float wh);

    // Reads the data tables, one after the other.
    engine::Routine MapListLoad();

    // The sail voyage (ObjectMgrSail.cpp).
    // Starts or resumes the current road.
    void PlayerSailStart();
    // The mission pop-up, filled, with its start button.
    void SetPanPopupSailStart(int32_t Flag_);
    // The mission for kMissionShowTime, without the start button.
    void SailMissionShow();
    void SailMissionDisShow();
    // Ship experience per kill on the current road.
    int32_t GetExpSail() const;
    // Money per kill and enemy speed of the running mode.
    double GetEnemyGetMoney() const;
    float GetEnemySpeed() const;
    // The road's labels and the sector title.
    void RoadInfoTextSet();
    void SetSactorTitle();
    // Arrival outcomes: done (with the result pop-up when ShowMsgFlag_ is 1), not done yet, and
    // done without the pop-up.
    void PlanetArrivedSet(int32_t ShowMsgFlag_, int32_t NextSactorFlag_);
    void PlanetArrivedSet2();
    void PlanetArrivedSet3();
    // RoadCurr moves to the next road, never past the last.
    void RoadCurrInfoSet();
    // The result pop-up of an arrival, with its experience and rewards.
    void SetPanPopupNextSail(int32_t Flag_, int32_t NextSactorFlag_);
    void SetPoPupNextSub(const ClsData::Enemy_Info& EInfo_);
    // Pays one reward into the wallet.
    void RewordTraning(int32_t RKind_, double RReword_);
    // Defaults of a new player and of a fresh road, and the road's enemy level.
    static void InitPlayerInfo();
    static void InitRoadInfo();
    static void SetEnemyInfoSail(int32_t Level_, int32_t FirstFlag_);
    // A sail lost since the road last started: its next start books the loss.
    bool roadLost() const { return roadLost_; }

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

    // Timings of the start-up screens and the pop-ups, in seconds of game time.
    static constexpr float kLogoTime = 2.0f;
    static constexpr float kIntroTime = 10.0f;
    static constexpr float kIntroScrollTime = 7.0f;
    static constexpr float kIntroStartY = -1700.0f;
    static constexpr float kIntroEndY = 200.0f;
    static constexpr float kRecoveryTime = 30.0f;
    static constexpr float kMissionShowTime = 2.0f;
    static constexpr float kNotDoneMessageTime = 3.0f;

  private:
    // The saved state, read at the logo step in its fixed order.
    void LoadSavedState();
    // Colours a reward icon for its kind (1 Money, 2 Titanium, 3 Diamonds).
    void SetRewardIcon(engine::GameObject* icon, int32_t kind) const;

    bool roadLost_ = false;
};

}  // namespace starsail
