#include "flow/ObjectMgr.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/FlowLinks.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"
#include "state/ClsComFun.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"
#include "state/XmlTables.h"

namespace starsail {

namespace {
void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
}

void SetFill(engine::GameObject* obj, float amount) {
    if (!obj) return;
    if (auto* img = obj->GetComponent<engine::Image>()) img->fillAmount = amount;
}

template <class F, class... A>
void Call(const F& fn, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
}

std::string Num(double v) { return ClsComFun::GeneralText(v); }
std::string Num(float v) { return ClsComFun::GeneralText(v, 7); }

std::string LangText(size_t idx) {
    const auto& texts = ClsData::G_Lang_S;
    return idx < texts.size() && texts[idx] ? *texts[idx] : std::string();
}

std::string CityName(int32_t city) {
    const auto& cities = ClsData::city_a;
    if (city < 0 || city >= static_cast<int32_t>(cities.size())) return {};
    return cities[city].city_nm.value_or(std::string());
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The road now flown, when its index is inside the table.
const ClsData::road_i* CurrentRoad() {
    const auto idx = ClsData::RoadCurr.RIdx;
    if (idx < 0 || idx >= static_cast<int32_t>(ClsData::road_a.size())) return nullptr;
    return &ClsData::road_a[idx];
}
}  // namespace

void ObjectMgr::Awake() {
    if (instance && instance != this) {
        scene().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void ObjectMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ObjectMgr::Start() {
    if (instance != this) return;
    StartCoroutine("MapListLoad", MapListLoad());
    GameStartLogoSet();
}

engine::Routine ObjectMgr::MapListLoad() {
    // The tables are local files: read and parsed one after the other, each before the next.
    XmlTables::LoadAllTables();
    co_return;
}

void ObjectMgr::GameStartLogoSet() {
    try {
        GameStartLogoBeforeSet();
        Show(PanLogo, true);
        Show(GOPlanet, true);
        Show(GOBoss, true);
        Show(PanMap, true);
        for (auto* o : {PanStart, PanInfo, PanInfo2, PanInfo3, PanSetting, PanAD, PanShip, PanExch,
                        PanJoyStick, PanPlayerInfo, PanRoadInfo, PanTraningInfo, PanBossInfo,
                        BtnGameStart, BtnPlayPause, BtnSpeedUp, BtnPlayPauseStart, PanTraningList,
                        PanEndLessList, PanMiniMap})
            Show(o, false);
        scene().time().timeScale = 1;
        Invoke("GameLogoClickBef", kLogoTime, [this] { GameLogoClickBef(); });
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartSet=") + e.what(), true, 1);
    }
}

// Switches everything on once so that each object runs its own start-up, then every pop-up off.
void ObjectMgr::GameStartLogoBeforeSet() {
    for (auto* o : {PanLogo, PanStart, PanMap, PanSetting, PanAD, PanShip, PanExch, PanInfo,
                    PanInfo2, PanInfo3, GOPlanet, GOBoss, PanJoyStick, PanPlayerInfo, PanRoadInfo,
                    PanTraningInfo, PanBossInfo, BtnPlayStart, BtnPlayPause, BtnSpeedUp,
                    BtnPlayPauseStart, PanWeaponList, PanTraningList, PanEndLessList, PanPopup})
        Show(o, true);
    for (auto* o : {PanPopupNextWave, PanPopupSailStart, PanPopupMessage, PanPopupGameEnd,
                    PanPopupVersionUP1, PanPopupVersionUP2, PanPopupGameComplete, PanPopUpPause})
        Show(o, false);
}

void ObjectMgr::GameLogoClickBef() {
    try {
        if (ClsData::PlaySetting.FirstGame) {
            Show(BtnGameStart, false);
            Show(txtIntro, true);
            Show(IntroClickMsg, false);
            GameIntroStart();
        } else {
            Show(BtnGameStart, true);
            Show(txtIntro, false);
            Show(IntroClickMsg, true);
            GameLogoClick();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartSet=") + e.what(), true, 1);
    }
}

void ObjectMgr::GameIntroStart() {
    scene().time().timeScale = 1;
    Show(PanMap, false);
    Show(GOPlanet, false);
    Show(GOBoss, false);
    Show(PanLogo, false);
    Show(PanStart, true);
    IntroAction();
    Invoke("GameLogoClick", kIntroTime, [this] { GameLogoClick(); });
}

void ObjectMgr::IntroAction() {
    SetText(txtIntro, ClsData::PlaySetting.LangSelect == 1 ? ClsStart::IntroText_K
                                                           : ClsStart::IntroText_E);
    StartCoroutine("movetxtIntrotxt", movetxtIntrotxt());
}

// Scrolls the story up the start screen over kIntroScrollTime of game time.
engine::Routine ObjectMgr::movetxtIntrotxt() {
    if (!txtIntro) co_return;
    const engine::Vector3 from{0, kIntroStartY, 0}, to{0, kIntroEndY, 0};
    auto& tf = txtIntro->transform();
    tf.localPosition = from;
    const double start = time().time;
    while (time().time - start < kIntroScrollTime) {
        float t = static_cast<float>((time().time - start) / kIntroScrollTime);
        tf.localPosition = engine::Vector3::Lerp(from, to, t);
        co_await engine::NextFrame();
    }
    tf.localPosition = to;
}

void ObjectMgr::GameLogoClick() {
    try {
        LoadSavedState();
        for (auto* o : {PanLogo, PanInfo, PanInfo2, PanInfo3, BtnPlayStart, PanMap, PanSetting, PanAD,
                        PanExch, PanShip, PanPlayerInfo, PanRoadInfo, PanJoyStick})
            Show(o, false);
        Show(PanStart, true);
        Show(IntroClickMsg, true);
        Show(BtnGameStart, true);
        if (FlowLinks::MenuSetting) FlowLinks::MenuSetting();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameLogoClick=") + e.what(), true, 1);
    }
}

void ObjectMgr::GameStartClick() {
    try {
        Show(PanWeaponList, false);
        Show(PanTraningList, false);
        Show(PanEndLessList, false);
        Show(PanInfo, true);
        Show(PanInfo2, true);
        Show(PanInfo3, true);
        SetCityLang();
        GoToMenuClick();
        XmlTables::InitMapRoadInfo();
        const auto ridx = ClsData::RoadCurr.RIdx;
        if (ridx >= 0 && ridx < static_cast<int32_t>(ClsData::road_a.size()))
            ClsData::G_SactorCurr = ClsData::road_a[ridx].Sactor;
        ClsData::G_SactorShow = ClsData::G_SactorCurr;
        if (FlowLinks::ShipViewsBuild) FlowLinks::ShipViewsBuild();
        ShipInfoShow();
        if (FlowLinks::SetPlanetSactor) FlowLinks::SetPlanetSactor(ClsData::G_SactorCurr);
        if (FlowLinks::SetPlayerPosition) FlowLinks::SetPlayerPosition();
        if (FlowLinks::RoadInfoSet) FlowLinks::RoadInfoSet();
        Show(GOPlanet, false);
        Show(PanMap, false);
        Show(GOBoss, false);
        ClsData::PlaySetting.FirstGame = false;
        SaveFiles::FilePlaySettingSave();
        SaveFiles::FileSetEndLessLoad();
        SaveFiles::FileSetEndLess2Load();
        if (FlowLinks::BackdropInit) FlowLinks::BackdropInit();
        GetJoyPosValue();
        ClsData::G_LevelMode = 100;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GameStartClick error=") + e.what(), true, 1);
    }
}

void ObjectMgr::GoToMenuClick() {
    try {
        BtnDisable();
        for (auto* o : {PanLogo, PanStart, PanMap, PanExch, PanShip, PanRoadInfo, PanTraningInfo,
                        PanBossInfo, PanJoyStick, PanMiniMap, PanPopUpPause, PanPopupNextWave,
                        PanPopupSailStart, PanPopupMessage, PanPopupGameEnd, PanPopupGameComplete,
                        PanWeaponList, PanTraningList, PanEndLessList, PanSetting, PanAD})
            Show(o, false);
        for (auto* o : {PanPlayerInfo, PanPlayerInfo1, BtnPlayStart, BtnPlayTraning, BtnPlayBoss,
                        BtnPlayChannenge, BtnPlayChannenge2, BtnSetting, BtnAD, BtnMap, BtnExch, BtnShip})
            Show(o, true);
        switch (ClsData::G_GameMode) {
            case 1: Show(GOPlanet, true); Show(GOBoss, false); break;
            case 2: case 9: case 99: Show(GOPlanet, false); Show(GOBoss, false); break;
            case 3: case 11:
                if (FlowLinks::BossEnd) FlowLinks::BossEnd();
                Show(GOPlanet, false);
                Show(GOBoss, true);
                break;
            default: break;
        }
        StopRecovery();
        scene().time().timeScale = 1;
        gameEndSet();
        ClsData::G_LevelMode = 100;
        if (FlowLinks::CheckForcedAd) FlowLinks::CheckForcedAd();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GoToMenuClick=") + e.what(), true, 1);
    }
}

void ObjectMgr::BtnDisable() {
    for (auto* o : {BtnPlayStart, BtnPlayTraning, BtnPlayBoss, BtnPlayChannenge, BtnPlayChannenge2, BtnPlayPause,
                    BtnSpeedUp, BtnPlayPauseStart, BtnGoHome, BtnSetting, BtnAD, BtnMap, BtnExch,
                    BtnShip, PanPopUpPause, PanPlayerInfo1, PanPlayerInfo2})
        Show(o, false);
}

void ObjectMgr::ChangeLang() {
    if (ClsStart::instance) {
        ClsStart::instance->SetL();
        ClsStart::instance->SetPlanetL();
    }
    SetCityLang();
}

void ObjectMgr::SetCityLang() {
    auto& cities = ClsData::city_a;
    for (size_t i = 0; i < cities.size() && i < ClsData::G_LangPlanet_S.size(); ++i)
        cities[i].city_nm = ClsData::G_LangPlanet_S[i];
}

void ObjectMgr::ScreenSet(float wh) {
    if (wh < 1.85f) return;
    float sx = wh < 2.06f ? 0.91f : (wh < 2.12f ? 0.89f : 0.88f);
    for (auto* panel : ScreenFitPanels)
        if (panel) panel->transform().localScale = {sx, 1, 1};
}

void ObjectMgr::LoadSavedState() {
    SaveFiles::FileEnemyInfoTraningLoad();
    SaveFiles::FileEnemyInfoSailLoad();
    SaveFiles::FileRoadInfoLoad();
    SaveFiles::FileSetShipDataLoad();
    // The hangar's first start: weapons, ship parts, boss wins.
    SaveFiles::FileLstWeaponDataLoad();
    SaveFiles::FileLstShipPartsDataLoad();
    SaveFiles::FileBossSuccessLoad();
    // The item upgrades would otherwise be lost at every launch: the file is read over the
    // item defaults here.
    SaveFiles::ReadFileItem();
    SaveFiles::FileADInfoLoad();
    SaveFiles::FilePlayerInfoLoad();
    SaveFiles::FileKillCountLoad();
    SaveFiles::FileCompleteCountLoad();
}

void ObjectMgr::InitPlayerInfo() {
    auto& p = ClsData::PlayerInfo;
    p.Money = 10000;
    p.KillCount = 0;
    p.Dia = 10;
    p.Res1 = 100;
    p.HP_ = p.HPrest_ = 10;
    p.A1_ = p.A2_ = p.A3_ = 1;
    p.Shield_ = p.Srest_ = 0;
    p.Speed_ = 2.2f;
    p.AKind1_ = 1;
    p.AKind2_ = p.AKind3_ = -1;
    p.AFireRate1_ = 0.5f;
    p.AFireRate2_ = p.AFireRate3_ = 1;
    p.MoneyRate = 0;
    p.TraningIdx_ = 1;
    // The ship turns the record into its play values, hull and shield full.
    if (FlowLinks::PlayerInfoSet) FlowLinks::PlayerInfoSet(true);
}

void ObjectMgr::InitRoadInfo() {
    auto& r = ClsData::RoadCurr;
    r.RIdx = 0;
    r.Money = 0;
    r.KillCount = 0;
    r.RMove = 0;
    r.ReCount = 0;
    r.RoadFlag = 0;
    r.GetMoney_ = 10;
    r.Speed_ = 3;
    r.BombCnt_ = 2;
    r.EnemyK_ = 1;
    r.PlayerAutoTarget_ = "N";
    r.IsBos_ = "N";
}

void ObjectMgr::SetEnemyInfoSail(int32_t Level_, int32_t FirstFlag_) {
    const auto& table = ClsData::Enemy_Info_Sail_Default;
    if (Level_ < 0 || Level_ >= static_cast<int32_t>(table.size())) return;
    ClsData::RoadCurr.RIdx = Level_;
    double kills = ClsData::Enemy_Info_Sail.GetCount_;
    ClsData::Enemy_Info_Sail = table[Level_];
    ClsData::Enemy_Info_Sail.GetCount_ = FirstFlag_ == 1 ? 0 : kills;
}

void ObjectMgr::InitEnemyInfoTraning() {
    auto& rows = ClsData::Enemy_Info_Traning;
    rows.assign(5, ClsData::Enemy_Info{});
    for (int32_t i = 0; i < 5; ++i) {
        auto& e = rows[i];
        e.Level_ = i;
        if (i == 0) {
            e.HP_ = 10;
            e.Attack_ = 2;
            e.Getmoney_ = 3;
            e.item01_cnt = 300;
            e.item02_cnt = 20;
        } else {
            const auto& prev = rows[i - 1];
            e.HP_ = ClsComFun::GetValueRate(prev.HP_, 20);
            e.Attack_ = ClsComFun::GetValueRate(prev.Attack_, 20);
            e.Getmoney_ = ClsComFun::GetValueRate(prev.Getmoney_, 20);
            e.item01_cnt = ClsComFun::GetValueRate(300, 10);
            e.item02_cnt = ClsComFun::GetValueRate(20, 10);
        }
        e.Count_ = i == 0 ? 10 : (i == 1 ? 20 : 30);
        e.GetCount_ = 0;
        e.item01 = 1;
        e.item02 = 2;
        e.item03 = 3;
        e.item03_cnt = 0;
        e.Speed_ = 2;
        e.FireRate_ = 7;
        e.ResponTime_ = 2;
        e.ResponCnt_ = 1;
        e.BombCnt_ = 5;
        e.EnemyK_ = 1;
        e.PlayerAutoTarget_ = "N";
        e.IsBos_ = "N";
    }
}

}  // namespace starsail

namespace starsail {

namespace {
void SetTimeScale(engine::Scene& scene, float scale) { scene.time().timeScale = scale; }
}  // namespace

bool ObjectMgr::SpeedTimeScale(int32_t gameSpeed, float& scale) {
    switch (gameSpeed) {
        case 1: scale = 0.5f; return true;
        case 2: scale = 1.0f; return true;
        case 3: scale = 1.5f; return true;
        default: return false;
    }
}

void ObjectMgr::GoToMenuClick2() {
    try {
        BtnDisable();
        for (auto* o : {PanLogo, PanStart, PanMap, PanExch, PanShip, PanRoadInfo, PanTraningInfo,
                        PanBossInfo, PanJoyStick, PanMiniMap, PanPopUpPause, PanPopupMessage,
                        PanWeaponList, PanTraningList, PanEndLessList, PanSetting, PanAD})
            Show(o, false);
        for (auto* o : {PanPlayerInfo, PanPlayerInfo1, BtnPlayStart, BtnPlayTraning, BtnPlayBoss,
                        BtnPlayChannenge, BtnPlayChannenge2, BtnSetting, BtnAD, BtnMap, BtnExch, BtnShip})
            Show(o, true);
        switch (ClsData::G_GameMode) {
            case 1: Show(GOPlanet, true); Show(GOBoss, false); break;
            case 2: case 9: case 99: Show(GOPlanet, false); Show(GOBoss, false); break;
            case 3: case 11: Show(GOPlanet, false); Show(GOBoss, true); break;
            default: break;
        }
        StopRecovery();
        SetTimeScale(scene(), 1);
        gameEndSet();
        ClsData::G_LevelMode = 100;
        Call(FlowLinks::CheckForcedAd);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GoToMenuClick=") + e.what(), true, 1);
    }
}

// A sub-screen of the menu: the menu buttons and the wallet go; pressed while open the screen
// closes (the menu buttons stay hidden), otherwise `extra` runs and the screen opens with its
// screen code. Either way a due forced video is checked.
namespace {
template <class Extra>
void MenuSubScreen(ObjectMgr& om, engine::GameObject* screen, int32_t levelMode, Extra extra) {
    om.BtnDisable();
    Show(om.PanPlayerInfo, false);
    if (screen && screen->activeSelf()) {
        screen->SetActive(false);
    } else {
        extra();
        Show(screen, true);
        ClsData::G_LevelMode = levelMode;
    }
    Call(FlowLinks::CheckForcedAd);
}
void Nothing() {}
}  // namespace

void ObjectMgr::MenuShipClick() {
    MenuSubScreen(*this, PanShip, 200, [this] {
        Show(PanRoadInfo, false);
        Show(PanTraningInfo, false);
        Show(PanBossInfo, false);
        Call(FlowLinks::ShipStatsRefresh);
    });
}

void ObjectMgr::MenuExchClick() { MenuSubScreen(*this, PanExch, 400, Nothing); }
void ObjectMgr::MenuSettingClick() { MenuSubScreen(*this, PanSetting, 500, Nothing); }
void ObjectMgr::MenuAdClick() { MenuSubScreen(*this, PanAD, 600, Nothing); }
void ObjectMgr::MenuMapClick() { MenuSubScreen(*this, PanMap, 300, Nothing); }

void ObjectMgr::OpenWeaponList() {
    Show(PanWeaponList, true);
    ClsData::G_LevelMode = 210;
}

void ObjectMgr::CloseWeaponList() {
    Show(PanWeaponList, false);
    ClsData::G_LevelMode = 200;
}

void ObjectMgr::OpenTraningList() {
    BtnDisable();
    SetText(PanTraningListTitle, "TRRANING");
    Call(FlowLinks::FillTraningRows);
    Show(PanTraningList, true);
    ClsData::G_LevelMode = 810;
}

void ObjectMgr::CloseTraningList() {
    Show(PanTraningList, false);
    ClsData::G_LevelMode = 100;
}

void ObjectMgr::OpenBossList() {
    BtnDisable();
    SetText(PanTraningListTitle, "BOSS");
    Call(FlowLinks::FillBossRows);
    Show(PanTraningList, true);
}

void ObjectMgr::OpenEndLessList() {
    BtnDisable();
    Show(PanEndLessList, true);
}

void ObjectMgr::SactorPrev() {
    if (ClsData::G_SactorShow > 1) --ClsData::G_SactorShow;
}

void ObjectMgr::SactorNext() {
    if (ClsData::G_SactorShow < ClsData::G_SactorMax) ++ClsData::G_SactorShow;
}

void ObjectMgr::gameEndSet() {
    ClsData::G_IsPlay = false;
    Call(FlowLinks::PlayEnd);
    switch (ClsData::G_GameMode) {
        case 1: Call(FlowLinks::SailEnd); break;
        case 2: Call(FlowLinks::TraningEnd); break;
        case 3: Call(FlowLinks::BossEnd); break;
        case 9: Call(FlowLinks::EndLessEnd); break;
        case 99: Call(FlowLinks::EndLess2End); break;
        default: break;
    }
    // A mode's result is kept at once, not only at quit.
    SaveFiles::SaveProgress();
}

void ObjectMgr::gameOverScreenSet() {
    ClsData::G_IsPlay = false;
    if (ClsData::G_GameMode == 1) roadLost_ = true;
    SetText(PanPopUpPauseTitle, "FAIL");
    Show(PanPopUpBtnRestart, true);
    Show(PanPopUpBtnResume, false);
    Show(PanPopUpPause, true);
    Call(FlowLinks::PlayEnd);
    switch (ClsData::G_GameMode) {
        case 1: Call(FlowLinks::SailEnd); break;
        case 2: Call(FlowLinks::TraningEnd); break;
        case 3: case 11: Call(FlowLinks::BossEnd); break;
        case 9: Call(FlowLinks::EndLessEnd); break;
        case 99: Call(FlowLinks::EndLess2End); break;
        default: break;
    }
    // The pause and speed buttons would let a lost game be "resumed".
    Show(BtnPlayPause, false);
    Show(BtnSpeedUp, false);
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
    SaveFiles::SaveProgress();
}

void ObjectMgr::PauseTheGame() {
    SetTimeScale(scene(), 0);
    SetText(PanPopUpPauseTitle, "PAUSE");
    Show(PanPopUpBtnRestart, false);
    Show(PanPopUpBtnResume, true);
    Show(BtnPlayPause, false);
    Show(BtnSpeedUp, false);
    Show(PanPopUpPause, true);
    SaveFiles::FileSetShipDataSave();
    SaveFiles::FileEnemyInfoSailSave();
}

void ObjectMgr::PauseStartTheGame() {
    float scale = 0;
    if (SpeedTimeScale(ClsData::SoundSetting.GameSpeed, scale)) SetTimeScale(scene(), scale);
    Show(PanPopUpPause, false);
    Show(BtnPlayPause, true);
    Show(BtnSpeedUp, true);
}

void ObjectMgr::SpeedUP() {
    const int32_t speed = ClsData::SoundSetting.GameSpeed;
    const int32_t next = speed == 1 ? 2 : (speed == 2 ? 3 : 1);
    if (FlowLinks::SelectSpeedSwitch && FlowLinks::SelectSpeedSwitch(next)) return;
    switch (next) {
        case 2: SpeedUP2(); break;
        case 3: SpeedUP3(); break;
        default: SpeedUP1(); break;
    }
}

namespace {
void ApplySpeed(ObjectMgr& om, int32_t speed, float fill) {
    ClsData::SoundSetting.GameSpeed = speed;
    float scale = 1;
    ObjectMgr::SpeedTimeScale(speed, scale);
    // In the menu the clock stays at 1; the speed takes effect when play starts.
    if (ClsData::G_IsPlay && !(om.PanPopUpPause && om.PanPopUpPause->activeSelf()))
        om.scene().time().timeScale = scale;
    SetText(om.SpeedUpTxt, std::to_string(speed));
    SetFill(om.SpeedUpIcon, fill);
    if (ClsData::G_SettingSaveFlag) SaveFiles::FileSoundSettingSave();
}
}  // namespace

void ObjectMgr::SpeedUP1() { ApplySpeed(*this, 1, 0.5f); }
void ObjectMgr::SpeedUP2() { ApplySpeed(*this, 2, 0.75f); }
void ObjectMgr::SpeedUP3() { ApplySpeed(*this, 3, 1.0f); }

void ObjectMgr::StartRecovery() {
    if (ClsData::G_RecoveryStartFlag) return;
    ClsData::G_RecoveryStartFlag = true;
    StartCoroutine("RecoveryRoutine", RecoveryRoutine());
}

void ObjectMgr::StopRecovery() {
    ClsData::G_RecoveryStartFlag = false;
    StopCoroutine("RecoveryRoutine");
}

engine::Routine ObjectMgr::RecoveryRoutine() {
    co_await engine::WaitForSeconds(kRecoveryTime);
    for (;;) {
        auto& p = ClsData::PlayerInfo;
        const float rate = p.Recovery / 100.0f;
        const double r = std::nearbyint(p.HP_ * static_cast<double>(rate));
        p.HPrest_ = std::min(p.HP_, p.HPrest_ + r);
        if (r > 1) Call(FlowLinks::ShowRepair, r);
        co_await engine::WaitForSeconds(kRecoveryTime);
    }
}

void ObjectMgr::ShipInfoShow() {
    auto& ship = ClsData::ShipCurrInfo;
    if (ship.Score_ <= ship.GetScore_) {
        SetFill(ImgShipExpBar, 1);
        Call(FlowLinks::SetShipLevel, ship.Level_ + 1);
        ship.GetScore_ = 0;
        SetFill(ImgShipExpBar, 0);
        SaveFiles::FileSetShipDataSave();
    } else {
        SetFill(ImgShipExpBar, static_cast<float>(ship.GetScore_ / ship.Score_));
    }
    SetText(TxtShipLevel, std::to_string(ship.Level_));
    SetText(TxtShipExp, Num(ship.GetScore_) + "/" + Num(ship.Score_));
}

void ObjectMgr::GetJoyPosValue() {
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
void PlaceAtCorner(engine::GameObject* obj, engine::GameObject* corner, float dx, float dy) {
    if (!obj || !corner) return;
    auto* rt = obj->GetComponent<engine::RectTransform>();
    auto* crt = corner->GetComponent<engine::RectTransform>();
    if (!rt || !crt) return;
    rt->SetAnchor(crt->anchorMin);
    rt->SetAnchoredPosition(crt->anchoredPosition() + engine::Vector2{dx, dy});
}
}  // namespace

void ObjectMgr::SetJoysticPosition() {
    if (ClsData::PlaySetting.JoyPos == 1) {
        PlaceAtCorner(PanMiniMap, tfBL, MRx, MRy);
        PlaceAtCorner(PanJoyStick, tfBR, JRx - 20, JRy + 20);
    } else {
        PlaceAtCorner(PanMiniMap, tfBR, MLx, MLy);
        PlaceAtCorner(PanJoyStick, tfBL, JLx + 20, JLy + 20);
    }
}

void ObjectMgr::ShowAttactInfo(int32_t idx_) {
    const auto& p = ClsData::PlayerInfo;
    std::string msg;
    switch (idx_) {
        case 0:
            SetText(LblPlayerMsg, "");
            SetText(LblRoadMsg, "");
            return;
        case 1: msg = "Attack A1=" + Num(p.A1_) + " A2=" + Num(p.A2_) + " A3=" + Num(p.A3_); break;
        case 2:
            msg = "AttackSpeed A1= " + Num(p.AFireRate1_) + " A2= " + Num(p.AFireRate2_) +
                  " A3= " + Num(p.AFireRate3_);
            break;
        case 3: msg = "HP=" + Num(p.HP_) + " HPRest=" + Num(p.HPrest_); break;
        case 4: msg = " Shipsheild= " + Num(p.Shield_) + " Rest = " + Num(p.Srest_); break;
        case 5: msg = " ShipSpeed= " + Num(p.Speed_); break;
        case 6: msg = "MoneyRate= " + Num(p.MoneyRate); break;
        case 7: msg = "HP Recovery= " + Num(p.Recovery); break;
        default: break;
    }
    SetText(LblPlayerMsg, msg);
    const auto& r = ClsData::RoadCurr;
    std::string road;
    if (ClsData::G_GameMode != 2) {
        road = "idx=" + std::to_string(r.RIdx) + "Attack=" +
               (FlowLinks::SailAttackText ? FlowLinks::SailAttackText() : std::string()) +
               " HP=" + (FlowLinks::SailHPText ? FlowLinks::SailHPText() : std::string()) +
               " Speed_=" + Num(r.Speed_) + " ID=" + ClsData::G_UserID.value_or(std::string());
    } else {
        road = msg;
        for (const auto& e : ClsData::Enemy_Info_Traning)
            if (e.Level_ == ClsData::TraningInfo.TraningIdx_) {
                road = "Idx=" + std::to_string(e.Level_) + "Attack=" + Num(e.Attack_) + " HP=" +
                       Num(e.HP_) + " Speed_=" + Num(r.Speed_);
                break;
            }
    }
    SetText(LblRoadMsg, road);
}

void ObjectMgr::PopupMessageRun(const std::string& Msg_, float DTime_) {
    SetText(PanPopupMessageTxt, Msg_);
    // In the menus the message holds every touch; in play the joystick must keep steering.
    if (PanPopupMessage)
        if (auto* cover = PanPopupMessage->GetComponent<engine::Image>()) cover->raycastTarget = !ClsData::G_IsPlay;
    SetPanPopupMessage(1);
    CancelInvoke("PopupMessageCloseClick");
    Invoke("PopupMessageCloseClick", DTime_, [this] { PopupMessageCloseClick(); });
}

void ObjectMgr::PopupMessageCloseClick() { SetPanPopupMessage(0); }

void ObjectMgr::SetPanPopupMessage(int32_t Flag_) { Show(PanPopupMessage, Flag_ == 1); }

void ObjectMgr::SetPanPopUpPause(int32_t Flag_) { Show(PanPopUpPause, Flag_ == 1); }

void ObjectMgr::PanPopupGameEndStart() { Show(PanPopupGameEnd, true); }

void ObjectMgr::PanPopupGameCompleteShow() {
    LogMgr::ShowLog("ObjectMgr::PanPopupGameCompleteShow 1", false, 3);
    Show(PanPopupGameComplete, true);
    LogMgr::ShowLog("ObjectMgr::PanPopupGameCompleteShow 2", false, 3);
}

void ObjectMgr::GoToVersionUP1() { Show(PanPopupVersionUP1, true); }
void ObjectMgr::GoToVersionUP2() { Show(PanPopupVersionUP2, true); }

void ObjectMgr::RunVersionUP() {
    Show(PanPopupVersionUP1, false);
    Show(PanPopupVersionUP2, false);
    Call(FlowLinks::OpenStorePage);
}

void ObjectMgr::CancelVersionUP() {
    Show(PanPopupVersionUP1, false);
    Show(PanPopupVersionUP2, false);
}

void ObjectMgr::SetPanPopupNextWave(int32_t Flag_) {
    Show(PanPopupNextWave, Flag_ == 1);
    // A training level cleared is a result to keep.
    if (Flag_ == 1) SaveFiles::SaveProgress();
}

// ---- The sail voyage ----

void ObjectMgr::PlayerSailStart() {
    Call(FlowLinks::CheckForcedAd);
    Show(GOPlanet, true);
    SetPanPopupSailStart(0);
    auto& r = ClsData::RoadCurr;
    if (r.RoadFlag == 0) {
        if (const auto* road = CurrentRoad()) {
            const auto& cities = ClsData::city_a;
            const auto n = static_cast<int32_t>(cities.size());
            if (road->city_1 >= 0 && road->city_1 < n) {
                r.SPosX = static_cast<float>(cities[road->city_1].x);
                r.SPosY = static_cast<float>(cities[road->city_1].y);
            }
            if (road->city_2 >= 0 && road->city_2 < n) {
                r.EPosX = static_cast<float>(cities[road->city_2].x);
                r.EPosY = static_cast<float>(cities[road->city_2].y);
            }
        }
        r.RoadFlag = 1;
        r.CPosX = r.SPosX;
        r.CPosY = r.SPosY;
    }
    auto& p = ClsData::PlayerInfo;
    // The lost ship's hull is refilled when it goes down, so the loss is also remembered.
    if (p.HPrest_ <= 0 || roadLost_) {
        roadLost_ = false;
        p.HPrest_ = p.HP_;
        r.KillCount = 0;
        r.Money = 0;
        ++r.ReCount;
        r.CPosX = r.SPosX;
        r.CPosY = r.SPosY;
    }
    ClsData::G_GameMode = 1;
    RoadInfoTextSet();
    BtnDisable();
    for (auto* o : {BtnPlayPause, BtnSpeedUp, PanJoyStick, PanRoadInfo, BtnShip, PanPlayerInfo,
                    PanPlayerInfo1, PanPlayerInfo2, PanMiniMap, GOPlanet})
        Show(o, true);
    for (auto* o : {PanTraningInfo, PanBossInfo, GOBoss}) Show(o, false);
    SetSactorTitle();
    ClsData::G_IsPlay = true;
    SetEnemyInfoSail(r.RIdx, 0);
    p.GetExp = GetExpSail();
    Call(FlowLinks::PlayStart);
    Call(FlowLinks::CreateEnemyWaveSail);
    float scale = 1;
    if (SpeedTimeScale(ClsData::SoundSetting.GameSpeed, scale)) SetTimeScale(scene(), scale);
    ClsData::G_LevelMode = 700;
}

namespace {
void FillMission(ObjectMgr& om) {
    const auto* road = CurrentRoad();
    const std::string from = road ? CityName(road->city_1) : std::string();
    const std::string to = road ? CityName(road->city_2) : std::string();
    SetText(om.PanPopupSailStartTitle, from + " - " + to);
    SetText(om.PanPopupSailStartM[0], "1. " + ReplaceAll(LangText(29), "###", to));
    SetText(om.PanPopupSailStartM[1],
            "2. " + ReplaceAll(LangText(30), "###", Num(ClsData::Enemy_Info_Sail.Count_)));
    SetText(om.PanPopupSailStartM[2],
            ClsData::RoadCurr.IsBos_ == std::optional<std::string>("Y") ? "3. " + LangText(33)
                                                                        : std::string());
}
}  // namespace

namespace {
// The mission's cover holds every touch in the menu; shown during play it lets them through to
// the joystick.
void MissionCover(ObjectMgr& om, bool holdsTouches) {
    if (!om.PanPopupSailStart) return;
    if (auto* cover = om.PanPopupSailStart->GetComponent<engine::Image>())
        cover->raycastTarget = holdsTouches;
}
}  // namespace

void ObjectMgr::SetPanPopupSailStart(int32_t Flag_) {
    // A mission still shown from play must not close the one the sail button opens now.
    CancelInvoke("SailMissionDisShow");
    MissionCover(*this, true);
    if (Flag_ == 1) FillMission(*this);
    Show(BtnPanPopupSailStart, true);
    Show(PanPopupSailStart, Flag_ == 1);
}

void ObjectMgr::SailMissionShow() {
    MissionCover(*this, !ClsData::G_IsPlay);
    FillMission(*this);
    Show(BtnPanPopupSailStart, false);
    Show(PanPopupSailStart, true);
    // Shown again before it went: two seconds from the latest tap.
    CancelInvoke("SailMissionDisShow");
    Invoke("SailMissionDisShow", kMissionShowTime, [this] { SailMissionDisShow(); });
}

void ObjectMgr::SailMissionDisShow() {
    Show(BtnPanPopupSailStart, true);
    Show(PanPopupSailStart, false);
}

int32_t ObjectMgr::GetExpSail() const {
    const int32_t i = ClsData::RoadCurr.RIdx;
    if (i < 15) return 5 + std::max(i, 0) / 3;
    if (i < 30) return 10 + (i - 15) / 5;
    if (i < 90) return 13 + (i - 30) / 10;
    return 19;
}

double ObjectMgr::GetEnemyGetMoney() const {
    if (ClsData::G_GameMode != 2) return ClsData::Enemy_Info_Sail.Getmoney_;
    for (const auto& e : ClsData::Enemy_Info_Traning)
        if (e.Level_ == ClsData::TraningInfo.TraningIdx_) return e.Getmoney_;
    return 10;
}

float ObjectMgr::GetEnemySpeed() const {
    if (ClsData::G_GameMode != 2) return ClsData::Enemy_Info_Sail.Speed_;
    for (const auto& e : ClsData::Enemy_Info_Traning)
        if (e.Level_ == ClsData::TraningInfo.TraningIdx_) return e.Speed_;
    return 3;
}

void ObjectMgr::RoadInfoTextSet() {
    const auto& r = ClsData::RoadCurr;
    const bool last = r.RIdx == static_cast<int32_t>(ClsData::road_a.size()) - 1;
    SetText(LblCompleteCount, ClsData::G_IsGameCompletedCount > 0 &&
                                      ClsData::PlaySetting.IsGameCompleted && last
                                  ? std::to_string(ClsData::G_IsGameCompletedCount)
                                  : std::string());
    SetText(LblP1Pos, Num(r.SPosX) + " , " + Num(r.SPosY));
    SetText(LblP2Pos, Num(r.EPosX) + " , " + Num(r.EPosY));
}

void ObjectMgr::SetSactorTitle() {
    int32_t kind = 0;
    if (const auto* road = CurrentRoad())
        if (road->city_1 >= 0 && road->city_1 < static_cast<int32_t>(ClsData::city_a.size()))
            kind = ClsData::city_a[road->city_1].PlanetKind;
    SetText(TxtSatcortitle,
            "SACTOR " + std::to_string(ClsData::G_SactorCurr) + "-" + std::to_string(kind));
}

void ObjectMgr::PlanetArrivedSet(int32_t ShowMsgFlag_, int32_t NextSactorFlag_) {
    PlanetArrivedSet3();
    if (ShowMsgFlag_ == 1) {
        SetPanPopupNextSail(1, NextSactorFlag_);
        // The pop-up has paid the arrival's rewards.
        SaveFiles::SaveProgress();
    }
}

void ObjectMgr::PlanetArrivedSet2() { PopupMessageRun(LangText(22), kNotDoneMessageTime); }

void ObjectMgr::PlanetArrivedSet3() {
    ClsData::G_IsPlay = false;
    Show(BtnPlayStart, true);
    Call(FlowLinks::PlayEnd);
    Call(FlowLinks::SailEnd);
    SaveFiles::FileSetShipDataSave();
    RoadCurrInfoSet();
    SetEnemyInfoSail(ClsData::RoadCurr.RIdx, 1);
    SaveFiles::FileEnemyInfoSailSave();
    Call(FlowLinks::PlayerInfoSet, true);
    // The road's end: the next road, the pay and the kills are kept at once, so that a run cut
    // short loses no completed road.
    SaveFiles::SaveProgress();
}

void ObjectMgr::RoadCurrInfoSet() {
    auto& r = ClsData::RoadCurr;
    const auto last = static_cast<int32_t>(ClsData::road_a.size()) - 1;
    const int32_t next = std::min(r.RIdx + 1, std::max(last, 0));
    InitRoadInfo();
    r.RIdx = next;
}

void ObjectMgr::SetPanPopupNextSail(int32_t Flag_, int32_t NextSactorFlag_) {
    if (Flag_ == 1) {
        if (NextSactorFlag_ == 1) {
            SetText(PanPopupNextWaveTitle,
                    "SACTOR COMPLETED - " + std::to_string(ClsData::G_SactorCurr));
            SetText(PanPopupNextWaveMsg, "Click Next Sactor");
        } else {
            SetText(PanPopupNextWaveTitle, "SAIL COMPLETED");
            SetText(PanPopupNextWaveMsg, "Click Next Sail");
        }
        SetPoPupNextSub(ClsData::Enemy_Info_Sail);
        Call(FlowLinks::SetPlanetSactor, ClsData::G_SactorCurr);
    }
    Show(PanPopupNextWave, Flag_ == 1);
}

void ObjectMgr::SetPoPupNextSub(const ClsData::Enemy_Info& EInfo_) {
    const auto mode = ClsData::G_GameMode;
    if (mode == 1 || mode == 11) {
        auto& ship = ClsData::ShipCurrInfo;
        const auto idx = ClsData::RoadCurr.RIdx;
        const double e = idx >= 0 && idx < static_cast<int32_t>(ClsData::Boss_SailInfo.size())
                             ? ClsData::Boss_SailInfo[idx].Exp_
                             : 0;
        const double d = ship.Score_ - ship.GetScore_;
        if (e < d) {
            ship.GetScore_ += e;
            SetFill(ImgShipExpBar, ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
        } else {
            SetFill(ImgShipExpBar, 1);
            Call(FlowLinks::SetShipLevel, ship.Level_ + 1);
            ship.GetScore_ = e - d;
            SetFill(ImgShipExpBar, ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
            SaveFiles::FileSetShipDataSave();
            SetText(TxtShipLevel, std::to_string(ship.Level_));
        }
        SetText(TxtShipExp, Num(ship.GetScore_) + "/" + Num(ship.Score_));
    }
    const std::pair<int32_t, double> rewards[3] = {{EInfo_.item01, EInfo_.item01_cnt},
                                                   {EInfo_.item02, EInfo_.item02_cnt},
                                                   {EInfo_.item03, EInfo_.item03_cnt}};
    for (int i = 0; i < 3; ++i) {
        const auto [kind, amount] = rewards[i];
        if (kind > 0) {
            RewordTraning(kind, amount);
            Show(PanPopupNextWaveImg[i], true);
            Call(FlowLinks::SetRewardIcon, PanPopupNextWaveImg[i], kind);
            SetText(PanPopupNextWaveTxt[i], ClsComFun::DoubleDisplay(amount));
        } else {
            Show(PanPopupNextWaveImg[i], false);
            SetText(PanPopupNextWaveTxt[i], "");
        }
    }
}

void ObjectMgr::RewordTraning(int32_t RKind_, double RReword_) {
    auto& p = ClsData::PlayerInfo;
    switch (RKind_) {
        case 1: p.Money += RReword_; break;
        case 2: p.Res1 += RReword_; break;
        case 3: p.Dia += RReword_; break;
        default: break;
    }
}

}  // namespace starsail
