// The scene controller: which screen, panel and pop-up is visible, from the logo at start-up
// through the start screen to the menu, and the flow's side of the sail voyage (starting a road,
// its mission, the arrival) and of the side modes. The screen flow is in ObjectMgr.cpp, the voyage
// in ObjectMgrSail.cpp, training, the boss fights and the endless modes in ObjectMgrModes.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

class WaveNew;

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
    void MenuItemClick();
    void MenuWeaponClick();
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
    void SetPanPopupNextWave(int32_t Flag_);

    // Language and screen fit.
    void ChangeLang();
    void SetCityLang();
    // The mission pop-up's texts from the current road, in the chosen language.
    void FillMissionTexts();
    // While the first-launch story scrolls: whether it does, and a tap or the back key ending it
    // early (the start screen comes at once, as it would when the story ends).
    bool IntroRunning() const;
    void SkipIntro();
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

    // The side modes (ObjectMgrModes.cpp): training, the boss challenges, the sail boss and the
    // two endless modes.
    // Training: starts level Level_, with the hull repaired when Firstflag_ is set.
    void PlayerTraningStart(int32_t Level_, bool Firstflag_);
    void SetTraningTitle();
    // Moves the training window so that the level now reached sits in its middle row, and saves
    // it.
    void SetEnemyInfoTraning();
    // The fresh training window: levels 0 to 4.
    static void InitEnemyInfoTraning();
    // The window's move for level t, without the save: true when the window changed.
    static bool MoveEnemyInfoTraning(int32_t t);
    // Ship experience per kill at the training level being played.
    static int32_t GetExpTraning();
    // The growth rules of a training level from the level below (rA for attack, hull and
    // money; rB for items 1 and 2), and the level's tables.
    static double GetEnemyInfoTraningAttack(int32_t Levle_, double Attack_);
    static double GetEnemyInfoTraningItem01Cnt(int32_t Levle_, double item01_cnt_);
    static double GetEnemyInfoTraningItem03Cnt(int32_t Levle_, double item03_cnt_);
    static double GetEnemyInfoTraningCount(int32_t Levle_);
    static float GetEnemyInfoTraningSpeed_(int32_t Levle_);
    static float GetEnemyInfoTraningFireRate_(int32_t Levle_);
    static float GetEnemyInfoTraningResponTime_(int32_t Levle_);
    static int32_t GetEnemyInfoTraningResponCnt_(int32_t Levle_);
    static int32_t GetEnemyInfoTraningBombCnt_(int32_t Levle_);
    static int32_t GetEnemyInfoTraningEnemyK_(int32_t Levle_);

    // Boss challenges: starts boss level Level_ of the challenge table; a level outside it is
    // refused with an error-log line.
    void PlayBossSet(int32_t Level_);
    // A finished road that ends in the sail boss: the sail stops as at an arrival.
    void PlanetArrivedBossStart();
    // The sail boss of road Level_.
    void PlayBossSailSet(int32_t Level_);
    void SetBossTitle();
    // The win pop-up: the rewards are paid at once and the pop-up opens once the boss's
    // destruction has played (kBossWinShowDelay).
    void SetPanPopupNextBoss(int32_t Flag_);
    void SetPoPupBossReward();
    // Percent of a level's rewards a win pays after `count_` earlier wins; the fight's clock.
    static float GetBossRewardRate(int32_t count_);
    static float GetBossPlayTime(int32_t lvl_);

    // Endless 1 and 2, and their wave captions.
    void PlayerEndLessStart();
    void PlayerEndLess2Start();
    void SetEndLessTitle(int32_t Idx_);
    void SetEndLess2Title(int32_t Idx_);

    // True from a mode's start button until its game ends, and while a sail boss waits to
    // start: a second start is refused then.
    bool GameStarting() const;

    // The scene objects the flow drives, filled once by the scene builder. What the flow shows
    // and hides is a GameObject; what it only writes (a text, a fill, a colour) is that component,
    // and a text or picture that is also shown and hidden is switched through its object.
    struct Screens {
        engine::GameObject* PanLogo = nullptr;
        engine::GameObject* PanStart = nullptr;  // the start screen with the intro text
        engine::Text* txtIntro = nullptr;        // the story, scrolled up the start screen
        engine::GameObject* IntroClickMsg = nullptr;
        engine::GameObject* PanMap = nullptr;
        engine::GameObject* PanShip = nullptr;
        engine::GameObject* PanExch = nullptr;
        engine::GameObject* PanSetting = nullptr;
        engine::GameObject* PanAD = nullptr;
        engine::GameObject* PanItem = nullptr;  // the six items
        engine::GameObject* PanInfo = nullptr;  // the menu's information panels
        engine::GameObject* PanInfo2 = nullptr;
        engine::GameObject* PanInfo3 = nullptr;
        engine::GameObject* PanPopup = nullptr;  // holds every pop-up
        // World roots: the planets along the route and the boss area.
        engine::GameObject* GOPlanet = nullptr;
        engine::GameObject* GOBoss = nullptr;
        // Lists; the training list also serves the boss rows, under its title.
        engine::GameObject* PanWeaponList = nullptr;
        engine::GameObject* PanTraningList = nullptr;
        engine::Text* PanTraningListTitle = nullptr;
        engine::GameObject* PanEndLessList = nullptr;
        // The seven menu panels that ScreenSet narrows on tall screens.
        engine::GameObject* ScreenFitPanels[7] = {};
    };
    struct HeadsUp {
        engine::GameObject* PanPlayerInfo = nullptr;   // the wallet
        engine::GameObject* PanPlayerInfo1 = nullptr;  // ship level and experience
        engine::GameObject* PanPlayerInfo2 = nullptr;  // hull and shield
        engine::GameObject* PanRoadInfo = nullptr;
        engine::GameObject* PanTraningInfo = nullptr;
        engine::GameObject* PanBossInfo = nullptr;
        engine::GameObject* PanJoyStick = nullptr;
        engine::GameObject* PanMiniMap = nullptr;
        // The best record of the endless mode being played.
        engine::GameObject* PanChallengeBest = nullptr;
        engine::Text* TxtChallengeBest = nullptr;
        engine::Text* TxtShipLevel = nullptr;
        engine::Text* TxtShipExp = nullptr;
        engine::Image* ImgShipExpBar = nullptr;
        engine::Text* TxtSatcortitle = nullptr;
        engine::Text* TxtTraningtitle = nullptr;
        engine::Text* TxtBosstitle = nullptr;
        engine::Text* SpeedUpTxt = nullptr;
        engine::Image* SpeedUpIcon = nullptr;
        engine::Text* LblP1Pos = nullptr;
        engine::Text* LblP2Pos = nullptr;
        engine::Text* LblCompleteCount = nullptr;
        // The diagnostic labels of the test button.
        engine::Text* LblPlayerMsg = nullptr;
        engine::Text* LblRoadMsg = nullptr;
        // Bottom-left and bottom-right corners of the canvas: the joystick and minimap places.
        engine::RectTransform* tfBL = nullptr;
        engine::RectTransform* tfBR = nullptr;
    };
    struct Buttons {
        engine::GameObject* BtnGameStart = nullptr;  // the start screen's
        engine::GameObject* BtnPlayStart = nullptr;  // sail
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
        engine::GameObject* BtnItem = nullptr;
    };
    struct Popups {
        // Pause and failure.
        engine::GameObject* PanPopUpPause = nullptr;
        engine::Text* PanPopUpPauseTitle = nullptr;
        engine::GameObject* PanPopUpBtnRestart = nullptr;
        engine::GameObject* PanPopUpBtnResume = nullptr;
        // Result of a road: three reward icons with their amounts.
        engine::GameObject* PanPopupNextWave = nullptr;
        engine::Text* PanPopupNextWaveTitle = nullptr;
        engine::Text* PanPopupNextWaveMsg = nullptr;
        engine::Image* PanPopupNextWaveImg[3] = {};
        engine::Text* PanPopupNextWaveTxt[3] = {};
        // The colours of the reward kinds' icons: Money, Titanium, Diamonds.
        engine::Color RewardColors[3] = {};
        // Mission of a road. A pop-up's cover is the dimming behind it, which holds the touches
        // or lets them through.
        engine::GameObject* PanPopupSailStart = nullptr;
        engine::Image* PanPopupSailStartCover = nullptr;
        engine::Text* PanPopupSailStartTitle = nullptr;
        engine::Text* PanPopupSailStartM[3] = {};
        engine::GameObject* BtnPanPopupSailStart = nullptr;
        // The others.
        engine::GameObject* PanPopupMessage = nullptr;
        engine::Image* PanPopupMessageCover = nullptr;
        engine::Text* PanPopupMessageTxt = nullptr;
        engine::GameObject* PanPopupGameEnd = nullptr;  // the quit confirmation
        engine::GameObject* PanPopupVersionUP1 = nullptr;
        engine::GameObject* PanPopupVersionUP2 = nullptr;
        engine::GameObject* PanPopupGameComplete = nullptr;
    };
    Screens screens;
    HeadsUp hud;
    Buttons buttons;
    Popups popups;

    // Timings of the start-up screens and the pop-ups, in seconds of game time.
    static constexpr float kLogoTime = 2.0f;
    static constexpr float kIntroTime = 10.0f;
    static constexpr float kIntroScrollTime = 7.0f;
    static constexpr float kIntroStartY = -1700.0f;
    static constexpr float kIntroEndY = 200.0f;
    static constexpr float kRecoveryTime = 30.0f;
    static constexpr float kMissionShowTime = 2.0f;
    static constexpr float kNotDoneMessageTime = 3.0f;
    // From a finished boss road to its fight.
    static constexpr float kSailBossDelay = 1.5f;
    // The boss's destruction plays this long before the win pop-up stops the clock.
    static constexpr float kBossWinShowDelay = 1.6f;

  private:
    // The running mode's waves or boss fight end, by G_GameMode; a sail-boss fight (11) only
    // when `sailBossToo`, as a lost game ends it and the end of a game does not.
    void EndModePlay(bool sailBossToo);
    // The menu, from GoToMenuClick or, after a won sail-boss fight, GoToMenuClick2.
    void ReturnToMenu(bool afterSailBossWin);
    // The play panels of a side mode: BtnDisable, then what every mode shows in play.
    void ShowPlayPanels();
    // The start shared by the boss challenge and the sail boss: mode, boss hull, panels, ship and
    // boss; the time scale is the caller's.
    void StartBossFight(int32_t mode, int32_t Level_, double hp);
    // The start shared by the two endless modes: their mode, best record and waves.
    void StartEndLess(int32_t mode, const std::vector<ClsData::EndLessStru>& records,
                      void (WaveNew::*startWaves)());
    // Shows the win pop-up filled by SetPanPopupNextBoss.
    void ShowBossWin();
    // Colours a reward icon for its kind (1 Money, 2 Titanium, 3 Diamonds).
    void SetRewardIcon(engine::Image* icon, int32_t kind) const;

    // Offsets of the joystick (J) and minimap (M) for the right-hand (R) and left-hand (L) sides.
    float JRx = 0, JRy = 0, MRx = 0, MRy = 0, JLx = 0, JLy = 0, MLx = 0, MLy = 0;
    bool roadLost_ = false;
    // A finished boss road waits kSailBossDelay for its fight; the menu calls it off.
    bool sailBossPending_ = false;
};

}  // namespace starsail
