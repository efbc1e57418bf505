/*
 * Receives the presses, switches and sliders of the interface and passes them to the manager that
 * does the work, mainly ObjectMgr for the game flow. The handlers keep little state of their own:
 * they read and write the shared ClsData, where G_IsPlay tells play from menu and G_GameMode
 * decides what restart and next wave mean. Managers are looked up at each press, and a press whose
 * manager is absent is dropped without a message. Settings handlers change ClsData first, then let
 * the managers react, and write the settings file last, if G_SettingSaveFlag allows it.
 */
#include "ui/ClickMgr.h"

#include <exception>
#include <string>

#include "enemies/ClsEndLess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "map/ClsMapMgr.h"
#include "player/Backdrop.h"
#include "player/Player.h"
#include "progress/ClsExchMgr.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "ui/GameGoogleManager.h"

namespace starsail {

namespace {
// Runs `f` at once on the current ObjectMgr, or not at all when there is none. Because the call
// finishes before WithFlow returns, handlers may capture locals by reference and rely on the order
// of their statements.
template <class F>
void WithFlow(F&& f) {
    if (auto* om = ObjectMgr::Get()) f(*om);
}

// Handlers of the menu act only outside play.
template <class F>
void OutsidePlay(F&& f) {
    // G_IsPlay is read when the press arrives, so a menu button that is still reachable during
    // play does nothing.
    if (!ClsData::G_IsPlay) WithFlow(std::forward<F>(f));
}

void Music(int kind) {
    if (auto* sound = SoundManager::Get()) sound->StartMusic(kind);
}

// A slider set to the stored volume (the settings panel's sync) leaves the stored value exactly
// as it was; any other position is stored.
void KeepVolume(float& stored, float gain) {
    // The comparison is made in gain units, the form the slider delivers. Converting a stored
    // volume to a gain and back could change its last digits, and merely opening the panel would
    // then alter the setting.
    if (SoundManager::ToGain(stored) != gain) stored = SoundManager::ToStored(gain);
}

void PlayerInfoSet(bool fist) {
    if (auto* ship = Player::Get()) ship->PlayerInfoSet(fist);
}
}  // namespace

void ClickMgr::Awake() {
    if (!RegisterInstance()) return;
}

// An exception from the music or the start is logged and goes no further. The music comes first,
// so if it throws, the game start is not reached.
void ClickMgr::GameStartClick() {
    try {
        Music(1);
        if (auto* om = ObjectMgr::Get()) om->GameStartClick();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::GameStartClick=") + e.what(), true, 1);
    }
}

void ClickMgr::SailMissionShow() {
    WithFlow([](ObjectMgr& om) { om.SailMissionShow(); });
}

void ClickMgr::PlayerSailStart1() {
    // A second press while the road already runs must not start it twice.
    if (ClsData::G_IsPlay) return;
    // The ship is set up before either branch, because PlayerSailStart2 starts the road without
    // doing so itself.
    PlayerInfoSet(false);
    WithFlow([](ObjectMgr& om) {
        // A nonzero RoadFlag starts the road at once. With zero only the pop-up is opened, and the
        // start is left to PlayerSailStart2.
        if (ClsData::RoadCurr.RoadFlag != 0)
            om.PlayerSailStart();
        else
            om.SetPanPopupSailStart(1);
    });
    // Runs on both branches, so the track changes even while the pop-up is still waiting;
    // PlayerSailStart2 therefore starts no music.
    Music(2);
}

void ClickMgr::PlayerSailStart2() {
    if (ClsData::G_IsPlay) return;
    WithFlow([](ObjectMgr& om) { om.PlayerSailStart(); });
}

void ClickMgr::Update() {
    // The pause input counts only during play and with an ObjectMgr present, which also makes the
    // dereference below valid.
    if (!scene().input().pause || !ClsData::G_IsPlay || !ObjectMgr::instance) return;
    const auto& om = *ObjectMgr::instance;
    auto onScreen = [](const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); };
    // The button now on screen tells whether the input pauses or resumes, so no separate paused
    // flag is needed here. The `else` matters: pausing may bring up the resume button, and a
    // second plain `if` could then undo the pause within the same call. With neither button
    // visible the input is ignored.
    if (onScreen(om.buttons.BtnPlayPause))
        PlayerPauseClick();
    else if (onScreen(om.popups.PanPopUpBtnResume))
        PlayerPauseStartClick();
}

void ClickMgr::PlayerPauseClick() {
    if (!ClsData::G_IsPlay) return;
    WithFlow([](ObjectMgr& om) { om.PauseTheGame(); });
}

void ClickMgr::PlayerPauseStartClick() {
    if (!ClsData::G_IsPlay) return;
    WithFlow([](ObjectMgr& om) { om.PauseStartTheGame(); });
}

void ClickMgr::PlayRestart() {
    // Done before the mode is looked at, so the ship is set up again even for a mode that has no
    // case below. The start of a road passes false here instead.
    PlayerInfoSet(true);
    switch (ClsData::G_GameMode) {
        // A lost sail boss flies its road again from the first star, and meets the boss again.
        case 1:
        case 11:
            // The current position must go back to the start before PlayerSailStart runs, or the
            // road would be entered with the position where the last flight ended.
            ClsData::RoadCurr.CPosX = ClsData::RoadCurr.SPosX;
            ClsData::RoadCurr.CPosY = ClsData::RoadCurr.SPosY;
            WithFlow([](ObjectMgr& om) { om.PlayerSailStart(); });
            break;
        case 2:
            // Restarts the same index with true as the second argument; TraningNextWave passes
            // false for the same index.
            WithFlow([](ObjectMgr& om) {
                om.PlayerTraningStart(ClsData::TraningInfo.TraningIdx_, true);
            });
            break;
        // A lost boss fight is fought again at its level: the pop-up would have no other way on.
        case 3:
            WithFlow([](ObjectMgr& om) { om.PlayBossSet(ClsData::BossCurrInfo.Level_); });
            break;
        case 9:
            WithFlow([](ObjectMgr& om) { om.PlayerEndLessStart(); });
            break;
        case 99:
            WithFlow([](ObjectMgr& om) { om.PlayerEndLess2Start(); });
            break;
        default:
            break;
    }
}

void ClickMgr::TraningNextWave() {
    switch (ClsData::G_GameMode) {
        // After a road the menu comes back with its own music, as from the home button.
        case 1:
            Music(1);
            WithFlow([](ObjectMgr& om) { om.GoToMenuClick(); });
            break;
        // This mode goes through the hangar manager and not ObjectMgr. The index is handed on as
        // it stands; nothing here advances it.
        case 2:
            if (auto* hangar = ClsShipMgr::Get())
                hangar->StartTraning(ClsData::TraningInfo.TraningIdx_, false);
            break;
        case 3: {
            // A reference, so raising it below changes the shared BossCurrInfo itself, and a later
            // PlayRestart repeats the new level. With 30 entries in the table, level 28 becomes 29
            // and is fought, while level 29 gives 30 >= 30 and leads to the menu with the level
            // unchanged.
            auto& level = ClsData::BossCurrInfo.Level_;
            // After the last boss there is no next one to ask for: back to the menu.
            if (level + 1 >= static_cast<int32_t>(ClsData::Boss_Info_Default.size())) {
                Music(1);
                WithFlow([](ObjectMgr& om) { om.GoToMenuClick(); });
                break;
            }
            level += 1;
            WithFlow([](ObjectMgr& om) { om.PlayBossSet(ClsData::BossCurrInfo.Level_); });
            break;
        }
        default:
            break;
    }
    // Reached from each case and from an unknown mode too, since the switch only breaks and never
    // returns. It comes last, after the next fight or the menu has been requested.
    WithFlow([](ObjectMgr& om) { om.SetPanPopupNextWave(0); });
}

void ClickMgr::GoToMenu() {
    Music(1);
    WithFlow([](ObjectMgr& om) { om.GoToMenuClick(); });
}

void ClickMgr::PopupMessageCloseClick() {
    WithFlow([](ObjectMgr& om) { om.PopupMessageCloseClick(); });
}

void ClickMgr::SpeedUP() {
    WithFlow([](ObjectMgr& om) { om.SpeedUP(); });
}

// The argument is the switch's new state. Only switching on acts, so the false sent by a switch
// going off does not select a speed; the next two work alike.
void ClickMgr::SpeedUP1(bool Flag) {
    if (Flag) WithFlow([](ObjectMgr& om) { om.SpeedUP1(); });
}
void ClickMgr::SpeedUP2(bool Flag) {
    if (Flag) WithFlow([](ObjectMgr& om) { om.SpeedUP2(); });
}
void ClickMgr::SpeedUP3(bool Flag) {
    if (Flag) WithFlow([](ObjectMgr& om) { om.SpeedUP3(); });
}

void ClickMgr::SetPlayerArrow() {
    if (auto* ship = Player::Get()) ship->SetPlayerArrow();
}
void ClickMgr::MiniMapPlusClick() {
    if (auto* backdrop = Backdrop::Get()) backdrop->MiniMapPlusClick();
}
void ClickMgr::MiniMapMinusClick() {
    if (auto* backdrop = Backdrop::Get()) backdrop->MiniMapMinusClick();
}

void ClickMgr::GoToVersionUP() {
    WithFlow([](ObjectMgr& om) { om.RunVersionUP(); });
}
void ClickMgr::GoToVersionUPCancel() {
    WithFlow([](ObjectMgr& om) { om.CancelVersionUP(); });
}

void ClickMgr::ShowLeaderboardUI() {
    if (auto* services = GameGoogleManager::Get()) services->ShowLeaderboardUI();
}
void ClickMgr::CloseLeaderboardUI() {
    if (auto* services = GameGoogleManager::Get()) services->CloseLeaderboardUI();
}
void ClickMgr::PlayerNameChange(const std::string& name) {
    if (auto* services = GameGoogleManager::Get()) services->SetPlayerName(name);
}

void ClickMgr::GameEnd() {
    engine::Platform::Get().Quit();
}

// This and the other menu openers that use OutsidePlay are ignored during play.
void ClickMgr::MenuShipClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuShipClick(); });
}
void ClickMgr::MenuItemClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuItemClick(); });
}
void ClickMgr::MenuWeaponClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuWeaponClick(); });
}
void ClickMgr::SetPOPUPEnabled(int32_t, bool) {}
void ClickMgr::MenuExchClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuExchClick(); });
}
void ClickMgr::MenuSettingClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuSettingClick(); });
}
void ClickMgr::MenuAdClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuAdClick(); });
}
void ClickMgr::MenuMapClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuMapClick(); });
}
void ClickMgr::OpenTraningList() {
    OutsidePlay([](ObjectMgr& om) { om.OpenTraningList(); });
}
void ClickMgr::OpenBossList() {
    OutsidePlay([](ObjectMgr& om) { om.OpenBossList(); });
}
// Has no play check, unlike the openers, so a list can be closed at any time.
void ClickMgr::CloseTraningList() {
    WithFlow([](ObjectMgr& om) { om.CloseTraningList(); });
}
void ClickMgr::OpenEndLessList() {
    OutsidePlay([](ObjectMgr& om) {
        // The data has to be prepared before the list opens. Both endless variants open the same
        // list and differ only in the SetEndLessData call made here. Without a ClsEndLess the list
        // still opens, with whatever data it had.
        if (auto* endless = ClsEndLess::Get()) endless->SetEndLessData();
        om.OpenEndLessList();
    });
}
void ClickMgr::OpenEndLessList2() {
    OutsidePlay([](ObjectMgr& om) {
        if (auto* endless = ClsEndLess::Get()) endless->SetEndLessData2();
        om.OpenEndLessList();
    });
}
void ClickMgr::OpenWeaponList() {
    if (auto* hangar = ClsShipMgr::Get()) hangar->OpenWeaponList();
}

void ClickMgr::ShipPartsLevelUP() {
    if (auto* hangar = ClsShipMgr::Get()) hangar->ShipPartsLevelUP();
}
void ClickMgr::CloseWeaponList() {
    WithFlow([](ObjectMgr& om) { om.CloseWeaponList(); });
}
void ClickMgr::SactorPrev() {
    WithFlow([](ObjectMgr& om) { om.SactorPrev(); });
}
void ClickMgr::SactorNext() {
    WithFlow([](ObjectMgr& om) { om.SactorNext(); });
}

void ClickMgr::ExchBtn1Click() {
    if (auto* exch = ClsExchMgr::Get()) exch->BtnClick();
}
void ClickMgr::ExchBtn10Click() {
    if (auto* exch = ClsExchMgr::Get()) exch->ExchSetCount(10);
}
void ClickMgr::ExchBtn100Click() {
    if (auto* exch = ClsExchMgr::Get()) exch->ExchSetCount(100);
}
void ClickMgr::ExchBtn1000Click() {
    if (auto* exch = ClsExchMgr::Get()) exch->ExchSetCount(1000);
}

void ClickMgr::MapScaleUp() {
    if (auto* map = ClsMapMgr::Get()) map->MapScaleUp();
}
void ClickMgr::MapScaleDown() {
    if (auto* map = ClsMapMgr::Get()) map->MapScaleDown();
}

// Works as a pair with TurningForceNotUse: each handler reacts only to its own switch going on, so
// a change that reports one switch off and the other on sets the value once and saves at most
// once.
void ClickMgr::TurningForceUse(bool Flag) {
    if (!Flag) return;
    ClsData::PlaySetting.IsUseTurningFource = true;
    // With the flag off the new value still applies in memory, but the file keeps the old one.
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

void ClickMgr::TurningForceNotUse(bool Flag) {
    if (!Flag) return;
    ClsData::PlaySetting.IsUseTurningFource = false;
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

// Settings panel: the volume sliders and the language switches.

// The sliders give 0 to 1; the settings keep 0 to 100. A value outside the slider's range (a
// script, a broken control) is taken as its nearest end.
void ClickMgr::SoundChange(float volume) {
    try {
        // The trip through the stored scale and back applies the limits, so the comparison and the
        // threshold below both work on the limited value and not on the raw argument.
        volume = SoundManager::ToGain(SoundManager::ToStored(volume));
        KeepVolume(ClsData::SoundSetting.SoundVolume, volume);
        // Gains under 0.01, less than 1 on the stored scale, count as off: 0.005 switches the
        // effects off, 0.02 switches them on. The volume itself has already been kept either way.
        if (volume < 0.01f) {
            ClsData::SoundSetting.SoundEffect = false;
            if (auto* sound = SoundManager::Get()) sound->StopMusic();
        } else {
            ClsData::SoundSetting.SoundEffect = true;
            Music(3);
        }
        if (ClsData::G_SettingSaveFlag) SaveFiles::FileSoundSettingSave();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::SoundChange=") + e.what(), true, 1);
    }
}

void ClickMgr::BgmChange(float volume) {
    try {
        volume = SoundManager::ToGain(SoundManager::ToStored(volume));
        // Volume and switch must both be stored before ApplyMusicVolume, which takes no argument
        // and so cannot learn the new position from this call.
        KeepVolume(ClsData::SoundSetting.BgmVolume, volume);
        ClsData::SoundSetting.BgmEffect = !(volume < 0.01f);
        // The track playing follows the slider at once, down to silence.
        if (auto* sound = SoundManager::Get()) sound->ApplyMusicVolume();
        if (ClsData::G_SettingSaveFlag) SaveFiles::FileSoundSettingSave();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::BgmChange=") + e.what(), true, 1);
    }
}

void ClickMgr::ExchangeChange(float value) {
    try {
        if (auto* exch = ClsExchMgr::Get()) exch->ExchangeValueChange(value);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::ExchangeValueChange=") + e.what(), true, 1);
    }
}

void ClickMgr::LangChangeK(bool Flag) {
    if (!Flag) return;
    // Set before ChangeLang, which gets no argument and has to find the choice in the settings.
    // Saving comes last, so an exception from the change leaves the file as it was. LangChangeE
    // does the same with 0.
    ClsData::PlaySetting.LangSelect = 1;
    WithFlow([](ObjectMgr& om) { om.ChangeLang(); });
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

void ClickMgr::LangChangeE(bool Flag) {
    if (!Flag) return;
    ClsData::PlaySetting.LangSelect = 0;
    WithFlow([](ObjectMgr& om) { om.ChangeLang(); });
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

void ClickMgr::TestClick() {
    // Counted even when there is no ObjectMgr to show anything. Starting from 0, nine presses show
    // 1 to 9; the ninth makes 9 > 8 true and resets the count, so the tenth shows 1 again.
    ++TestClickCnt;
    WithFlow([this](ObjectMgr& om) { om.ShowAttactInfo(TestClickCnt); });
    if (TestClickCnt > 8) TestClickCnt = 0;
}

void ClickMgr::Test2Click() {
    // The labels are fixed text that names other methods, so these lines in the log do not mean
    // that those methods ran.
    auto log = [](const std::string& name, double v) {
        LogMgr::ShowLog(name + ClsComFun::WholeText(v, false), false, 3);
    };
    const int32_t ridx = ClsData::RoadCurr.RIdx, boss = ClsData::BossCurrInfo.Level_;
    auto roadEnd = [](int32_t r) {
        const auto& roads = ClsData::road_a;
        return r >= 0 && r < int32_t(roads.size()) ? roads[size_t(r)].city_2 : -1;
    };
    // Takes the result of roadEnd directly: a bad road index gives -1 there, which fails the range
    // check here and comes out as -1 again.
    auto kindOf = [](int32_t c) {
        const auto& stars = ClsData::city_a;
        return c >= 0 && c < int32_t(stars.size()) ? stars[size_t(c)].PlanetKind : -1;
    };
    // Diagnostics only: an index outside the tables shows as -1 instead of failing.
    log("ClickMgr::TestClick Start=", ClsComFun::GetValueRate(1000, 0.5f));
    log("ClsShipMgr::SetSailSuccess ClsData.BossCurrInfo.Level_=", boss);
    log("ClsShipMgr::SetSailSuccess ClsData.RoadCurr.RIdx=", ridx);
    log("ClsShipMgr::SetSailSuccess ClsData.road_a[ClsData.RoadCurr.RIdx].city_2=", roadEnd(ridx));
    log("ClsShipMgr::SetSailSuccess ClsData.road_a[ClsData.BossCurrInfo.Level_].city_2=",
        roadEnd(boss));
    log("ClsShipMgr::SetSailSuccess "
        "ClsData.city_a[ClsData.road_a[ClsData.RoadCurr.RIdx].city_2].PlanetKind=",
        kindOf(roadEnd(ridx)));
    log("ClsShipMgr::SetSailSuccess "
        "ClsData.city_a[ClsData.road_a[ClsData.BossCurrInfo.Level_].city_2].PlanetKind=",
        kindOf(roadEnd(boss)));
}

}  // namespace starsail
