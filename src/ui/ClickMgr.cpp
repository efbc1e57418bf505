#include "ui/ClickMgr.h"

#include <exception>
#include <string>

#include "enemies/ClsEndLess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "player/Backdrop.h"
#include "player/Player.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "ui/GameGoogleManager.h"

namespace starsail {

namespace {
template <class F>
void WithFlow(F&& f) {
    if (auto* om = ObjectMgr::Get()) f(*om);
}

// Handlers of the menu act only outside play.
template <class F>
void OutsidePlay(F&& f) {
    if (!ClsData::G_IsPlay) WithFlow(std::forward<F>(f));
}

void Music(int kind) {
    if (auto* sound = SoundManager::Get()) sound->StartMusic(kind);
}

void PlayerInfoSet(bool fist) {
    if (auto* ship = Player::Get()) ship->PlayerInfoSet(fist);
}
}  // namespace

void ClickMgr::Awake() {
    if (!RegisterInstance()) return;
}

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
    PlayerInfoSet(false);
    WithFlow([](ObjectMgr& om) {
        if (ClsData::RoadCurr.RoadFlag != 0)
            om.PlayerSailStart();
        else
            om.SetPanPopupSailStart(1);
    });
    Music(2);
}

void ClickMgr::PlayerSailStart2() {
    if (ClsData::G_IsPlay) return;
    WithFlow([](ObjectMgr& om) { om.PlayerSailStart(); });
}

void ClickMgr::Update() {
    if (!scene().input().pause || !ClsData::G_IsPlay || !ObjectMgr::instance) return;
    const auto& om = *ObjectMgr::instance;
    auto onScreen = [](const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); };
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
    PlayerInfoSet(true);
    switch (ClsData::G_GameMode) {
        case 1:
            ClsData::RoadCurr.CPosX = ClsData::RoadCurr.SPosX;
            ClsData::RoadCurr.CPosY = ClsData::RoadCurr.SPosY;
            WithFlow([](ObjectMgr& om) { om.PlayerSailStart(); });
            break;
        default: break;
    }
}

void ClickMgr::TraningNextWave() {
    // After a road the menu comes back with its own music, as from the home button.
    if (ClsData::G_GameMode == 1) {
        Music(1);
        WithFlow([](ObjectMgr& om) { om.GoToMenuClick(); });
    }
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

void ClickMgr::GameEnd() {
    engine::Platform::Get().Quit();
}

void ClickMgr::MenuShipClick() {
    OutsidePlay([](ObjectMgr& om) { om.MenuShipClick(); });
}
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
void ClickMgr::CloseTraningList() {
    WithFlow([](ObjectMgr& om) { om.CloseTraningList(); });
}
void ClickMgr::OpenEndLessList() {
    OutsidePlay([](ObjectMgr& om) {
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

void ClickMgr::TurningForceUse(bool Flag) {
    if (!Flag) return;
    ClsData::PlaySetting.IsUseTurningFource = true;
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

void ClickMgr::TurningForceNotUse(bool Flag) {
    if (!Flag) return;
    ClsData::PlaySetting.IsUseTurningFource = false;
    if (ClsData::G_SettingSaveFlag) SaveFiles::FilePlaySettingSave();
}

// Settings panel: the volume sliders and the language switches.

void ClickMgr::SoundChange(float volume) {
    try {
        ClsData::SoundSetting.SoundVolume = volume;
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
        ClsData::SoundSetting.BgmVolume = volume;
        ClsData::SoundSetting.BgmEffect = !(volume < 0.01f);
        // The track playing follows the slider at once, down to silence.
        if (auto* sound = SoundManager::Get()) sound->ApplyMusicVolume();
        if (ClsData::G_SettingSaveFlag) SaveFiles::FileSoundSettingSave();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClickMgr::BgmChange=") + e.what(), true, 1);
    }
}

void ClickMgr::LangChangeK(bool Flag) {
    if (!Flag) return;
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
    ++TestClickCnt;
    WithFlow([this](ObjectMgr& om) { om.ShowAttactInfo(TestClickCnt); });
    if (TestClickCnt > 8) TestClickCnt = 0;
}

}  // namespace starsail
