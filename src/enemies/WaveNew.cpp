/*
 * Releases the enemies of four modes: sail, training and two endless ones. A mode's start method
 * fills the shared strength fields and then starts its release coroutine and the meteor one; its
 * end method stops both by name. At every tick the coroutine reads the fields afresh and lets
 * CreateEnemy release the next kinds of the cycle held in k_, so a change of strength counts from
 * the next release. As k_ and the strength fields are shared, one mode has to end before another
 * starts. The endless modes also count kills towards the next wave and file the count in a record
 * table at the end.
 */
#include "enemies/WaveNew.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/GameController.h"
#include "enemies/LevelController.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"
#include "state/SaveFiles.h"

namespace starsail {

using engine::Vector3;

namespace {
// The slot of enemy[] whose objects carry EnemyFollow; the other three need an Enemy component.
constexpr int32_t kFollower = 3;

void CopyRoadFlags(const ClsData::Enemy_Info& e) {
    auto& rc = ClsData::RoadCurr;
    rc.BombCnt_ = e.BombCnt_;
    rc.PlayerAutoTarget_ = e.PlayerAutoTarget_;
    rc.EnemyK_ = e.EnemyK_;
    rc.IsBos_ = e.IsBos_;
}
}  // namespace

void WaveNew::Awake() {
    if (!RegisterInstance()) return;
}

void WaveNew::PlaySailStart() {
    // Has to come before the release coroutine, whose loop takes its count and interval from the
    // fields filled here.
    GetSailEAttack();
    StartCoroutine("CreateEnemyWaveSail", CreateEnemyWaveSail());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

void WaveNew::PlaySailEnd() {
    // Coroutines are found by name, so these strings must match the ones given to StartCoroutine.
    StopCoroutine("CreateEnemyWaveSail");
    StopCoroutine("CreateBGUnit");
}

void WaveNew::TraningStart() {
    if (ObjectMgr::instance) {
        ClsData::RoadCurr.Speed_ = ObjectMgr::instance->GetEnemySpeed();
        ClsData::RoadCurr.GetMoney_ = ObjectMgr::instance->GetEnemyGetMoney();
    }
    GetTraningEAttack();
    StartCoroutine("CreateEnemyWaveTraning", CreateEnemyWaveTraning());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

void WaveNew::TraningEnd() {
    StopCoroutine("CreateEnemyWaveTraning");
    StopCoroutine("CreateBGUnit");
}

void WaveNew::TraningnextWave() {
    TraningEnd();
    ClsData::G_IsPlay = false;
    if (auto* ship = Player::Get()) ship->PlayEnd();
    if (auto* level = LevelController::Get()) level->PlayEnd();
    SaveFiles::FileSetShipDataSave();
    auto& ti = ClsData::TraningInfo;
    ti.TraningIdx_ += 1;
    const auto& window = ClsData::Enemy_Info_Traning;
    // The window is loaded again once the new level has passed its middle record. With levels 1 to
    // 5 loaded, going from 2 to 3 keeps the window and going from 3 to 4 asks for a new one.
    if (window.size() > 2 && window[2].Level_ < ti.TraningIdx_)
        if (auto* om = ObjectMgr::Get()) om->SetEnemyInfoTraning();
    if (auto* om = ObjectMgr::Get()) om->SetPanPopupNextWave(1);
}

// The endless modes.

namespace {
// Steps of a wave by its number w: the growth of attack and hull, the shot interval and flight
// speed before the pace factors, enemies a spawn tick, the growth of the money a kill pays and
// the experience of a kill.
float HullRate(int32_t w) {
    // One rate for both attack and hull. Growth compounds from wave to wave, so a changed step
    // here shifts the strength of every later wave.
    return w <= 9 ? 20.f : (w <= 49 ? 10.f : (w <= 99 ? 8.f : 6.f));
}
float FireRate(int32_t w) {
    return w <= 9 ? 2.f : (w <= 19 ? 1.5f : (w <= 49 ? 1.f : 0.5f));
}
float Speed(int32_t w) {
    if (w <= 4) return 2;
    if (w <= 9) return 3;
    if (w <= 19) return 4;
    if (w <= 49) return 5;
    if (w <= 69) return 6;
    return 7;
}
int32_t SpawnCount(int32_t w) {
    return w <= 9 ? 3 : (w <= 19 ? 4 : (w <= 49 ? 5 : 6));
}
float MoneyRate(int32_t w) {
    return w <= 9 ? 20.f : (w <= 19 ? 15.f : (w <= 29 ? 10.f : 8.f));
}
double Experience(int32_t w) {
    if (w <= 9) return 4;
    if (w >= 70) return 11;
    // Integer division makes steps of ten waves: 10 to 19 give 5, 27 gives 5 + 17 / 10 = 6, and 69
    // gives 10, just under the fixed 11 from wave 70 on.
    return 5 + (w - 10) / 10;
}
constexpr float kEndLessSpawnTime = 2;
constexpr double kEndLess2Strength = 10;
constexpr double kStartMoney = 100;
constexpr double kStartExp = 3;

// The start of a run: both modes begin from the same strength.
void StartStrength(WaveNew& w) {
    // The first endless mode compounds its growth from EAttack_ and EHP_. Both modes replace the
    // other four values through EndLessWaveStrength before the first release.
    w.ESpeed = 2;
    w.EAttack_ = 20;
    w.EHP_ = 100;
    w.EFireRate_ = 2;
    w.EResponTime_ = 2;
    w.EResponCnt_ = 3;
}
}  // namespace

// How many waves a run skips, from the best record's wave b. Below 20 it is none; 25 gives 12.5,
// rounded half to even to 12; 40 gives 24 and 100 gives 75.
int32_t WaveNew::StartEndLessWave(int32_t b) {
    double share = 0;
    if (b < 20) return 0;
    if (b <= 39)
        share = 0.5;
    else if (b <= 59)
        share = 0.6;
    else if (b <= 79)
        share = 0.65;
    else if (b <= 99)
        share = 0.7;
    else
        share = 0.75;
    return static_cast<int32_t>(std::nearbyint(b * share));
}

void WaveNew::EndLessStart() {
    const int32_t n = EndLessStartValues();
    LogMgr::ShowLog("WaveNew::EndLessStart StartEndLessWave=" + std::to_string(n), false, 3);
    if (auto* om = ObjectMgr::Get()) om->SetEndLessTitle(EndLessWave);
    StartCoroutine("CreateEnemyWaveEndLess", CreateEnemyWaveEndLess());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

int32_t WaveNew::EndLessStartValues() {
    // The wave, counters, money and strength must be back at their start values before the loop
    // below, because EndLessnextWave builds on whatever they hold.
    EndLessWave = 0;
    ClsData::G_EndLessKillCount = 0;
    ClsData::G_EndLessNextKillCount = 0;
    EndLessGetMoney = kStartMoney;
    EndLessGetExp = kStartExp;
    StartStrength(*this);
    const auto& best = ClsData::EndLessInfo;
    const int32_t n = StartEndLessWave(best.empty() ? 0 : best[0].Wave);
    // Runs n + 1 times, so play begins at wave n + 1: wave 1 without a record, wave 25 after a
    // best of 40. Going through the skipped waves one by one gives the run their compounded
    // strength and pay, and a kill count as if their kills had been made.
    for (int32_t i = 0; i <= n; ++i) EndLessnextWave();
    return n;
}

void WaveNew::EndLess2Start() {
    EndLess2StartValues();
    if (auto* om = ObjectMgr::Get()) om->SetEndLess2Title(0);
    StartCoroutine("CreateEnemyWaveEndLess2", CreateEnemyWaveEndLess2());
    StartCoroutine("CreateBGUnit", CreateBGUnit());
}

void WaveNew::EndLess2StartValues() {
    EndLess2Wave = 0;
    ClsData::G_EndLess2KillCount = 0;
    ClsData::G_EndLess2NextKillCount = 0;
    EndLess2GetMoney = kStartMoney;
    EndLess2GetExp = kStartExp;
    StartStrength(*this);
    // Wave 0 itself: the strength stays 10, the counter asks for 20 kills.
    EndLessWaveStrength(0);
    // Attack and hull stay at this value for the whole mode; EndLess2nextWave sets it again, and
    // waves get harder by pace and number instead.
    EAttack_ = EHP_ = kEndLess2Strength;
    // Both counters were just cleared, so the run starts at 0 kills with a goal of 20. Wave 1 then
    // starts from 20 and asks for 41.
    ClsData::G_EndLess2KillCount = ClsData::G_EndLess2NextKillCount;
    ClsData::G_EndLess2NextKillCount += 20;
    EndLess2GetExp = kStartExp;
}

// Sets pace and numbers but leaves attack and hull to the caller. G_AccRate scales speed and
// G_AccRate2 scales the two intervals. The time between ticks does not depend on w, so more
// enemies come through the count alone: 3 a tick at wave 9, 6 at wave 50.
void WaveNew::EndLessWaveStrength(int32_t w) {
    EFireRate_ = FireRate(w) * ClsData::G_AccRate2;
    ESpeed = Speed(w) * ClsData::G_AccRate;
    EResponTime_ = kEndLessSpawnTime * ClsData::G_AccRate2;
    EResponCnt_ = SpawnCount(w);
}

void WaveNew::EndLessnextWave() {
    EndLessWave += 1;
    // The sheets grow waves without a scene.
    if (auto* om = ObjectMgr::instance) om->SetEndLessTitle(EndLessWave);
    const int32_t w = EndLessWave;
    EAttack_ = ClsComFun::GetValueRate(EAttack_, HullRate(w));
    EHP_ = ClsComFun::GetValueRate(EHP_, HullRate(w));
    EndLessWaveStrength(w);
    // The count is set to the goal just reached, so kills beyond it are not carried over. With a
    // goal of 21 and 23 kills, wave 2 starts at 21 and its goal becomes 21 + 22 = 43.
    ClsData::G_EndLessKillCount = ClsData::G_EndLessNextKillCount;
    ClsData::G_EndLessNextKillCount += 20 + w;
    EndLessGetMoney = ClsComFun::GetValueRate(EndLessGetMoney, MoneyRate(w));
    EndLessGetExp = Experience(w);
}

void WaveNew::EndLess2nextWave() {
    EndLess2Wave += 1;
    // The sheets grow waves without a scene.
    if (auto* om = ObjectMgr::instance) om->SetEndLess2Title(EndLess2Wave);
    const int32_t w = EndLess2Wave;
    EAttack_ = EHP_ = kEndLess2Strength;
    EndLessWaveStrength(w);
    ClsData::G_EndLess2KillCount = ClsData::G_EndLess2NextKillCount;
    ClsData::G_EndLess2NextKillCount += 20 + w;
    EndLess2GetMoney = ClsComFun::GetValueRate(EndLess2GetMoney, MoneyRate(w));
    EndLess2GetExp = Experience(w);
}

void WaveNew::EndLessEnd() {
    StopCoroutine("CreateEnemyWaveEndLess");
    StopCoroutine("CreateBGUnit");
    // Filing the result also clears the kill count, so a second call files nothing more.
    EndLessDataCheck();
}

void WaveNew::EndLess2End() {
    StopCoroutine("CreateEnemyWaveEndLess2");
    StopCoroutine("CreateBGUnit");
    EndLess2DataCheck();
}

// The place a run takes in a table ordered from most kills to fewest, or -1 for none. An empty
// slot counts as free, and an equal count ranks below the older record: 300 against 500, 300, 200
// takes index 2.
int32_t WaveNew::RecordSlot(const std::vector<ClsData::EndLessStru>& records, double kills) {
    if (kills <= kRecordKills) return -1;
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(records.size()), kRecordSlots);
    for (int32_t i = 0; i < n; ++i)
        if (records[i].KillCount == 0 || kills > records[i].KillCount) return i;
    // A short table has room below its last record.
    return n < kRecordSlots ? n : -1;
}

// Files a finished run. A count at or below kRecordKills returns with nothing changed; any higher
// count is cleared, whether or not it found a place, so it cannot be filed twice.
void WaveNew::DataCheck(std::vector<ClsData::EndLessStru>& records, double& kills, int32_t wave,
                        void (*save)()) {
    if (kills <= kRecordKills) return;
    const int32_t i = RecordSlot(records, kills);
    if (i < 0) {
        kills = 0;
        return;
    }
    // A table read with fewer than six slots is completed with empty ones.
    if (records.size() < static_cast<size_t>(kRecordSlots))
        records.resize(kRecordSlots, ClsData::EndLessStru{});
    // Moves the records from i on down by one, dropping the last of a full table. Going from the
    // bottom up copies a record before it is overwritten. Empty slots are not copied, and an empty
    // target needs no move at all.
    if (records[i].KillCount != 0)
        for (int32_t j = kRecordSlots - 1; j > i; --j)
            if (records[j - 1].KillCount != 0) records[j] = records[j - 1];
    const auto now = engine::Platform::Get().Now();
    records[i] = ClsData::EndLessStru(wave, kills, DateTimeValue{now.Ticks(), 2});
    // Cleared after the record has taken the count; save runs last, when the table is complete.
    kills = 0;
    save();
}

void WaveNew::EndLessDataCheck() {
    DataCheck(ClsData::EndLessInfo, ClsData::G_EndLessKillCount, EndLessWave,
              &SaveFiles::FileSetEndLessSave);
}

void WaveNew::EndLess2DataCheck() {
    DataCheck(ClsData::EndLessInfo2, ClsData::G_EndLess2KillCount, EndLess2Wave,
              &SaveFiles::FileSetEndLess2Save);
}

// Pays a kill at the rate of the current wave. The wave itself changes at the coroutine's next
// tick, so kills made between reaching the goal and that tick still earn the old rate.
void WaveNew::EnemyKill() {
    ClsData::G_EndLessKillCount += 1;
    ClsData::PlayerInfo.Money += EndLessGetMoney;
    ClsData::ShipCurrInfo.GetScore_ += EndLessGetExp;
}

void WaveNew::EnemyKill2() {
    ClsData::G_EndLess2KillCount += 1;
    ClsData::PlayerInfo.Money += EndLess2GetMoney;
    ClsData::ShipCurrInfo.GetScore_ += EndLess2GetExp;
}

namespace {
// Single-precision rates of the endless pickups, widened.
constexpr double F(float v) {
    // Widening keeps the single-precision error, which can decide a rounding: 150 at F(0.01f)
    // falls just under 1.5 and pays 1, where a plain 0.01 would pay 2.
    return static_cast<double>(v);
}
}  // namespace

// The three kinds share the money of a kill as their base: at 200 a pickup brings 60, 10 or 2.
// AddAmount has already put it in the wallet, so the caller must not add the result again.
double WaveNew::GetBonusEndLess(int32_t BKind) {
    switch (BKind) {
        case 1:
            return GameController::AddAmount(1, EndLessGetMoney, F(0.3f));
        case 2:
            return GameController::AddAmount(2, EndLessGetMoney, F(0.05f));
        case 3:
            return GameController::AddAmount(3, EndLessGetMoney, F(0.01f));
        default:
            return 0;
    }
}

// Same scheme with higher rates: at 200 a pickup brings 100, 20 or 4.
double WaveNew::GetBonusEndLess2(int32_t BKind) {
    switch (BKind) {
        case 1:
            return GameController::AddAmount(1, EndLess2GetMoney, 0.5);
        case 2:
            return GameController::AddAmount(2, EndLess2GetMoney, F(0.1f));
        case 3:
            return GameController::AddAmount(3, EndLess2GetMoney, F(0.02f));
        default:
            return 0;
    }
}

// The plain number, every digit: the read-out is for checking the tables, not for the HUD.
std::string WaveNew::GetSailAttack() const {
    return ClsComFun::GeneralText(EAttack_);
}
std::string WaveNew::GetSailHP() const {
    return ClsComFun::GeneralText(EHP_);
}

void WaveNew::GetSailEAttack() {
    const auto& e = ClsData::Enemy_Info_Sail;
    const int32_t done = ClsData::G_IsGameCompletedCount;
    if (ClsData::PlaySetting.IsGameCompleted && done > 0) {
        // Every completed voyage makes later sail enemies 5 percent stronger.
        EAttack_ = ClsComFun::GetValueRate(e.Attack_, static_cast<float>(5 * done));
        EHP_ = ClsComFun::GetValueRate(e.HP_, static_cast<float>(5 * done));
    } else {
        EAttack_ = e.Attack_;
        EHP_ = e.HP_;
    }
    // Records hold shot and release intervals at twice the value used in play and speed at half of
    // it: an interval of 4 becomes 2, a speed of 3 becomes 6.
    EFireRate_ = e.FireRate_ * 0.5f;
    if (ObjectMgr::instance) {
        ClsData::RoadCurr.Speed_ = ObjectMgr::instance->GetEnemySpeed();
        ClsData::RoadCurr.GetMoney_ = ObjectMgr::instance->GetEnemyGetMoney();
    } else {
        ClsData::RoadCurr.Speed_ = e.Speed_;
        ClsData::RoadCurr.GetMoney_ = e.Getmoney_;
    }
    ESpeed = ClsData::RoadCurr.Speed_ * 2;
    EResponTime_ = e.ResponTime_ * 0.5f;
    EResponCnt_ = e.ResponCnt_;
    CopyRoadFlags(e);
}

void WaveNew::GetTraningEAttack() {
    const auto& list = ClsData::Enemy_Info_Traning;
    // With no records the previous strength and kill goal stay as they are.
    if (list.empty()) return;
    // Stands when none of the first five records has the current level; PayBonus falls back to the
    // middle record instead.
    const ClsData::Enemy_Info* e = &list[0];
    const size_t n = std::min<size_t>(list.size(), 5);
    for (size_t i = 0; i < n; ++i)
        if (list[i].Level_ == ClsData::TraningInfo.TraningIdx_) {
            e = &list[i];
            break;
        }
    EAttack_ = e->Attack_;
    EHP_ = e->HP_;
    EFireRate_ = e->FireRate_ * 0.5f;
    // The kill goal that the training coroutine checks at each tick.
    ClsData::TraningInfo.MaxKillCount = e->Count_;
    ESpeed = e->Speed_ * 2;
    EResponTime_ = e->ResponTime_ * 0.5f;
    EResponCnt_ = e->ResponCnt_;
    CopyRoadFlags(*e);
}

// Last kind in the sail's cycle: roads up to 4 release kinds 0 to 2, and from road 5 the follower
// joins. Training does the same from level 10.
int32_t WaveNew::SailLastTemplateIndex(int32_t rIdx) {
    return rIdx <= 4 ? 2 : 3;
}
int32_t WaveNew::TraningLastTemplateIndex(int32_t traningIdx) {
    return traningIdx <= 9 ? 2 : 3;
}

// The kinds have one flag each, whatever the reason, so a kind's first reason is logged and later
// ones are not. The index is used unchecked; CreateEnemy has already limited it to 0 to 3.
void WaveNew::SkipKind(int32_t k, const std::string& why) {
    if (skipLogged_[static_cast<size_t>(k)]) return;
    skipLogged_[static_cast<size_t>(k)] = true;
    LogMgr::ShowLog("WaveNew::CreateEnemy=kind " + std::to_string(k) + " " + why, true, 1);
}

// Takes one enemy of kind k from the pool, places it around the ship and gives it the current
// strength. False means none was released; the coroutines ignore that and move on to the next
// kind, so a missing kind leaves a gap in its turn.
bool WaveNew::CreateEnemy(int32_t k, double followerAttack, float followerSpeed) {
    if (k < 0 || k > 3) return false;
    if (!enemy[k]) {
        SkipKind(k, "has no template");
        return false;
    }
    // Enemies come from the pool alone; a kind not marked as pooled is passed over without a log
    // line.
    if (!enemyIsPooled[k] || !PoolingController::instance) return false;
    auto& pool = *PoolingController::instance;
    // TransPlayer comes first, then the registered player, and the origin when neither exists.
    const Vector3 ship =
        TransPlayer ? TransPlayer->transform().position()
                    : (Player::instance ? Player::instance->GetPlayerPosition() : Vector3{});
    auto place = [&](engine::GameObject& obj) {
        const int r = engine::Random::Game().Range(1, 9);
        const Vector3 a = SPos[r] ? SPos[r]->transform().localPosition : Vector3{};
        // Half of the spawn point's local offset, added to the ship's position: a point at (8, 6)
        // with the ship at (10, 0) gives (14, 3).
        obj.transform().localPosition =
            Vector3(a.x / 2 + ship.x, a.y / 2 + ship.y, a.z / 2 + ship.z);
    };
    auto& obj = pool.GetPoolingObject(*enemy[k]);
    if (k == kFollower) {
        place(obj);
        auto* f = obj.GetComponent<EnemyFollow>();
        if (!f) {
            // Switched on it would never leave; it waits in the pool and is taken again.
            SkipKind(k, enemy[k]->name + " makes no follower");
            return false;
        }
        // Followers get no shot interval; the mode's two factors scale their attack and speed.
        f->SetData(EHP_, EAttack_ * followerAttack, ESpeed * followerSpeed);
        return true;
    }
    auto* e = obj.GetComponent<Enemy>();
    if (!e) {
        SkipKind(k, enemy[k]->name + " makes no enemy");
        return false;
    }
    place(obj);
    e->SetPathNew();
    // With speed 4 and interval 1.5, kind 0 flies at 3, kind 1 keeps 4 but shoots every 3, and
    // kind 2 takes both values as they are.
    switch (k) {
        case 0:
            e->SetData(EHP_, EAttack_, EFireRate_, ESpeed - 1);
            break;
        case 1:
            e->SetData(EHP_, EAttack_, EFireRate_ * 2, ESpeed);
            break;
        default:
            e->SetData(EHP_, EAttack_, EFireRate_, ESpeed);
            break;
    }
    return true;
}

engine::Routine WaveNew::CreateEnemyWaveSail() {
    k_ = 0;
    for (;;) {
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, kSailFollowerAttack, kSailFollowerSpeed);
            // k_ carries over between ticks, so the mix shifts: with three kinds and four enemies
            // a tick, the first releases 0, 1, 2, 0 and the next 1, 2, 0, 1. The limit is read at
            // every step and follows a change of road at once.
            if (++k_ > SailLastTemplateIndex(ClsData::RoadCurr.RIdx)) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

engine::Routine WaveNew::CreateEnemyWaveTraning() {
    k_ = 0;
    for (;;) {
        auto& ti = ClsData::TraningInfo;
        // Looked at once a tick, so a level ends at the first tick after its goal is met and not
        // at the kill itself.
        if (ti.KillCount >= ti.MaxKillCount) TraningnextWave();
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, kTraningFollowerAttack, kTraningFollowerSpeed);
            if (++k_ > TraningLastTemplateIndex(ti.TraningIdx_)) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

engine::Routine WaveNew::CreateEnemyWaveEndLess() {
    k_ = 0;
    for (;;) {
        // One step is enough, because EndLessnextWave sets the count to the old goal, which lies
        // below the new one.
        if (ClsData::G_EndLessKillCount >= ClsData::G_EndLessNextKillCount) EndLessnextWave();
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, 1, kEndLessFollowerSpeed);
            if (++k_ > 3) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

engine::Routine WaveNew::CreateEnemyWaveEndLess2() {
    k_ = 0;
    for (;;) {
        if (ClsData::G_EndLess2KillCount >= ClsData::G_EndLess2NextKillCount) EndLess2nextWave();
        for (int32_t i = 0; i < EResponCnt_; ++i) {
            CreateEnemy(k_, 1, kEndLessFollowerSpeed);
            // Wraps after kind 2, so this mode releases no followers.
            if (++k_ > 2) k_ = 0;
        }
        co_await engine::WaitForSeconds(EResponTime_);
    }
}

// Drops a meteor at a random spawn point every kMeteorInterval. The loop keeps running while play
// is off and just makes nothing, so it picks up again without a restart.
engine::Routine WaveNew::CreateBGUnit() {
    for (;;) {
        if (ClsData::G_IsPlay && !mBGUnit && !meteorLogged_) {
            meteorLogged_ = true;
            LogMgr::ShowLog("WaveNew::CreateBGUnit=no meteor template", true, 1);
        }
        if (ClsData::G_IsPlay && mBGUnit && PoolingController::instance) {
            const int r = engine::Random::Game().Range(1, 9);
            auto& m = PoolingController::instance->GetPoolingObject(*mBGUnit);
            if (SPos[r]) {
                // Uses the spawn point's world place and angle directly, unlike enemies, which are
                // set around the ship from half its local offset.
                m.transform().SetPosition(SPos[r]->transform().position());
                m.transform().SetEulerZ(SPos[r]->transform().eulerZ());
            }
            m.SetActive(true);
        }
        co_await engine::WaitForSeconds(kMeteorInterval);
    }
}

}  // namespace starsail
