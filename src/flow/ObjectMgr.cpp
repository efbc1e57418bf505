// The screen flow: the logo and intro, the start screen, the menu with its sub-screens and lists,
// the play panels, pause and failure, game speed, repair, the joystick's place and the pop-ups.
// The sail voyage's side of the flow is in ObjectMgrSail.cpp.
#include "flow/ObjectMgr.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "enemies/ClsEndLess.h"
#include "enemies/ClsPlanetMgr.h"
#include "enemies/LevelController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SceneWrites.h"
#include "map/ClsMapMgr.h"
#include "player/Backdrop.h"
#include "player/Player.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsExchMgr.h"
#include "progress/ClsItemCreate.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"
#include "state/Config.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "state/XmlTables.h"
#include "ui/GameGoogleManager.h"

namespace starsail {

using flow::Num;
using flow::SetFill;
using flow::SetText;
using flow::Show;

// Drives the game by switching scene objects on and off: control passes from Start through the
// logo timer, on a first game the intro, and the start button to the menu. Delayed steps are named
// invokes and coroutines, and later steps cancel them by those names. ClsData holds the shared
// state: G_GameMode tells which mode to end, G_LevelMode which screen is open, and G_IsPlay
// whether a new speed reaches the clock at once. ReturnToMenu both ends a game and rebuilds the
// menu, so G_GameMode must still name the mode played when it runs.
void ObjectMgr::Awake() {
    if (!RegisterInstance()) return;
}

void ObjectMgr::Start() {
    // A component that is not the registered instance stops here, so the tables are not loaded
    // twice and no second logo timer runs.
    if (instance != this) return;
    StartCoroutine("MapListLoad", MapListLoad());
    GameStartLogoSet();
}

void ObjectMgr::GameStartLogoSet() {
    // An exception is logged and abandons the rest of the step. If it comes before the Invoke at
    // the end, the logo has no timer to carry it on to the start screen.
    try {
        // Has to come first: it leaves nearly everything switched on, and the calls below then
        // pick what the logo screen shows. PanPopup is left on on purpose, since the pop-ups
        // inside it could not appear under a hidden parent.
        GameStartLogoBeforeSet();
        Show(screens.PanLogo, true);
        Show(screens.GOPlanet, true);
        Show(screens.GOBoss, true);
        Show(screens.PanMap, true);
        for (auto* o : {screens.PanStart,          screens.PanInfo,
                        screens.PanInfo2,          screens.PanInfo3,
                        screens.PanSetting,        screens.PanAD,
                        screens.PanShip,           screens.PanExch,
                        hud.PanJoyStick,           hud.PanPlayerInfo,
                        hud.PanRoadInfo,           hud.PanTraningInfo,
                        hud.PanBossInfo,           buttons.BtnGameStart,
                        buttons.BtnPlayPause,      buttons.BtnSpeedUp,
                        buttons.BtnPlayPauseStart, screens.PanTraningList,
                        screens.PanEndLessList,    hud.PanMiniMap})
            Show(o, false);
        Show(screens.PanItem, false);
        // The logo's delay is counted in game time, so a clock left at 0 would hold the logo
        // forever.
        scene().time().timeScale = 1;
        Invoke("GameLogoClickBef", kLogoTime, [this] { GameLogoClickBef(); });
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartSet=") + e.what(), true, 1);
    }
}

// Switches everything on once so that each object runs its own start-up, then every pop-up off.
void ObjectMgr::GameStartLogoBeforeSet() {
    for (auto* o : {screens.PanLogo,       screens.PanStart,       screens.PanMap,
                    screens.PanSetting,    screens.PanAD,          screens.PanShip,
                    screens.PanExch,       screens.PanInfo,        screens.PanInfo2,
                    screens.PanInfo3,      screens.GOPlanet,       screens.GOBoss,
                    hud.PanJoyStick,       hud.PanPlayerInfo,      hud.PanRoadInfo,
                    hud.PanTraningInfo,    hud.PanBossInfo,        buttons.BtnPlayStart,
                    buttons.BtnPlayPause,  buttons.BtnSpeedUp,     buttons.BtnPlayPauseStart,
                    screens.PanWeaponList, screens.PanTraningList, screens.PanEndLessList,
                    screens.PanPopup})
        Show(o, true);
    Show(screens.PanItem, true);
    // The pop-ups are switched off one by one while their holder PanPopup stays on, so showing one
    // later takes a single Show.
    for (auto* o : {popups.PanPopupNextWave, popups.PanPopupSailStart, popups.PanPopupMessage,
                    popups.PanPopupGameEnd, popups.PanPopupVersionUP1, popups.PanPopupVersionUP2,
                    popups.PanPopupGameComplete, popups.PanPopUpPause})
        Show(o, false);
}

// The end of the logo. A first game hides the start button and shows the story, the very pair of
// states IntroRunning tests; a later game goes straight on to the start screen.
void ObjectMgr::GameLogoClickBef() {
    try {
        if (ClsData::PlaySetting.FirstGame) {
            Show(buttons.BtnGameStart, false);
            Show(screens.txtIntro, true);
            Show(screens.IntroClickMsg, false);
            GameIntroStart();
        } else {
            Show(buttons.BtnGameStart, true);
            Show(screens.txtIntro, false);
            Show(screens.IntroClickMsg, true);
            GameLogoClick();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartSet=") + e.what(), true, 1);
    }
}

void ObjectMgr::GameIntroStart() {
    scene().time().timeScale = 1;
    Show(screens.PanMap, false);
    Show(screens.GOPlanet, false);
    Show(screens.GOBoss, false);
    Show(screens.PanLogo, false);
    // The story is part of the start screen, so this panel must be on for the scroll to be seen.
    Show(screens.PanStart, true);
    IntroAction();
    // The scroll takes 7 of these 10 seconds, which leaves the story standing at its end position
    // for the last 3. SkipIntro cancels this call by its name.
    Invoke("GameLogoClick", kIntroTime, [this] { GameLogoClick(); });
}

void ObjectMgr::IntroAction() {
    SetText(screens.txtIntro,
            ClsData::PlaySetting.LangSelect == 1 ? ClsStart::IntroText_K : ClsStart::IntroText_E);
    StartCoroutine("movetxtIntrotxt", movetxtIntrotxt());
}

// Scrolls the story up the start screen over kIntroScrollTime of game time.
engine::Routine ObjectMgr::movetxtIntrotxt() {
    if (!screens.txtIntro) co_return;
    const engine::Vector3 from{0, kIntroStartY, 0}, to{0, kIntroEndY, 0};
    auto& tf = screens.txtIntro->transform();
    tf.localPosition = from;
    // Progress is measured from this moment, not counted in frames, so the frame rate does not
    // change the speed. After 3.5 s t is 0.5 and the text is at y = -1700 + 0.5 * 1900 = -750.
    const double start = time().time;
    while (time().time - start < kIntroScrollTime) {
        float t = static_cast<float>((time().time - start) / kIntroScrollTime);
        tf.localPosition = engine::Vector3::Lerp(from, to, t);
        co_await engine::NextFrame();
    }
    // The last pass of the loop falls short of t = 1, so the exact end position is set here.
    tf.localPosition = to;
}

// Both tests are needed. During the logo the start button is hidden too, but the story is not
// active because the start screen is off; once GameLogoClick has run, the story may still be on
// screen but the button is back.
bool ObjectMgr::IntroRunning() const {
    return screens.txtIntro && screens.txtIntro->gameObject().activeInHierarchy() &&
           buttons.BtnGameStart && !buttons.BtnGameStart->activeSelf();
}

void ObjectMgr::SkipIntro() {
    if (!IntroRunning()) return;
    // Without this the timed GameLogoClick would still fire after the skip, load the progress
    // again and put the start screen over whatever the player had opened by then.
    CancelInvoke("GameLogoClick");
    // Stopped before the position is set below, or the scroll would move the text back on its next
    // frame.
    StopCoroutine("movetxtIntrotxt");
    if (screens.txtIntro) screens.txtIntro->transform().localPosition = {0, kIntroEndY, 0};
    GameLogoClick();
}

// Reached from three places: directly after the logo, at the end of the intro and from SkipIntro.
// Showing BtnGameStart here is also what makes IntroRunning false.
void ObjectMgr::GameLogoClick() {
    try {
        SaveFiles::LoadProgress();
        for (auto* o : {screens.PanLogo, screens.PanInfo, screens.PanInfo2, screens.PanInfo3,
                        buttons.BtnPlayStart, screens.PanMap, screens.PanSetting, screens.PanAD,
                        screens.PanExch, screens.PanShip, hud.PanPlayerInfo, hud.PanRoadInfo,
                        hud.PanJoyStick})
            Show(o, false);
        Show(screens.PanItem, false);
        Show(screens.PanStart, true);
        Show(screens.IntroClickMsg, true);
        Show(buttons.BtnGameStart, true);
        if (auto* sound = SoundManager::Get()) sound->MenuSetting();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameLogoClick=") + e.what(), true, 1);
    }
}

void ObjectMgr::GameStartClick() {
    try {
        Show(screens.PanWeaponList, false);
        Show(screens.PanTraningList, false);
        Show(screens.PanEndLessList, false);
        Show(screens.PanInfo, true);
        Show(screens.PanInfo2, true);
        Show(screens.PanInfo3, true);
        SetCityLang();
        // Runs the whole return to the menu, including gameEndSet, although no game has been
        // played yet. It also shows world roots according to G_GameMode, which is why GOPlanet and
        // GOBoss are hidden again further down.
        GoToMenuClick();
        XmlTables::InitMapRoadInfo();
        const auto ridx = ClsData::RoadCurr.RIdx;
        // An index outside the road table leaves G_SactorCurr as it was instead of reading past
        // the table.
        if (ridx >= 0 && ridx < static_cast<int32_t>(ClsData::road_a.size()))
            ClsData::G_SactorCurr = ClsData::road_a[ridx].Sactor;
        // The star map's browsing starts from the current sector.
        ClsData::G_SactorShow = ClsData::G_SactorCurr;
        if (auto* hangar = ClsShipMgr::Get()) hangar->BuildViews();
        ShipInfoShow();
        if (auto* planets = ClsPlanetMgr::Get()) planets->SetPlanet(ClsData::G_SactorCurr);
        if (auto* ship = Player::Get()) ship->PlayerStartSet();
        if (auto* ship = Player::Get()) ship->RoadInfoSet();
        Show(screens.GOPlanet, false);
        Show(screens.PanMap, false);
        Show(screens.GOBoss, false);
        // Cleared and saved only once the start button is pressed, so closing the game during the
        // intro brings the story again at the next launch.
        ClsData::PlaySetting.FirstGame = false;
        SaveFiles::FilePlaySettingSave();
        SaveFiles::FileSetEndLessLoad();
        SaveFiles::FileSetEndLess2Load();
        if (auto* backdrop = Backdrop::Get()) backdrop->InitBGPlanet();
        // Fills the joystick and minimap offsets and places both; until then the offsets are all
        // 0.
        GetJoyPosValue();
        ClsData::G_LevelMode = 100;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartClick error=") + e.what(), true, 1);
    }
}

void ObjectMgr::GoToMenuClick() {
    ReturnToMenu(false);
}

void ObjectMgr::GoToMenuClick2() {
    ReturnToMenu(true);
}

void ObjectMgr::ReturnToMenu(bool afterSailBossWin) {
    try {
        // Comes before the Show calls below because it hides the same menu buttons and
        // PanPlayerInfo1 that they switch on again. What they leave out, such as the pause button
        // and PanPlayerInfo2, stays hidden.
        BtnDisable();
        for (auto* o : {screens.PanLogo, screens.PanStart, screens.PanMap, screens.PanExch,
                        screens.PanShip, hud.PanRoadInfo, hud.PanTraningInfo, hud.PanBossInfo,
                        hud.PanChallengeBest, hud.PanJoyStick, hud.PanMiniMap, popups.PanPopUpPause,
                        popups.PanPopupMessage, screens.PanWeaponList, screens.PanTraningList,
                        screens.PanEndLessList, screens.PanSetting, screens.PanAD})
            Show(o, false);
        // After a sail-boss win the result, mission, quit and game-complete pop-ups stay as
        // they are.
        if (!afterSailBossWin)
            for (auto* o : {popups.PanPopupNextWave, popups.PanPopupSailStart,
                            popups.PanPopupGameEnd, popups.PanPopupGameComplete})
                Show(o, false);
        for (auto* o :
             {hud.PanPlayerInfo, hud.PanPlayerInfo1, buttons.BtnPlayStart, buttons.BtnPlayTraning,
              buttons.BtnPlayBoss, buttons.BtnPlayChannenge, buttons.BtnPlayChannenge2,
              buttons.BtnSetting, buttons.BtnAD, buttons.BtnMap, buttons.BtnExch, buttons.BtnShip})
            Show(o, true);
        Show(screens.PanItem, false);
        Show(buttons.BtnItem, true);
        // The mode just played decides which world root stays behind the menu: the planets after a
        // sail, the boss area after a boss fight, neither after training or the endless modes. A
        // sail-boss fight that was left unfinished is ended here, since gameEndSet below passes
        // over mode 11.
        switch (ClsData::G_GameMode) {
            case 1:
                Show(screens.GOPlanet, true);
                Show(screens.GOBoss, false);
                break;
            case 2:
            case 9:
            case 99:
                Show(screens.GOPlanet, false);
                Show(screens.GOBoss, false);
                break;
            case 3:
            case 11:
                // A won sail-boss fight has ended already.
                if (auto* hangar = ClsShipMgr::Get(); hangar && !afterSailBossWin)
                    hangar->PlayBossEnd();
                Show(screens.GOPlanet, false);
                Show(screens.GOBoss, true);
                break;
            default:
                break;
        }
        // A boss win's pop-up still to open, or a sail boss still to start, is called off.
        CancelInvoke("ShowBossWin");
        sailBossPending_ = false;
        // Also clears the repair flag; if it stayed set, StartRecovery would return at once in the
        // next game.
        StopRecovery();
        // A game left from the pause pop-up has its clock at 0, and the timed steps of the menu,
        // such as closing a message, need it running.
        scene().time().timeScale = 1;
        // Ends the mode by G_GameMode and saves the progress, so it must run before anything
        // changes that value.
        gameEndSet();
        ClsData::G_LevelMode = 100;
        if (auto* ads = ClsADMgr::Get()) ads->ADCheck();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GoToMenuClick=") + e.what(), true, 1);
    }
}

// Leaves the wallet panel PanPlayerInfo alone: MenuSubScreen hides it separately, while the
// training, boss and endless lists open with it still in place.
void ObjectMgr::BtnDisable() {
    for (auto* o : {buttons.BtnPlayStart, buttons.BtnPlayTraning, buttons.BtnPlayBoss,
                    buttons.BtnPlayChannenge, buttons.BtnPlayChannenge2, buttons.BtnPlayPause,
                    buttons.BtnSpeedUp, buttons.BtnPlayPauseStart, buttons.BtnGoHome,
                    buttons.BtnSetting, buttons.BtnAD, buttons.BtnMap, buttons.BtnExch,
                    buttons.BtnShip, popups.PanPopUpPause, hud.PanPlayerInfo1, hud.PanPlayerInfo2})
        Show(o, false);
    Show(buttons.BtnItem, false);
}

// A sub-screen of the menu: the menu buttons and the wallet go; pressed while open the screen
// closes (the menu buttons stay hidden) and that is all, otherwise `extra` runs, the screen opens
// with its screen code and a due forced video is checked.
namespace {
template <class Extra>
void MenuSubScreen(ObjectMgr& om, engine::GameObject* screen, int32_t levelMode, Extra extra) {
    om.BtnDisable();
    Show(om.hud.PanPlayerInfo, false);
    if (screen && screen->activeSelf()) {
        screen->SetActive(false);
        // G_LevelMode keeps the closed screen's code on this path; ReturnToMenu is what sets it
        // back to 100.
        return;
    }
    // Fills the screen before it is shown, so that it does not appear with its old contents.
    extra();
    Show(screen, true);
    ClsData::G_LevelMode = levelMode;
    if (auto* ads = ClsADMgr::Get()) ads->ADCheck();
}
void Nothing() {}
}  // namespace

void ObjectMgr::MenuShipClick() {
    MenuSubScreen(*this, screens.PanShip, 200, [this] {
        Show(hud.PanRoadInfo, false);
        Show(hud.PanTraningInfo, false);
        Show(hud.PanBossInfo, false);
        if (auto* hangar = ClsShipMgr::Get()) hangar->SetShipInfo();
    });
}

void ObjectMgr::MenuExchClick() {
    MenuSubScreen(*this, screens.PanExch, 400, [] {
        if (auto* exch = ClsExchMgr::Get()) exch->ExchSelectShowFirst();
    });
}
void ObjectMgr::MenuSettingClick() {
    MenuSubScreen(*this, screens.PanSetting, 500, Nothing);
}
// The press may just as well have closed the panel, which is why the check below asks whether it
// is on screen instead of taking it for granted.
void ObjectMgr::MenuAdClick() {
    MenuSubScreen(*this, screens.PanAD, 600, Nothing);
    // The tiles' once-a-second refresh needs the panel on screen, so they are set once it is.
    if (screens.PanAD && screens.PanAD->activeInHierarchy())
        if (auto* ads = ClsADMgr::Get()) ads->SetAD();
}
// The items have no screen code of their own in the flow; 650 sits between the rewards and play.
void ObjectMgr::MenuItemClick() {
    MenuSubScreen(*this, screens.PanItem, 650, [] {
        if (auto* items = ClsItemCreate::Get()) items->SetItem();
    });
}
// The weapon list opens through OpenWeaponList; this entry point has nothing of its own to do.
void ObjectMgr::MenuWeaponClick() {}
void ObjectMgr::MenuMapClick() {
    MenuSubScreen(*this, screens.PanMap, 300, [] {
        if (auto* map = ClsMapMgr::Get()) map->SetPlanet(ClsData::G_SactorCurr);
    });
}

void ObjectMgr::OpenWeaponList() {
    Show(screens.PanWeaponList, true);
    ClsData::G_LevelMode = 210;
}

// The list lies over the ship screen, so the code goes back to 200, that screen's own, and not to
// the menu's 100.
void ObjectMgr::CloseWeaponList() {
    Show(screens.PanWeaponList, false);
    ClsData::G_LevelMode = 200;
}

// The boss list uses the same panel, so the title and the rows are written at every opening,
// before the panel is shown.
void ObjectMgr::OpenTraningList() {
    BtnDisable();
    SetText(screens.PanTraningListTitle, "TRRANING");
    if (auto* hangar = ClsShipMgr::Get()) hangar->SetTraningListLevel();
    Show(screens.PanTraningList, true);
    ClsData::G_LevelMode = 810;
}

// Only the panel and the code change here; the buttons that OpenTraningList hid come back with
// ReturnToMenu.
void ObjectMgr::CloseTraningList() {
    Show(screens.PanTraningList, false);
    ClsData::G_LevelMode = 100;
}

void ObjectMgr::OpenBossList() {
    BtnDisable();
    SetText(screens.PanTraningListTitle, "BOSS");
    if (auto* hangar = ClsShipMgr::Get()) hangar->SetBossListLevel();
    Show(screens.PanTraningList, true);
}

void ObjectMgr::OpenEndLessList() {
    BtnDisable();
    Show(screens.PanEndLessList, true);
}

// Moves only the sector on view. G_SactorCurr, taken from the current road, stays as it is.
void ObjectMgr::SactorPrev() {
    if (ClsData::G_SactorShow <= 1) return;
    --ClsData::G_SactorShow;
    if (auto* map = ClsMapMgr::Get()) map->SetPlanet(ClsData::G_SactorShow);
}

void ObjectMgr::SactorNext() {
    if (ClsData::G_SactorShow >= ClsData::G_SactorMax) return;
    ++ClsData::G_SactorShow;
    if (auto* map = ClsMapMgr::Get()) map->SetPlanet(ClsData::G_SactorShow);
}

// Ends a game on the way to the menu. Clearing G_IsPlay first means a speed chosen from here on is
// stored without touching the clock.
void ObjectMgr::gameEndSet() {
    ClsData::G_IsPlay = false;
    if (auto* ship = Player::Get()) ship->PlayEnd();
    EndModePlay(false);
    if (auto* level = LevelController::instance) level->PlayEnd();
    // A mode's result is kept at once, not only at quit.
    SaveFiles::SaveProgress();
}

void ObjectMgr::gameOverScreenSet() {
    ClsData::G_IsPlay = false;
    // Read through roadLost(): the next start of the sail books the loss.
    if (ClsData::G_GameMode == 1) roadLost_ = true;
    SetText(popups.PanPopUpPauseTitle, "FAIL");
    // The pause uses this same pop-up with the opposite buttons, so both places must set the
    // title, Restart and Resume in full; leaving one out would show what the other had set.
    Show(popups.PanPopUpBtnRestart, true);
    Show(popups.PanPopUpBtnResume, false);
    Show(popups.PanPopUpPause, true);
    if (auto* ship = Player::Get()) ship->PlayEnd();
    // Passes true because a lost sail-boss fight has to be stopped here. The menu's way through
    // gameEndSet passes false.
    EndModePlay(true);
    // The pause and speed buttons would let a lost game be "resumed".
    Show(buttons.BtnPlayPause, false);
    Show(buttons.BtnSpeedUp, false);
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    SaveFiles::SaveProgress();
}

void ObjectMgr::EndModePlay(bool sailBossToo) {
    switch (ClsData::G_GameMode) {
        case 1:
            if (auto* waves = WaveNew::Get()) waves->PlaySailEnd();
            break;
        case 2:
            if (auto* waves = WaveNew::Get()) waves->TraningEnd();
            break;
        case 3:
            if (auto* hangar = ClsShipMgr::Get()) hangar->PlayBossEnd();
            break;
        case 11:
            // gameEndSet must not end this fight: a won one is over already, and ReturnToMenu ends
            // an abandoned one itself.
            if (!sailBossToo) break;
            if (auto* hangar = ClsShipMgr::Get()) hangar->PlayBossEnd();
            break;
        case 9:
            if (auto* waves = WaveNew::Get()) waves->EndLessEnd();
            break;
        case 99:
            if (auto* waves = WaveNew::Get()) waves->EndLess2End();
            break;
        default:
            break;
    }
}

void ObjectMgr::PauseTheGame() {
    // Stops everything that counts game time, the repair wait and timed messages included.
    // G_IsPlay stays true, which is why ApplySpeed looks at the pop-up as well.
    scene().time().timeScale = 0;
    SetText(popups.PanPopUpPauseTitle, "PAUSE");
    Show(popups.PanPopUpBtnRestart, false);
    Show(popups.PanPopUpBtnResume, true);
    Show(buttons.BtnPlayPause, false);
    Show(buttons.BtnSpeedUp, false);
    Show(popups.PanPopUpPause, true);
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
}

void ObjectMgr::PauseStartTheGame() {
    float scale = 0;
    // The scale is worked out again from the stored speed, so a speed changed during the pause
    // takes effect on resuming.
    if (SpeedTimeScale(ClsData::SoundSetting.GameSpeed, scale)) scene().time().timeScale = scale;
    Show(popups.PanPopUpPause, false);
    Show(buttons.BtnPlayPause, true);
    Show(buttons.BtnSpeedUp, true);
}

void ObjectMgr::SpeedUP() {
    const int32_t speed = ClsData::SoundSetting.GameSpeed;
    // Steps 1, 2, 3 and back to 1; a stored value outside that range also goes to 1.
    const int32_t next = speed == 1 ? 2 : (speed == 2 ? 3 : 1);
    // The settings panel's switch, when it is not on already, applies the speed itself.
    if (auto* sound = SoundManager::Get(); sound && sound->SelectSpeedSwitch(next)) return;
    switch (next) {
        case 2:
            SpeedUP2();
            break;
        case 3:
            SpeedUP3();
            break;
        default:
            SpeedUP1();
            break;
    }
}

namespace {
void ApplySpeed(ObjectMgr& om, int32_t speed, float fill) {
    // Stored whether or not the clock changes now, because PauseStartTheGame reads it later.
    // Choosing speed 3 in a running game sets the time scale to 1.5 at once; with the pause pop-up
    // open only the stored value and the display change.
    ClsData::SoundSetting.GameSpeed = speed;
    // SpeedTimeScale leaves its argument alone for an unknown speed, so this start value is what
    // would then apply.
    float scale = 1;
    ObjectMgr::SpeedTimeScale(speed, scale);
    // In the menu the clock stays at 1; the speed takes effect when play starts.
    if (ClsData::G_IsPlay && !(om.popups.PanPopUpPause && om.popups.PanPopUpPause->activeSelf()))
        om.scene().time().timeScale = scale;
    SetText(om.hud.SpeedUpTxt, std::to_string(speed));
    SetFill(om.hud.SpeedUpIcon, fill);
    // The flag lets a speed be applied without writing the settings file.
    if (ClsData::G_SettingSaveFlag) SaveFiles::FileSoundSettingSave();
}
}  // namespace

void ObjectMgr::SpeedUP1() {
    ApplySpeed(*this, 1, 0.5f);
}
void ObjectMgr::SpeedUP2() {
    ApplySpeed(*this, 2, 0.75f);
}
void ObjectMgr::SpeedUP3() {
    ApplySpeed(*this, 3, 1.0f);
}

// Speed 2 is normal time, 1 is half and 3 is one and a half. At speed 3 the 30 seconds of game
// time between two repairs therefore pass in 20 real seconds.
bool ObjectMgr::SpeedTimeScale(int32_t gameSpeed, float& scale) {
    switch (gameSpeed) {
        case 1:
            scale = 0.5f;
            return true;
        case 2:
            scale = 1.0f;
            return true;
        case 3:
            scale = 1.5f;
            return true;
        default:
            return false;
    }
}

void ObjectMgr::StartRecovery() {
    // A second routine beside the first would repair the hull twice per interval.
    if (ClsData::G_RecoveryStartFlag) return;
    ClsData::G_RecoveryStartFlag = true;
    StartCoroutine("RecoveryRoutine", RecoveryRoutine());
}

// Flag and routine have to be dropped together: the routine loops without an end of its own, and
// the flag alone decides whether a new one may start.
void ObjectMgr::StopRecovery() {
    ClsData::G_RecoveryStartFlag = false;
    StopCoroutine("RecoveryRoutine");
}

engine::Routine ObjectMgr::RecoveryRoutine() {
    // The first repair comes one full interval after the start, not at once.
    co_await engine::WaitForSeconds(kRecoveryTime);
    for (;;) {
        // Read anew in every round, so a change to the hull or the repair rate counts from the
        // next repair.
        auto& p = ClsData::PlayerInfo;
        const float rate = p.Recovery / 100.0f;
        // Recovery is a percentage of the full hull. With HP_ 200 and Recovery 5, r is 10; a hull
        // at 195 is then capped at 200, while HPRecoveryShow still gets 10. An r of 1 repairs
        // without being shown.
        const double r = std::nearbyint(p.HP_ * static_cast<double>(rate));
        p.HPrest_ = std::min(p.HP_, p.HPrest_ + r);
        if (r > 1)
            if (auto* ship = Player::Get()) ship->HPRecoveryShow(r);
        co_await engine::WaitForSeconds(kRecoveryTime);
    }
}

void ObjectMgr::ShipInfoShow() {
    auto& ship = ClsData::ShipCurrInfo;
    // A full bar raises the ship by one level per call, and experience beyond the mark is not
    // carried over: 130 of 100 gives one level and starts again from 0. GameStartClick calls this
    // too, so a bar loaded full levels up on entering the menu.
    if (ship.Score_ <= ship.GetScore_) {
        SetFill(hud.ImgShipExpBar, 1);
        ClsShipMgr::SetShipData(ship.Level_ + 1, true);
        ship.GetScore_ = 0;
        SetFill(hud.ImgShipExpBar, 0);
        SaveFiles::FileSetShipDataSave();
    } else {
        // Reached only when Score_ is greater than GetScore_, so with experience of 0 or more the
        // divisor cannot be 0.
        SetFill(hud.ImgShipExpBar, static_cast<float>(ship.GetScore_ / ship.Score_));
    }
    // ship is a reference to the shared data, so after a level-up the labels are written from the
    // values left by the branch above.
    SetText(hud.TxtShipLevel, std::to_string(ship.Level_));
    SetText(hud.TxtShipExp, Num(ship.GetScore_) + "/" + Num(ship.Score_));
}

void ObjectMgr::GetJoyPosValue() {
    // R and L name the side chosen for the joystick, not the corner used: the minimap goes to the
    // opposite corner. MLx is therefore negative, as it counts leftwards from the bottom-right
    // corner.
    MLx = -330;
    MLy = 70;
    MRx = 70;
    MRy = 90;
    JRx = -330;
    JRy = 70;
    JLx = 70;
    JLy = 90;
    SetJoysticPosition();
}

namespace {
// Places obj at the corner's position plus an offset, in canvas units.
void PlaceAtCorner(engine::GameObject* obj, const engine::RectTransform* corner, float dx,
                   float dy) {
    if (!obj || !corner) return;
    auto* rt = obj->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The anchored position is measured from the anchor, so the object takes over the corner's
    // anchor before the position; with another anchor the same numbers would land elsewhere.
    rt->SetAnchor(corner->anchorMin);
    rt->SetAnchoredPosition(corner->anchoredPosition() + engine::Vector2{dx, dy});
}
}  // namespace

// With JoyPos 1 the joystick sits at the bottom-right corner plus (-350, 90) and the minimap at
// the bottom-left plus (70, 90). Any other value puts the joystick at the bottom-left plus (90,
// 110) and the minimap at the bottom-right plus (-330, 70).
void ObjectMgr::SetJoysticPosition() {
    if (ClsData::PlaySetting.JoyPos == 1) {
        PlaceAtCorner(hud.PanMiniMap, hud.tfBL, MRx, MRy);
        PlaceAtCorner(hud.PanJoyStick, hud.tfBR, JRx - 20, JRy + 20);
    } else {
        PlaceAtCorner(hud.PanMiniMap, hud.tfBR, MLx, MLy);
        PlaceAtCorner(hud.PanJoyStick, hud.tfBL, JLx + 20, JLy + 20);
    }
}

void ObjectMgr::ShowAttactInfo(int32_t idx_) {
    const auto& p = ClsData::PlayerInfo;
    std::string msg;
    switch (idx_) {
        case 0:
            // Page 0 clears both labels and returns; an unknown page goes on, empties the player
            // label and still writes the road label.
            SetText(hud.LblPlayerMsg, "");
            SetText(hud.LblRoadMsg, "");
            return;
        case 1:
            msg = "Attack A1=" + Num(p.A1_) + " A2=" + Num(p.A2_) + " A3=" + Num(p.A3_);
            break;
        case 2:
            msg = "AttackSpeed A1= " + Num(p.AFireRate1_) + " A2= " + Num(p.AFireRate2_) +
                  " A3= " + Num(p.AFireRate3_);
            break;
        case 3:
            msg = "HP=" + Num(p.HP_) + " HPRest=" + Num(p.HPrest_);
            break;
        case 4:
            msg = " Shipsheild= " + Num(p.Shield_) + " Rest = " + Num(p.Srest_);
            break;
        case 5:
            msg = " ShipSpeed= " + Num(p.Speed_);
            break;
        case 6:
            msg = "MoneyRate= " + Num(p.MoneyRate);
            break;
        case 7:
            msg = "HP Recovery= " + Num(p.Recovery);
            break;
        default:
            break;
    }
    SetText(hud.LblPlayerMsg, msg);
    const auto* waves = WaveNew::Get();
    const auto& r = ClsData::RoadCurr;
    std::string road;
    if (ClsData::G_GameMode != 2) {
        road = "idx=" + std::to_string(r.RIdx) +
               "Attack=" + (waves ? waves->GetSailAttack() : std::string()) +
               " HP=" + (waves ? waves->GetSailHP() : std::string()) + " Speed_=" + Num(r.Speed_) +
               " ID=" + ClsData::G_UserID.value_or(std::string());
    } else {
        // Stays in place when no row of the training window has the level being played.
        road = msg;
        for (const auto& e : ClsData::Enemy_Info_Traning)
            if (e.Level_ == ClsData::TraningInfo.TraningIdx_) {
                road = "Idx=" + std::to_string(e.Level_) + "Attack=" + Num(e.Attack_) +
                       " HP=" + Num(e.HP_) + " Speed_=" + Num(r.Speed_);
                break;
            }
    }
    SetText(hud.LblRoadMsg, road);
}

void ObjectMgr::PopupMessageRun(const std::string& Msg_, float DTime_) {
    SetText(popups.PanPopupMessageTxt, Msg_);
    // In the menus the message holds every touch; in play the joystick must keep steering.
    if (auto* cover = popups.PanPopupMessageCover) cover->raycastTarget = !ClsData::G_IsPlay;
    SetPanPopupMessage(1);
    // An earlier message may still have its closing pending. If a 3-second message is replaced
    // after 2 seconds, the old timer would close the new one after only 1.
    CancelInvoke("PopupMessageCloseClick");
    Invoke("PopupMessageCloseClick", DTime_, [this] { PopupMessageCloseClick(); });
}

void ObjectMgr::PopupMessageCloseClick() {
    SetPanPopupMessage(0);
}

void ObjectMgr::SetPanPopupMessage(int32_t Flag_) {
    Show(popups.PanPopupMessage, Flag_ == 1);
}

void ObjectMgr::SetPanPopUpPause(int32_t Flag_) {
    Show(popups.PanPopUpPause, Flag_ == 1);
}

void ObjectMgr::PanPopupGameEndStart() {
    Show(popups.PanPopupGameEnd, true);
}

void ObjectMgr::PanPopupGameCompleteShow() {
    LogMgr::ShowLog("ObjectMgr::PanPopupGameCompleteShow 1", false, 3);
    Show(popups.PanPopupGameComplete, true);
    LogMgr::ShowLog("ObjectMgr::PanPopupGameCompleteShow 2", false, 3);
}

void ObjectMgr::GoToVersionUP1() {
    Show(popups.PanPopupVersionUP1, true);
}
void ObjectMgr::GoToVersionUP2() {
    Show(popups.PanPopupVersionUP2, true);
}

void ObjectMgr::RunVersionUP() {
    // Either of the two update pop-ups may have led here, so both are closed.
    Show(popups.PanPopupVersionUP1, false);
    Show(popups.PanPopupVersionUP2, false);
    if (auto* services = GameGoogleManager::Get()) services->RunAppUpGrade();
}

void ObjectMgr::CancelVersionUP() {
    Show(popups.PanPopupVersionUP1, false);
    Show(popups.PanPopupVersionUP2, false);
}

void ObjectMgr::ChangeLang() {
    if (ClsStart::instance) {
        ClsStart::instance->SetL();
        ClsStart::instance->SetPlanetL();
    }
    // Copies the planet names into the city table, so it follows the language switch in ClsStart
    // and precedes the screens that are rewritten below.
    SetCityLang();
    // Texts filled from the tables earlier are written again, so no screen mixes two languages.
    if (auto* ship = Player::instance) ship->RoadInfoSet();
    if (screens.txtIntro && screens.txtIntro->gameObject().activeInHierarchy())
        SetText(screens.txtIntro, ClsData::PlaySetting.LangSelect == 1 ? ClsStart::IntroText_K
                                                                       : ClsStart::IntroText_E);
    if (auto* hangar = ClsShipMgr::instance) {
        // The tiles and the detail keep their names from when they were made.
        hangar->CreateShipParts();
        hangar->CreateWeapon();
        // A negative index, with no part chosen, falls back to the first part. The detail is
        // filled last, after the tiles have been made again.
        hangar->SetShipPartsDetail(hangar->IntShipPartsIdx < 0 ? 0 : hangar->IntShipPartsIdx);
    }
    if (popups.PanPopupSailStart && popups.PanPopupSailStart->activeInHierarchy())
        FillMissionTexts();
    // Uses the sector on view, so a player browsing the map stays where they were. A closed map
    // can wait, since MenuMapClick fills it on opening.
    if (screens.PanMap && screens.PanMap->activeInHierarchy())
        if (auto* map = ClsMapMgr::Get()) map->SetPlanet(ClsData::G_SactorShow);
    if (screens.PanEndLessList && screens.PanEndLessList->activeInHierarchy())
        if (auto* endless = ClsEndLess::Get())
            endless->EndLessKind == 2 ? endless->SetEndLessData2() : endless->SetEndLessData();
}

void ObjectMgr::SetCityLang() {
    auto& cities = ClsData::city_a;
    // Names are matched by position, so both lists must keep the same order. The loop stops at the
    // shorter one, and cities beyond it keep the name they had.
    for (size_t i = 0; i < cities.size() && i < ClsData::G_LangPlanet_S.size(); ++i)
        cities[i].city_nm = ClsData::G_LangPlanet_S[i];
}

void ObjectMgr::ScreenSet(float wh) {
    // Below this ratio the panels' scale is left as it stands; it is not set back to 1.
    if (wh < 1.85f) return;
    // A ratio of 2.0 gives 0.91, 2.1 gives 0.89 and 2.2 gives 0.88. A value exactly on a limit
    // takes the narrower step, so 2.06 gives 0.89.
    float sx = wh < 2.06f ? 0.91f : (wh < 2.12f ? 0.89f : 0.88f);
    for (auto* panel : screens.ScreenFitPanels)
        if (panel) panel->transform().localScale = {sx, 1, 1};
}

engine::Routine ObjectMgr::MapListLoad() {
    // The tables are local files: read and parsed one after the other, each before the next.
    XmlTables::LoadAllTables();
    // Makes the function a coroutine, as StartCoroutine expects. With no co_await before it, the
    // whole load runs in one go without giving a frame back in between.
    co_return;
}

}  // namespace starsail
