#include "flow/ObjectMgr.h"

#include <exception>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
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
        Show(GOPlanet, false);
        Show(PanMap, false);
        Show(GOBoss, false);
        ClsData::PlaySetting.FirstGame = false;
        SaveFiles::FilePlaySettingSave();
        SaveFiles::FileSetEndLessLoad();
        SaveFiles::FileSetEndLess2Load();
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
                        BtnPlayChannenge2, BtnSetting, BtnAD, BtnMap, BtnExch, BtnShip})
            Show(o, true);
        switch (ClsData::G_GameMode) {
            case 1: Show(GOPlanet, true); Show(GOBoss, false); break;
            case 2: case 9: case 99: Show(GOPlanet, false); Show(GOBoss, false); break;
            case 3: case 11: Show(GOPlanet, false); Show(GOBoss, true); break;
            default: break;
        }
        scene().time().timeScale = 1;
        ClsData::G_LevelMode = 100;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ObjectMgr::GoToMenuClick=") + e.what(), true, 1);
    }
}

void ObjectMgr::BtnDisable() {
    for (auto* o : {BtnPlayStart, BtnPlayTraning, BtnPlayBoss, BtnPlayChannenge2, BtnPlayPause,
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
