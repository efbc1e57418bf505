// The side modes' part of the flow: starting a training level and its window of five levels with
// their growth rules, the level-cleared pop-up; starting a boss challenge or a sail boss, the win
// pop-up and its rewards; starting the two endless modes and their captions. It is the same class
// as the screen flow in ObjectMgr.cpp.
#include <array>
#include <exception>
#include <string>

#include "enemies/LevelController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ModeSheets.h"
#include "flow/ObjectMgr.h"
#include "flow/SceneWrites.h"
#include "player/Player.h"
#include "progress/ClsADMgr.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

using flow::Num;
using flow::SetFill;
using flow::SetText;
using flow::Show;

namespace {
// The values that G_GameMode takes in the starts below; SetBossTitle picks its caption by the same
// numbers.
constexpr int32_t kTraning = 2;
constexpr int32_t kChallenge = 3;
constexpr int32_t kEndLess = 9;
constexpr int32_t kSailBoss = 11;
constexpr int32_t kEndLess2 = 99;
// The window covers levels t - 2 to t + 2 around the level t in play, so that level sits in row 2.
// InitEnemyInfoTraning writes the same size as a literal 5, and the two must agree.
constexpr int32_t kWindowRows = 5;

void StartLevelFlag() {
    if (auto* level = LevelController::Get()) level->isTrue = true;
}

// The time scale of the stored game speed, when it is one of the three.
void GameSpeedScale(engine::Scene& scene) {
    float scale = 1;
    // A stored speed that SpeedTimeScale does not accept leaves the scene's current time scale
    // untouched; the starting value 1 is then not applied.
    if (ObjectMgr::SpeedTimeScale(ClsData::SoundSetting.GameSpeed, scale))
        scene.time().timeScale = scale;
}

// rA: the growth of attack, hull and money from one training level to the next, percent.
float RateA(int32_t L) {
    // The first matching bound decides, so the order must stay ascending. L is the level being
    // made, not the one it grows from: level 9 still grows by 12, level 10 by 10.
    if (L <= 9) return 12;
    if (L <= 19) return 10;
    if (L <= 29) return 9;
    if (L <= 39) return 8;
    if (L <= 49) return 7;
    if (L <= 59) return 6;
    if (L <= 69) return 5;
    if (L <= 99) return 4;
    if (L <= 199) return 3;
    if (L <= 299) return 2;
    if (L <= 399) return 1;
    return 0.9f;
}

// rB: the growth of the item rewards, percent.
float RateB(int32_t L) {
    if (L < 20) return 10;
    if (L <= 29) return 9;
    if (L <= 39) return 8;
    if (L <= 49) return 7;
    if (L <= 59) return 6;
    if (L <= 79) return 5;
    if (L <= 99) return 4;
    if (L <= 149) return 3;
    if (L <= 199) return 2;
    if (L <= 299) return 1;
    if (L <= 399) return 0.9f;
    if (L <= 499) return 0.8f;
    if (L <= 599) return 0.7f;
    return 0.6f;
}

// The fixed columns of a training level: speed, fire rate, spawn interval and count, bombs and
// the enemies' look, by bands of levels.
struct LevelBand {
    int32_t from;
    float speed, fireRate, responTime;
    int32_t responCnt, bombCnt, enemyK;
};
// Rows must stay in ascending order of from, because BandOf keeps the last row that matches. A
// band holds until the next one begins.
constexpr LevelBand kBands[] = {
    {0, 2, 7, 2, 1, 5, 1},        {5, 2, 7, 2, 1, 5, 2},      {10, 2, 5, 2, 2, 6, 3},
    {20, 2, 5, 2, 2, 6, 4},       {30, 2, 5, 2, 2, 6, 7},     {35, 2, 5, 2, 2, 7, 7},
    {50, 2.5f, 4, 1.5f, 3, 8, 7}, {150, 3, 3, 1, 4, 8, 7},    {250, 3.5f, 2, 1, 5, 8, 7},
    {350, 4, 1, 1, 5, 8, 7},      {450, 4.5f, 1, 1, 5, 8, 7},
};

const LevelBand& BandOf(int32_t L) {
    // Starting at the first band gives even a negative level a valid row. For L = 37 the rows from
    // 0 to 35 match in turn and 50 does not, so the result is the band from 35, with 7 bombs.
    const LevelBand* band = &kBands[0];
    for (const auto& b : kBands)
        if (L >= b.from) band = &b;
    return *band;
}

// Every window row's fixed values: no kills yet, rewards of kinds 1, 2, 3.
void RowKinds(ClsData::Enemy_Info& e) {
    e.GetCount_ = 0;
    e.item01 = 1;
    e.item02 = 2;
    e.item03 = 3;
}

// A level of the window made from the level below it.
void GrowRow(const ClsData::Enemy_Info& prev, int32_t L, ClsData::Enemy_Info& e) {
    // Strength, money and item counts build on the row below, so that row must be complete first.
    // The enemy count and the band columns depend on L alone.
    e.Level_ = L;
    e.Attack_ = ObjectMgr::GetEnemyInfoTraningAttack(L, prev.Attack_);
    e.HP_ = ObjectMgr::GetEnemyInfoTraningAttack(L, prev.HP_);
    e.Getmoney_ = ObjectMgr::GetEnemyInfoTraningAttack(L, prev.Getmoney_);
    e.item01_cnt = ObjectMgr::GetEnemyInfoTraningItem01Cnt(L, prev.item01_cnt);
    e.item02_cnt = ObjectMgr::GetEnemyInfoTraningItem01Cnt(L, prev.item02_cnt);
    e.item03_cnt = ObjectMgr::GetEnemyInfoTraningItem03Cnt(L, prev.item03_cnt);
    e.Count_ = ObjectMgr::GetEnemyInfoTraningCount(L);
    e.Speed_ = ObjectMgr::GetEnemyInfoTraningSpeed_(L);
    e.FireRate_ = ObjectMgr::GetEnemyInfoTraningFireRate_(L);
    e.ResponTime_ = ObjectMgr::GetEnemyInfoTraningResponTime_(L);
    e.ResponCnt_ = ObjectMgr::GetEnemyInfoTraningResponCnt_(L);
    e.BombCnt_ = ObjectMgr::GetEnemyInfoTraningBombCnt_(L);
    e.EnemyK_ = ObjectMgr::GetEnemyInfoTraningEnemyK_(L);
    e.PlayerAutoTarget_ = "N";
    e.IsBos_ = "N";
    RowKinds(e);
}

}  // namespace

// Rebuilds the window from nothing, for when the stored one cannot be moved on. It walks up one
// level at a time because growth compounds: each step regrows the four upper rows from the lowest
// one, which also replaces the steeper rates of the starting rows.
void GrowTraningWindowTo(int32_t t) {
    ObjectMgr::InitEnemyInfoTraning();
    auto& window = ClsData::Enemy_Info_Traning;
    // The fresh window is centred on level 2, so levels 1 and 2 are skipped here; moving to them
    // would reset TraningIdx_. The first real move is to 3, giving levels 1 to 5, and t = 10 ends
    // with levels 8 to 12.
    for (int32_t level = 1; level <= t; ++level)
        if (window[2].Level_ < level) ObjectMgr::MoveEnemyInfoTraning(level);
}

// Between the arrival at a planet and its boss fight G_IsPlay is already false, so the pending
// flag has to count as well.
bool ObjectMgr::GameStarting() const {
    return ClsData::G_IsPlay || sailBossPending_;
}

// The part of the screen change that every mode shares. Each start calls this first and then sets
// the panels of its own mode.
void ObjectMgr::ShowPlayPanels() {
    BtnDisable();
    for (auto* o : {buttons.BtnPlayPause, buttons.BtnSpeedUp, hud.PanJoyStick, buttons.BtnShip,
                    hud.PanPlayerInfo, hud.PanPlayerInfo1, hud.PanPlayerInfo2})
        Show(o, true);
    for (auto* o : {buttons.BtnPlayStart, screens.PanWeaponList, screens.PanTraningList,
                    screens.PanEndLessList, screens.GOPlanet, screens.PanMap})
        Show(o, false);
}

// Training.

void ObjectMgr::PlayerTraningStart(int32_t Level_, bool Firstflag_) {
    if (auto* ads = ClsADMgr::Get()) ads->ADCheck();
    ClsData::G_GameMode = kTraning;
    auto& ti = ClsData::TraningInfo;
    // Must be set before SetTraningTitle and GetExpTraning below, which both read the level from
    // here.
    ti.TraningIdx_ = Level_;
    ti.Money = ti.KillCount = ti.EnemyCount = ti.Dia = ti.Res1 = 0;
    ti.MaxKillCount = 100;
    auto& p = ClsData::PlayerInfo;
    // The hull is refilled only on a first start; otherwise the ship goes into the level with the
    // hull it has left.
    if (Firstflag_) p.HPrest_ = p.HP_;
    ShowPlayPanels();
    Show(hud.PanTraningInfo, true);
    for (auto* o :
         {hud.PanRoadInfo, hud.PanChallengeBest, hud.PanBossInfo, hud.PanMiniMap, screens.GOBoss})
        Show(o, false);
    SetTraningTitle();
    ClsData::G_IsPlay = true;
    p.GetExp = GetExpTraning();
    StartLevelFlag();
    if (auto* ship = Player::Get()) ship->PlayStart();
    if (auto* waves = WaveNew::Get()) waves->TraningStart();
    GameSpeedScale(scene());
    ClsData::G_LevelMode = 800;
}

// Makes levels 0 to 4 afresh and drops whatever the window held. These rows use flat rates of
// their own; RateA and RateB come in only once the window moves.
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
            // Hull, attack and money compound from row to row, which is why the rows are filled in
            // ascending order.
            e.HP_ = ClsComFun::GetValueRate(prev.HP_, 20);
            e.Attack_ = ClsComFun::GetValueRate(prev.Attack_, 20);
            e.Getmoney_ = ClsComFun::GetValueRate(prev.Getmoney_, 20);
            // Item counts do not compound here: rows 1 to 4 all get a single 10 percent step from
            // the level 0 amounts.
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

void ObjectMgr::SetTraningTitle() {
    SetText(hud.TxtTraningtitle, "WAVE " + std::to_string(ClsData::TraningInfo.TraningIdx_));
}

// Experience by bands of the current level, with each upper bound excluded: level 39 gives 4,
// level 40 gives 5, and from 150 on it stays at 9.
int32_t ObjectMgr::GetExpTraning() {
    const int32_t i = ClsData::TraningInfo.TraningIdx_;
    if (i < 10) return 2;
    if (i < 20) return 3;
    if (i < 40) return 4;
    if (i < 60) return 5;
    if (i < 80) return 6;
    if (i < 100) return 7;
    if (i < 150) return 8;
    return 9;
}

// GrowRow uses this one rule for attack, hull and money alike, so a change to RateA moves all
// three together.
double ObjectMgr::GetEnemyInfoTraningAttack(int32_t Levle_, double Attack_) {
    return ClsComFun::GetValueRate(Attack_, RateA(Levle_));
}

// Serves the second item as well as the first.
double ObjectMgr::GetEnemyInfoTraningItem01Cnt(int32_t Levle_, double item01_cnt_) {
    return ClsComFun::GetValueRate(item01_cnt_, RateB(Levle_));
}

// The third reward starts at level 20 with a fixed 20, since the rows below hold 0 and give
// nothing to grow from. Level 21 is then the first to grow from its predecessor, by 9 percent.
double ObjectMgr::GetEnemyInfoTraningItem03Cnt(int32_t Levle_, double item03_cnt_) {
    if (Levle_ < 20) return 0;
    if (Levle_ == 20) return 20;
    return ClsComFun::GetValueRate(item03_cnt_, RateB(Levle_));
}

// Steps up to level 89, then follows the level itself. The two parts join without a jump: level 89
// gives 100, and level 90 gives 90 + 10 = 100.
double ObjectMgr::GetEnemyInfoTraningCount(int32_t Levle_) {
    if (Levle_ <= 1) return 20;
    if (Levle_ <= 4) return 30;
    if (Levle_ <= 9) return 40;
    if (Levle_ <= 19) return 50;
    if (Levle_ <= 49) return 60;
    if (Levle_ <= 59) return 70;
    if (Levle_ <= 69) return 80;
    if (Levle_ <= 79) return 90;
    if (Levle_ <= 89) return 100;
    return Levle_ + 10;
}

// This getter and the five after it each read one column of the same band, so a level's values
// always come from a single table row.
float ObjectMgr::GetEnemyInfoTraningSpeed_(int32_t Levle_) {
    return BandOf(Levle_).speed;
}
float ObjectMgr::GetEnemyInfoTraningFireRate_(int32_t Levle_) {
    return BandOf(Levle_).fireRate;
}
float ObjectMgr::GetEnemyInfoTraningResponTime_(int32_t Levle_) {
    return BandOf(Levle_).responTime;
}
int32_t ObjectMgr::GetEnemyInfoTraningResponCnt_(int32_t Levle_) {
    return BandOf(Levle_).responCnt;
}
int32_t ObjectMgr::GetEnemyInfoTraningBombCnt_(int32_t Levle_) {
    return BandOf(Levle_).bombCnt;
}
int32_t ObjectMgr::GetEnemyInfoTraningEnemyK_(int32_t Levle_) {
    return BandOf(Levle_).enemyK;
}

// Slides the window so that it covers t - 2 to t + 2. The row for t - 2 must already be there,
// because its strength and rewards are the base of the other four. False means either that the
// window was reset (t of 2 or less) or that no such row was found, in which case nothing has
// changed.
bool ObjectMgr::MoveEnemyInfoTraning(int32_t t) {
    auto& window = ClsData::Enemy_Info_Traning;
    // No window can be centred this low without negative levels, so the starting window is
    // restored and the level index goes back to 0.
    if (t <= 2) {
        ClsData::TraningInfo.TraningIdx_ = 0;
        InitEnemyInfoTraning();
        return false;
    }
    const ClsData::Enemy_Info* from = nullptr;
    for (const auto& row : window)
        if (row.Level_ == t - 2) {
            from = &row;
            break;
        }
    if (!from) return false;
    // A copy, because from points into the window: the resize may move the rows, and row 0 is
    // overwritten next.
    const ClsData::Enemy_Info src = *from;
    // A window read short or long holds five levels from here on.
    window.resize(kWindowRows);
    auto& r0 = window[0];
    // Has to be read before the assignment below replaces the whole row.
    const float keptFireRate = r0.FireRate_;
    r0 = src;
    r0.FireRate_ = keptFireRate;  // row 0 keeps its own fire rate
    r0.Level_ = t - 2;
    r0.Count_ = GetEnemyInfoTraningCount(t - 2);
    // The copied row may bring kills already counted; this sets them back to 0.
    RowKinds(r0);
    // Ascending order matters, as each row grows from the one just made. For t = 21 row 0 is level
    // 19, and rows 1 to 4 become levels 20 to 23.
    for (int32_t k = 1; k < kWindowRows; ++k) GrowRow(window[k - 1], t - 2 + k, window[k]);
    return true;
}

// Brings the window in line with TraningIdx_, which must already hold the new level, and stores
// it.
void ObjectMgr::SetEnemyInfoTraning() {
    const int32_t t = ClsData::TraningInfo.TraningIdx_;
    // Handled apart because a false result here means a reset, not a gap, and must not lead to the
    // rebuild below.
    if (t <= 2) {
        MoveEnemyInfoTraning(t);
        return;
    }
    if (!MoveEnemyInfoTraning(t)) {
        // A window whose levels have a gap at t - 2 would leave every later level on the
        // strength of its first row and pay nothing: it is made again as the levels up to t
        // would have made it.
        LogMgr::ShowLog("ObjectMgr::SetEnemyInfoTraning=no level " + std::to_string(t - 2) +
                            " in the training window; the window is made again up to level " +
                            std::to_string(t),
                        true, 1);
        GrowTraningWindowTo(t);
    }
    SaveFiles::FileEnemyInfoTraningSave();
}

// Any flag other than 1 only closes the pop-up, with no payment and no save.
void ObjectMgr::SetPanPopupNextWave(int32_t Flag_) {
    if (Flag_ == 1) {
        SetText(popups.PanPopupNextWaveTitle, "WAVE COMPLETED");
        SetText(popups.PanPopupNextWaveMsg, "Click Next Wave");
        // TraningIdx_ has already moved on to the next level when this runs. With index 12 the
        // cleared level is 11, which a window of levels 10 to 14 still holds in row 1.
        const int32_t cleared = ClsData::TraningInfo.TraningIdx_ - 1;
        const ClsData::Enemy_Info* row = nullptr;
        for (const auto& e : ClsData::Enemy_Info_Traning)
            if (e.Level_ == cleared) {
                row = &e;
                break;
            }
        // A level missing from the window has no rewards to pay.
        SetPoPupNextSub(row ? *row : ClsData::Enemy_Info{});
    }
    Show(popups.PanPopupNextWave, Flag_ == 1);
    // A training level cleared is a result to keep.
    if (Flag_ == 1) SaveFiles::SaveProgress();
}

// Boss challenges and the sail boss.

void ObjectMgr::PlayBossSet(int32_t Level_) {
    const auto& table = ClsData::Boss_Info_Default;
    if (Level_ < 0 || Level_ >= static_cast<int32_t>(table.size())) {
        LogMgr::ShowLog("ObjectMgr::PlayBossSet=boss level " + std::to_string(Level_) +
                            " is outside the boss table of " + std::to_string(table.size()) +
                            " levels",
                        true, 1);
        return;
    }
    // The range check above has to come first, since the level is used directly as the table
    // index.
    StartBossFight(kChallenge, Level_, table[Level_].HP_);
    // A challenge runs at normal speed whatever speed is stored, whereas the sail boss applies the
    // stored one.
    scene().time().timeScale = 1;
}

// The common start of both boss modes. The caller must have checked the level and looked up the
// hull points, and it sets the time scale afterwards.
void ObjectMgr::StartBossFight(int32_t mode, int32_t Level_, double hp) {
    // A win pop-up still waiting from the last fight would otherwise open during this one and stop
    // its time.
    CancelInvoke("ShowBossWin");
    ClsData::G_GameMode = mode;
    Show(screens.GOBoss, true);
    auto& b = ClsData::BossCurrInfo;
    // The boss's state is filled in before SetBossHPBar and SetBossTitle are called; the title
    // reads the level from it.
    b.Level_ = Level_;
    b.HP_ = b.HPRest_ = hp;
    b.MaxTime_ = 60;
    b.RestTime_ = b.MaxTime_;
    auto& p = ClsData::PlayerInfo;
    p.HPrest_ = p.HP_;
    auto* hangar = ClsShipMgr::Get();
    if (hangar) hangar->SetBossHPBar();
    ShowPlayPanels();
    for (auto* o : {hud.PanBossInfo, hud.PanMiniMap, screens.GOBoss}) Show(o, true);
    for (auto* o : {hud.PanRoadInfo, hud.PanTraningInfo, hud.PanChallengeBest}) Show(o, false);
    SetBossTitle();
    ClsData::G_IsPlay = true;
    StartLevelFlag();
    if (auto* ship = Player::Get()) ship->PlayStart();
    if (hangar) hangar->PlayStartBoss(Level_);
}

// First half of the sail boss start: sailing stops and the fight is marked as pending.
// PlayBossSailSet is the second half and does nothing without that mark.
void ObjectMgr::PlanetArrivedBossStart() {
    sailBossPending_ = true;
    ClsData::G_IsPlay = false;
    if (auto* ship = Player::Get()) ship->PlayEnd();
    if (auto* waves = WaveNew::Get()) waves->PlaySailEnd();
    SaveFiles::FileSetShipDataSave();
}

void ObjectMgr::PlayBossSailSet(int32_t Level_) {
    // The menu, entered while the fight waited, has called it off.
    if (!sailBossPending_) {
        LogMgr::ShowLog("ObjectMgr::PlayBossSailSet called off", false, 3);
        return;
    }
    // Cleared before anything else, so one arrival starts at most one fight, and the way out
    // through the menu below leaves no fight pending.
    sailBossPending_ = false;
    const auto& table = ClsData::Boss_SailInfo;
    if (Level_ < 0 || Level_ >= static_cast<int32_t>(table.size())) {
        LogMgr::ShowLog("ObjectMgr::PlayBossSailSet=sail boss " + std::to_string(Level_) +
                            " is outside the sail-boss table of " + std::to_string(table.size()) +
                            " roads",
                        true, 1);
        // Sailing has already been stopped by the arrival, so a plain return would leave the
        // player with nothing running.
        GoToMenuClick();
        return;
    }
    StartBossFight(kSailBoss, Level_, table[Level_].HP_);
    GameSpeedScale(scene());
}

// Depends on G_GameMode being set first. The sail boss is named by the current road's RIdx, not by
// its boss level, and any other mode empties the caption.
void ObjectMgr::SetBossTitle() {
    const int32_t mode = ClsData::G_GameMode;
    SetText(hud.TxtBosstitle,
            mode == kChallenge  ? "Boss " + std::to_string(ClsData::BossCurrInfo.Level_)
            : mode == kSailBoss ? "SailBoss " + std::to_string(ClsData::RoadCurr.RIdx)
                                : std::string());
}

void ObjectMgr::SetPanPopupNextBoss(int32_t Flag_) {
    // Covers both uses: closing must not be followed by a late opening, and a second opening must
    // not leave two timers running.
    CancelInvoke("ShowBossWin");
    if (Flag_ != 1) {
        Show(popups.PanPopupNextWave, false);
        return;
    }
    SetText(popups.PanPopupNextWaveTitle, "WAVE COMPLETED");
    SetText(popups.PanPopupNextWaveMsg, "Click Next Wave");
    // The fight is over: the boss's last shots go, the ship is out of harm's way, and pause and
    // speed would only hold up the pop-up.
    ClsData::G_IsPlay = false;
    if (auto* ship = Player::Get()) ship->PlayEnd();
    Show(buttons.BtnPlayPause, false);
    Show(buttons.BtnSpeedUp, false);
    // Paid at once, so that nothing is lost if the menu is entered before the pop-up opens.
    SetPoPupBossReward();
    // The name must match the one given to CancelInvoke here and in StartBossFight, or the pop-up
    // could no longer be called off.
    Invoke("ShowBossWin", kBossWinShowDelay, [this] { ShowBossWin(); });
}

// Stops game time while the pop-up is open. It stays stopped until the scale is set again, as
// PlayBossSet does.
void ObjectMgr::ShowBossWin() {
    scene().time().timeScale = 0;
    Show(popups.PanPopupNextWave, true);
}

// Pays experience and up to three items for the boss in BossCurrInfo and fills the shared pop-up
// with the same amounts. A level outside the table pays nothing and leaves the pop-up as it was.
void ObjectMgr::SetPoPupBossReward() {
    const int32_t L = ClsData::BossCurrInfo.Level_;
    const auto& table = ClsData::Boss_Info_Default;
    if (L < 0 || L >= static_cast<int32_t>(table.size())) return;
    const auto& B = table[L];
    const auto& wins = ClsData::BossSuccessCount;
    // A boss beyond the end of the win list counts as never beaten and so pays the full rate.
    const float rate = GetBossRewardRate(L < static_cast<int32_t>(wins.size()) ? wins[L] : 0);
    auto& ship = ClsData::ShipCurrInfo;
    const double e = ClsComFun::GetValueRateOnly(B.Exp_, rate);
    // What the ship still needs for its next level. It is taken before SetShipData, as it belongs
    // to the old level.
    const double d = ship.Score_ - ship.GetScore_;
    // Only a surplus raises the level. With Score_ 100 and GetScore_ 80, d is 20: earning 50
    // levels up and carries 30 over, while earning exactly 20 just fills the bar.
    if (e > d) {
        SetFill(hud.ImgShipExpBar, 1);
        ClsShipMgr::SetShipData(ship.Level_ + 1, true);
        // Set after the level change, so that the carried-over experience is what the new level
        // starts with.
        ship.GetScore_ = e - d;
        SetFill(hud.ImgShipExpBar,
                ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
        SaveFiles::FileSetShipDataSave();
        SetText(hud.TxtShipLevel, std::to_string(ship.Level_));
    } else {
        // As at an arrival: the win adds what it earned.
        ship.GetScore_ += e;
        SetFill(hud.ImgShipExpBar,
                ship.Score_ > 0 ? static_cast<float>(ship.GetScore_ / ship.Score_) : 0);
    }
    SetText(hud.TxtShipExp, Num(ship.GetScore_) + "/" + Num(ship.Score_));
    const std::array<std::pair<int32_t, double>, 3> rewards = {std::pair{B.item01, B.item01_cnt},
                                                               std::pair{B.item02, B.item02_cnt},
                                                               std::pair{B.item03, B.item03_cnt}};
    for (size_t i = 0; i < rewards.size(); ++i) {
        const auto [kind, count] = rewards[i];
        // A kind below 1 marks an empty slot. Its picture and text are cleared because the pop-up
        // is shared with training and may still show an earlier reward.
        if (kind < 1) {
            Show(popups.PanPopupNextWaveImg[i], false);
            SetText(popups.PanPopupNextWaveTxt[i], "");
            continue;
        }
        const double amount = ClsComFun::GetValueRateOnly(count, rate);
        RewordTraning(kind, amount);
        Show(popups.PanPopupNextWaveImg[i], true);
        SetRewardIcon(popups.PanPopupNextWaveImg[i], kind);
        SetText(popups.PanPopupNextWaveTxt[i], ClsComFun::DoubleDisplay(amount));
    }
}

// Repeated wins pay less: the rate drops by 10 for each earlier win, so three wins give 70, and
// from six on it stays at 40.
float ObjectMgr::GetBossRewardRate(int32_t count_) {
    switch (count_) {
        case 0:
            return 100;
        case 1:
            return 90;
        case 2:
            return 80;
        case 3:
            return 70;
        case 4:
            return 60;
        case 5:
            return 50;
        default:
            return 40;
    }
}

float ObjectMgr::GetBossPlayTime(int32_t) {
    return 300;
}

// The endless modes.

namespace {
// Takes the first record as the best, so the list must be kept with its highest kill count in
// front. An empty list shows 0.
std::string BestOf(const std::vector<ClsData::EndLessStru>& records) {
    return ClsComFun::WholeText(records.empty() ? 0 : records[0].KillCount, true);
}
}  // namespace

void ObjectMgr::PlayerEndLessStart() {
    StartEndLess(kEndLess, ClsData::EndLessInfo, &WaveNew::EndLessStart);
}

void ObjectMgr::PlayerEndLess2Start() {
    StartEndLess(kEndLess2, ClsData::EndLessInfo2, &WaveNew::EndLess2Start);
}

// Both endless modes run through here and differ only in the mode number, the record list and the
// WaveNew method that starts their waves. Unlike training, a start always refills the hull.
void ObjectMgr::StartEndLess(int32_t mode, const std::vector<ClsData::EndLessStru>& records,
                             void (WaveNew::*startWaves)()) {
    if (auto* ads = ClsADMgr::Get()) ads->ADCheck();
    ClsData::G_GameMode = mode;
    auto& p = ClsData::PlayerInfo;
    p.HPrest_ = p.HP_;
    ShowPlayPanels();
    for (auto* o : {hud.PanTraningInfo, hud.PanChallengeBest}) Show(o, true);
    SetText(hud.TxtChallengeBest, BestOf(records));
    for (auto* o : {hud.PanRoadInfo, hud.PanBossInfo, hud.PanMiniMap, screens.GOBoss})
        Show(o, false);
    ClsData::G_IsPlay = true;
    StartLevelFlag();
    if (auto* ship = Player::Get()) ship->PlayStart();
    if (auto* waves = WaveNew::Get()) (waves->*startWaves)();
    GameSpeedScale(scene());
    ClsData::G_LevelMode = 900;
}

// The endless modes have no caption field of their own; they write into the training title, whose
// panel StartEndLess shows.
void ObjectMgr::SetEndLessTitle(int32_t Idx_) {
    SetText(hud.TxtTraningtitle, "Challenge " + std::to_string(Idx_));
}

void ObjectMgr::SetEndLess2Title(int32_t Idx_) {
    SetText(hud.TxtTraningtitle, "Challenge2 " + std::to_string(Idx_));
}

}  // namespace starsail
