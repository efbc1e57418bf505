// The sail voyage's side of the flow: starting and restarting a road, its mission pop-up and
// titles, the road's enemy level and experience per kill, and the bookkeeping at arrival. It is
// the same class as the screen flow in ObjectMgr.cpp; it has a file of its own so that the
// voyage reads as one piece, apart from the screens it passes through.
#include "flow/ObjectMgr.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "enemies/ClsPlanetMgr.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/SceneWrites.h"
#include "player/Player.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {

using flow::Num;
using flow::SetFill;
using flow::SetText;
using flow::Show;

namespace {
// An index past the table and an entry with no text both give an empty string, so callers can
// append the result without a check.
std::string LangText(size_t idx) {
    const auto& texts = ClsData::G_Lang_S;
    return idx < texts.size() && texts[idx] ? *texts[idx] : std::string();
}

std::string CityName(int32_t city) {
    const auto& cities = ClsData::city_a;
    if (city < 0 || city >= static_cast<int32_t>(cities.size())) return {};
    return cities[city].city_nm.value_or(std::string());
}

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not replaced again. The pattern must not be empty: an empty one matches at every position and
// the loop would not end. The callers here pass "###".
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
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

// Serves the first start of a road, a resume and a restart after a loss. RoadFlag tells a new road
// from a resumed one, and the hull or roadLost_ tells a loss. Only when these are settled are the
// mode, the panels, the enemy level and the experience per kill set, and only then are the ship
// and the waves started.
void ObjectMgr::PlayerSailStart() {
    if (auto* ads = ClsADMgr::Get()) ads->ADCheck();
    Show(screens.GOPlanet, true);
    // Flag 0 closes the mission pop-up, cancels its pending timer and leaves the button that opens
    // it on screen.
    SetPanPopupSailStart(0);
    auto& r = ClsData::RoadCurr;
    // RoadFlag 0 means the road has not begun: its end points are copied from the star table and
    // the ship is put at the first. Once the flag is 1 this block is skipped, so a resumed sail
    // goes on from the stored position. When a road or star index is outside its table, the end
    // point concerned keeps its former values.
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
    for (auto* o : {buttons.BtnPlayPause, buttons.BtnSpeedUp, hud.PanJoyStick, hud.PanRoadInfo,
                    buttons.BtnShip, hud.PanPlayerInfo, hud.PanPlayerInfo1, hud.PanPlayerInfo2,
                    hud.PanMiniMap, screens.GOPlanet})
        Show(o, true);
    for (auto* o : {hud.PanTraningInfo, hud.PanBossInfo, hud.PanChallengeBest, screens.GOBoss})
        Show(o, false);
    SetSactorTitle();
    // SailMissionShow reads this flag to decide whether the mission's cover lets touches through.
    ClsData::G_IsPlay = true;
    // Loads the road's enemy row afresh but keeps the kills counted so far, since the second
    // argument is 0. A resumed sail therefore does not lose its count.
    SetEnemyInfoSail(r.RIdx, 0);
    p.GetExp = GetExpSail();
    if (auto* ship = Player::Get()) ship->PlayStart();
    if (auto* waves = WaveNew::Get()) waves->PlaySailStart();
    // The engine's time scale is written only when SpeedTimeScale accepts the stored game speed;
    // otherwise the running scale stays as it is.
    float scale = 1;
    if (SpeedTimeScale(ClsData::SoundSetting.GameSpeed, scale)) scene().time().timeScale = scale;
    ClsData::G_LevelMode = 700;
}

namespace {
// Writes the title and the three mission lines. Without a valid road both names are empty and the
// title is just the dash. The third line has text only when IsBos_ is exactly "Y", so an unset
// value counts as no boss.
void FillMission(ObjectMgr& om) {
    const auto* road = CurrentRoad();
    const std::string from = road ? CityName(road->city_1) : std::string();
    const std::string to = road ? CityName(road->city_2) : std::string();
    SetText(om.popups.PanPopupSailStartTitle, from + " - " + to);
    SetText(om.popups.PanPopupSailStartM[0], "1. " + ReplaceAll(LangText(29), "###", to));
    SetText(om.popups.PanPopupSailStartM[1],
            "2. " + ReplaceAll(LangText(30), "###", Num(ClsData::Enemy_Info_Sail.Count_)));
    SetText(om.popups.PanPopupSailStartM[2],
            ClsData::RoadCurr.IsBos_ == std::optional<std::string>("Y") ? "3. " + LangText(33)
                                                                        : std::string());
}

// The mission's cover holds every touch in the menu; shown during play it lets them through to
// the joystick.
void MissionCover(ObjectMgr& om, bool holdsTouches) {
    if (auto* cover = om.popups.PanPopupSailStartCover) cover->raycastTarget = holdsTouches;
}
}  // namespace

// Refreshes the texts alone, whether or not the pop-up is on screen. It gives code outside this
// file a way to the file-local FillMission.
void ObjectMgr::FillMissionTexts() {
    FillMission(*this);
}

// The menu's way to open (1) or close (any other value) the mission pop-up. The texts are filled
// only on opening, and the button stays visible in both cases.
void ObjectMgr::SetPanPopupSailStart(int32_t Flag_) {
    // A mission still shown from play must not close the one the sail button opens now.
    CancelInvoke("SailMissionDisShow");
    MissionCover(*this, true);
    if (Flag_ == 1) FillMission(*this);
    Show(popups.BtnPanPopupSailStart, true);
    Show(popups.PanPopupSailStart, Flag_ == 1);
}

// Shows the mission for a short time. The button is hidden meanwhile, and SailMissionDisShow
// brings it back when the timer fires. Outside play the cover still holds touches, as in the menu.
void ObjectMgr::SailMissionShow() {
    MissionCover(*this, !ClsData::G_IsPlay);
    FillMission(*this);
    Show(popups.BtnPanPopupSailStart, false);
    Show(popups.PanPopupSailStart, true);
    // Shown again before it went: two seconds from the latest tap.
    CancelInvoke("SailMissionDisShow");
    Invoke("SailMissionDisShow", kMissionShowTime, [this] { SailMissionDisShow(); });
}

void ObjectMgr::SailMissionDisShow() {
    Show(popups.BtnPanPopupSailStart, true);
    Show(popups.PanPopupSailStart, false);
}

// Experience per kill rises with the road index in steps that get longer: one more every 3 roads
// below 15, every 5 below 30 and every 10 below 90, then a flat 19. The integer divisions make the
// bands join: index 14 gives 5 + 14/3 = 9 and 15 gives 10; 29 gives 12 and 30 gives 13; 89 gives
// 18 and 90 gives 19. A negative index counts as 0 and gives 5.
int32_t ObjectMgr::GetExpSail() const {
    const int32_t i = ClsData::RoadCurr.RIdx;
    if (i < 15) return 5 + std::max(i, 0) / 3;
    if (i < 30) return 10 + (i - 15) / 5;
    if (i < 90) return 13 + (i - 30) / 10;
    return 19;
}

// Game mode 2 looks up the training row whose level equals the current training index, and every
// other mode uses the sail row. The 10 is returned only when no training row matches.
double ObjectMgr::GetEnemyGetMoney() const {
    if (ClsData::G_GameMode != 2) return ClsData::Enemy_Info_Sail.Getmoney_;
    for (const auto& e : ClsData::Enemy_Info_Traning)
        if (e.Level_ == ClsData::TraningInfo.TraningIdx_) return e.Getmoney_;
    return 10;
}

// Chooses its row in the same way as GetEnemyGetMoney, so the pay and the speed of an enemy come
// from the same level. The fallback here is 3.
float ObjectMgr::GetEnemySpeed() const {
    if (ClsData::G_GameMode != 2) return ClsData::Enemy_Info_Sail.Speed_;
    for (const auto& e : ClsData::Enemy_Info_Traning)
        if (e.Level_ == ClsData::TraningInfo.TraningIdx_) return e.Speed_;
    return 3;
}

void ObjectMgr::RoadInfoTextSet() {
    const auto& r = ClsData::RoadCurr;
    // The completion count is shown only on the last road of the table, and only when the game is
    // marked completed with a count above zero. In all other cases the label is emptied, so an old
    // count does not stay on screen.
    const bool last = r.RIdx == static_cast<int32_t>(ClsData::road_a.size()) - 1;
    SetText(hud.LblCompleteCount,
            ClsData::G_IsGameCompletedCount > 0 && ClsData::PlaySetting.IsGameCompleted && last
                ? std::to_string(ClsData::G_IsGameCompletedCount)
                : std::string());
    SetText(hud.LblP1Pos, Num(r.SPosX) + " , " + Num(r.SPosY));
    SetText(hud.LblP2Pos, Num(r.EPosX) + " , " + Num(r.EPosY));
}

// The second number is the PlanetKind of the road's first star, not the road's index: sector 2
// with a first star of kind 3 reads "SACTOR 2-3". It stays 0 when the road or the star is outside
// its table.
void ObjectMgr::SetSactorTitle() {
    int32_t kind = 0;
    if (const auto* road = CurrentRoad())
        if (road->city_1 >= 0 && road->city_1 < static_cast<int32_t>(ClsData::city_a.size()))
            kind = ClsData::city_a[road->city_1].PlanetKind;
    SetText(hud.TxtSatcortitle,
            "SACTOR " + std::to_string(ClsData::G_SactorCurr) + "-" + std::to_string(kind));
}

// The sail is closed and saved first, and the pop-up comes second. With a ShowMsgFlag_ other than
// 1 the pop-up is not opened, so its rewards are not paid.
void ObjectMgr::PlanetArrivedSet(int32_t ShowMsgFlag_, int32_t NextSactorFlag_) {
    PlanetArrivedSet3();
    if (ShowMsgFlag_ == 1) {
        SetPanPopupNextSail(1, NextSactorFlag_);
        // The pop-up has paid the arrival's rewards.
        SaveFiles::SaveProgress();
    }
}

// Only shows a message; the road, the kills and the play flag are left alone.
void ObjectMgr::PlanetArrivedSet2() {
    PopupMessageRun(LangText(22), kNotDoneMessageTime);
}

// The order matters. Play stops first, then the ship and the waves end their run, and only then
// does the road record move on. The enemy row is loaded after that, because it is chosen by the
// new RIdx.
void ObjectMgr::PlanetArrivedSet3() {
    ClsData::G_IsPlay = false;
    Show(buttons.BtnPlayStart, true);
    if (auto* ship = Player::Get()) ship->PlayEnd();
    if (auto* waves = WaveNew::Get()) waves->PlaySailEnd();
    SaveFiles::FileSetShipDataSave();
    RoadCurrInfoSet();
    // The 1 sets the kill count to zero, as the next road starts its own count.
    SetEnemyInfoSail(ClsData::RoadCurr.RIdx, 1);
    SaveFiles::FileEnemyInfoSailSave();
    if (auto* ship = Player::Get()) ship->PlayerInfoSet(true);
    // The road's end: the next road, the pay and the kills are kept at once, so that a run cut
    // short loses no completed road.
    SaveFiles::SaveProgress();
}

void ObjectMgr::RoadCurrInfoSet() {
    auto& r = ClsData::RoadCurr;
    const auto last = static_cast<int32_t>(ClsData::road_a.size()) - 1;
    // The next index is worked out before InitRoadInfo, which sets RIdx to 0. It stops at the last
    // road: in a table of 100, 98 leads to 99 and 99 stays 99, so the last road is flown again.
    // With an empty table the inner max keeps the bound at 0 rather than -1.
    const int32_t next = std::min(r.RIdx + 1, std::max(last, 0));
    InitRoadInfo();
    r.RIdx = next;
}

// Opening is more than display: SetPoPupNextSub pays the rewards, so each call with Flag_ 1 pays
// again. Any other flag only hides the pop-up.
void ObjectMgr::SetPanPopupNextSail(int32_t Flag_, int32_t NextSactorFlag_) {
    if (Flag_ == 1) {
        if (NextSactorFlag_ == 1) {
            SetText(popups.PanPopupNextWaveTitle,
                    "SACTOR COMPLETED - " + std::to_string(ClsData::G_SactorCurr));
            SetText(popups.PanPopupNextWaveMsg, "Click Next Sactor");
        } else {
            SetText(popups.PanPopupNextWaveTitle, "SAIL COMPLETED");
            SetText(popups.PanPopupNextWaveMsg, "Click Next Sail");
        }
        SetPoPupNextSub(ClsData::Enemy_Info_Sail);
        if (auto* planets = ClsPlanetMgr::Get()) planets->SetPlanet(ClsData::G_SactorCurr);
    }
    Show(popups.PanPopupNextWave, Flag_ == 1);
}

// Pays what the pop-up shows. Ship experience is added in modes 1 and 11 only, while the three
// item rewards are paid in every mode.
void ObjectMgr::SetPoPupNextSub(const ClsData::Enemy_Info& EInfo_) {
    const auto mode = ClsData::G_GameMode;
    if (mode == 1 || mode == 11) {
        auto& ship = ClsData::ShipCurrInfo;
        const auto idx = ClsData::RoadCurr.RIdx;
        const double e = idx >= 0 && idx < static_cast<int32_t>(ClsData::Boss_SailInfo.size())
                             ? ClsData::Boss_SailInfo[idx].Exp_
                             : 0;
        // d is what the ship still needs for its next level. With Score_ 100 and GetScore_ 80, d
        // is 20: an e of 15 gives 95 and a bar of 0.95, while an e of 30 raises the level and
        // carries 10 over. An e equal to d also raises the level, with 0 carried over. One call
        // raises the level by one at most.
        const double d = ship.Score_ - ship.GetScore_;
        if (e < d) {
            ship.GetScore_ += e;
            SetFill(hud.ImgShipExpBar,
                    ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
        } else {
            SetFill(hud.ImgShipExpBar, 1);
            ClsShipMgr::SetShipData(ship.Level_ + 1, true);
            // d was taken before SetShipData, so the carry-over is measured against the old
            // level's need. ship is a reference to the shared record, so the Score_ and Level_
            // read below are the ones that stand after that call.
            ship.GetScore_ = e - d;
            SetFill(hud.ImgShipExpBar,
                    ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
            SaveFiles::FileSetShipDataSave();
            SetText(hud.TxtShipLevel, std::to_string(ship.Level_));
        }
        SetText(hud.TxtShipExp, Num(ship.GetScore_) + "/" + Num(ship.Score_));
    }
    const std::pair<int32_t, double> rewards[3] = {{EInfo_.item01, EInfo_.item01_cnt},
                                                   {EInfo_.item02, EInfo_.item02_cnt},
                                                   {EInfo_.item03, EInfo_.item03_cnt}};
    for (int i = 0; i < 3; ++i) {
        const auto [kind, amount] = rewards[i];
        // A kind of 0 or less marks an empty slot. Its picture is hidden and its text cleared, so
        // that nothing from an earlier pop-up remains.
        if (kind > 0) {
            RewordTraning(kind, amount);
            Show(popups.PanPopupNextWaveImg[i], true);
            SetRewardIcon(popups.PanPopupNextWaveImg[i], kind);
            SetText(popups.PanPopupNextWaveTxt[i], ClsComFun::DoubleDisplay(amount));
        } else {
            Show(popups.PanPopupNextWaveImg[i], false);
            SetText(popups.PanPopupNextWaveTxt[i], "");
        }
    }
}

// Kind 1 adds to Money, 2 to Res1 and 3 to Dia; any other kind adds nothing. SetRewardIcon has to
// follow the same order, or a reward would be shown in another one's colour.
void ObjectMgr::RewordTraning(int32_t RKind_, double RReword_) {
    auto& p = ClsData::PlayerInfo;
    switch (RKind_) {
        case 1:
            p.Money += RReword_;
            break;
        case 2:
            p.Res1 += RReword_;
            break;
        case 3:
            p.Dia += RReword_;
            break;
        default:
            break;
    }
}

void ObjectMgr::SetRewardIcon(engine::Image* icon, int32_t kind) const {
    // Kinds 1 and 2 take the first two colours; every other kind takes the third.
    if (icon) icon->color = popups.RewardColors[kind == 1 ? 0 : (kind == 2 ? 1 : 2)];
}

void ObjectMgr::InitPlayerInfo() {
    auto& p = ClsData::PlayerInfo;
    p.Money = 10000;
    p.KillCount = 0;
    p.Dia = 10;
    p.Res1 = 100;
    // The remaining hull starts equal to the full hull. PlayerSailStart reads a remaining hull of
    // 0 as a lost ship and would count the first sail as a restart.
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
    if (auto* ship = Player::Get()) ship->PlayerInfoSet(true);
}

// Clears RIdx too, so a caller that wants another road must set the index afterwards, as
// RoadCurrInfoSet does. The position and the end points are not touched: RoadFlag 0 makes the next
// PlayerSailStart read them again from the star table.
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

// Makes a level current by setting the road index and the working enemy row together. A level
// outside the table changes neither.
void ObjectMgr::SetEnemyInfoSail(int32_t Level_, int32_t FirstFlag_) {
    const auto& table = ClsData::Enemy_Info_Sail_Default;
    if (Level_ < 0 || Level_ >= static_cast<int32_t>(table.size())) return;
    ClsData::RoadCurr.RIdx = Level_;
    // The kill count is saved first because copying the table row overwrites the whole record.
    // With 7 kills, flag 0 leaves 7 after the copy and flag 1 leaves 0.
    double kills = ClsData::Enemy_Info_Sail.GetCount_;
    ClsData::Enemy_Info_Sail = table[Level_];
    ClsData::Enemy_Info_Sail.GetCount_ = FirstFlag_ == 1 ? 0 : kills;
}

}  // namespace starsail
