/*
 * Runs a boss through its fight. BossStart reads the level's row, starts a firing routine for each
 * armed turret and the countdown, and schedules the first heading; Update then flies that heading
 * until an EnemyEnd trigger calls for a new one. Hits go to ClsShipMgr, and the time left lives in
 * the shared ClsData::BossRestTime. BossEnd removes the boss, while a clock that runs out leads to
 * BossPlayFail instead.
 */
#include "enemies/ClsBoss.h"

#include <cmath>
#include <exception>
#include <string>

#include "enemies/BulletBoss.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "progress/ClsShipMgr.h"
#include "progress/SoundManager.h"
#include "state/ClsComFun.h"
#include "state/LogMgr.h"

namespace starsail {

using engine::Vector3;

namespace {
constexpr int32_t kChallenge = 3;
constexpr int32_t kSailBoss = 11;
constexpr engine::Color kClockWhite{1, 1, 1, 1};
constexpr engine::Color kClockRed = engine::Color::Hex(0xFF3B3B);
}  // namespace

void ClsBoss::Awake() {
    RegisterInstance();
}

void ClsBoss::OnDestroy() {
    Manager<ClsBoss>::OnDestroy();
    // Cleared only while it still points here, so that a late destruction does not wipe out the
    // boss of a newer fight.
    if (auto* hangar = ClsShipMgr::instance; hangar && hangar->BossScript == this)
        hangar->BossScript = nullptr;
}

const ClsData::Boss_Info* ClsBoss::Row(int32_t mode, int32_t lvl) {
    const auto* table = mode == kChallenge  ? &ClsData::Boss_Info_Default
                        : mode == kSailBoss ? &ClsData::Boss_SailInfo
                                            : nullptr;
    if (!table || lvl < 0 || lvl >= static_cast<int32_t>(table->size())) return nullptr;
    return &(*table)[lvl];
}

float ClsBoss::SpeedOf(int32_t lvl) {
    // The bounds are exclusive: level 9 flies at 1.6, level 10 at 1.8.
    if (lvl < 10) return 1.6f;
    if (lvl < 20) return 1.8f;
    if (lvl < 40) return 2.0f;
    if (lvl < 60) return 2.5f;
    if (lvl < 80) return 3.0f;
    if (lvl < 100) return 3.5f;
    return 4.0f;
}

int32_t ClsBoss::VolleySize(int32_t lvl) {
    if (lvl < 5) return 3;
    if (lvl < 10) return 4;
    if (lvl < 20) return 5;
    if (lvl < 30) return 6;
    return 7;
}

void ClsBoss::BossStart(int32_t lvl) {
    auto* hangar = ClsShipMgr::Get();
    // The last fight may have left the clock red.
    if (hangar) hangar->SetBossPlayRestTimeColor(kClockWhite);
    Level_ = lvl;
    // Ram damage is the sum of the three turret attacks, so 10, 20 and 5 make 35; a level without
    // a row gives 0. Both modes are worked out here and the collision picks one.
    auto ramOf = [lvl](int32_t mode) {
        const auto* r = Row(mode, lvl);
        return r ? r->T1_Attack_ + r->T2_Attack_ + r->T3_Attack_ : 0.0;
    };
    bossA_ = ramOf(kChallenge);
    bossSailA_ = ramOf(kSailBoss);
    speed = SpeedOf(lvl);
    // Copied once, so a change in the ship's attack during the fight does not alter the ram damage
    // it deals.
    if (auto* ship = Player::Get()) PlayerA_ = ship->GetPlayerAttack();
    ClsData::BossRestTime = ObjectMgr::GetBossPlayTime(Level_);
    const int32_t mode = ClsData::G_GameMode;
    // Without a row there are no turrets and no countdown, but the heading is still scheduled
    // below.
    if (const auto* r = Row(mode, Level_)) {
        const bool sail = mode == kSailBoss;
        const int32_t kinds[3] = {r->T1_Kind_, r->T2_Kind_, r->T3_Kind_};
        // Only the turrets the level arms are on the hull.
        for (int32_t n = 1; n <= 3; ++n)
            if (TPos[n - 1]) TPos[n - 1]->SetActive(kinds[n - 1] > 0);
        for (int32_t n = 1; n <= 3; ++n)
            if (kinds[n - 1] > 0)
                StartCoroutine(
                    std::string(sail ? "SailBossActivateT" : "BossActivateT") + std::to_string(n),
                    BossActivateT(n, mode));
        StartCoroutine("BossPlayRestTimeCheck", BossPlayRestTimeCheck());
    }
    // The boss stands still until this runs, as movingIsActive is set there.
    Invoke("SetPathPlayer", kHeadingDelay, [this] { SetPathPlayer(); });
}

engine::Routine ClsBoss::BossActivateT(int32_t n, int32_t mode) {
    const auto* r = Row(mode, Level_);
    if (!r) co_return;
    const int32_t kind[3] = {r->T1_Kind_, r->T2_Kind_, r->T3_Kind_};
    const double attack[3] = {r->T1_Attack_, r->T2_Attack_, r->T3_Attack_};
    const float rate[3] = {r->T1_FireRate_, r->T2_FireRate_, r->T3_FireRate_};
    const float shotSpeed[3] = {r->T1_Speed_, r->T2_Speed_, r->T3_Speed_};
    const int32_t i = n - 1;
    // Every turret of the boss fires the same number of shots; the level decides it.
    const int32_t count = VolleySize(Level_);
    if (n == 1)
        LogMgr::ShowLog("ClsBoss::BossStart rate=" + ClsComFun::GeneralText(rate[i], 7), false, 3);
    Vector3* firedAt[3] = {&TPos0, &TPos1, &TPos2};
    for (;;) {
        // The mount's own place, as the hull turns.
        const Vector3 P = TPos[i] ? TPos[i]->transform().position() : transform().position();
        *firedAt[i] = P;
        // Kinds 1 to 3 pick enemyBullet[kind - 1] and kind 4 releases ships. A kind without a shot
        // template fires nothing but keeps its clock.
        switch (kind[i]) {
            case 1:
            case 2:
            case 3:
                if (const auto* shot = enemyBullet[kind[i] - 1])
                    Bullet_Shot(*shot, P, count, attack[i], shotSpeed[i]);
                break;
            case 4:
                Enemy_Shot();
                break;
            default:
                break;
        }
        // A rate of 0 would fire every frame; a frame apart is the closest two volleys come.
        if (rate[i] > 0)
            co_await engine::WaitForSeconds(rate[i]);
        else
            co_await engine::NextFrame();
    }
}

void ClsBoss::Bullet_Shot(const engine::Template& shot, Vector3 P, int32_t count, double attack,
                          float shotSpeed) {
    auto* pool = PoolingController::instance;
    const int d = engine::Random::Game().Range(0, 360);
    for (int32_t i = 1; i <= count; ++i) {
        auto& obj = pool ? pool->GetPoolingObject(shot) : scene().Instantiate(shot);
        obj.transform().SetPosition(P);
        // The count starts at 1, so the first shot is already one step off d: with d = 90, three
        // shots leave at 100, 110 and 120 degrees.
        obj.transform().SetEulerZ(static_cast<float>(d) + kFanStep * static_cast<float>(i));
        // SetAttack switches the shot on, so it comes after place and angle are set; a shot
        // without the component is switched on directly.
        if (auto* b = obj.GetComponent<BulletBoss>())
            b->SetAttack(attack, shotSpeed);
        else
            obj.SetActive(true);
    }
}

void ClsBoss::Enemy_Shot() {
    if (enemyShip.empty() || !enemyShip[0]) return;
    // The ships are given a zero position and angle, not the turret's place.
    for (int i = 0; i < kShipsReleased; ++i) scene().Instantiate(*enemyShip[0], Vector3{}, 0);
}

engine::Routine ClsBoss::BossPlayRestTimeCheck() {
    for (;;) {
        co_await engine::WaitForSeconds(kClockStep);
        ClsData::BossRestTime -= kClockStep;
        // Tested before the colour, so the routine ends at zero and the fail path runs once per
        // countdown.
        if (ClsData::BossRestTime <= 0) {
            BossPlayFail();
            co_return;
        }
        if (ClsData::BossRestTime <= kRedClock)
            if (auto* hangar = ClsShipMgr::Get()) hangar->SetBossPlayRestTimeColor(kClockRed);
    }
}

void ClsBoss::BossPlayFail() {
    if (ClsData::G_GameMode == kSailBoss) {
        ClsData::RoadCurr.CPosX = ClsData::RoadCurr.SPosX;
        ClsData::RoadCurr.CPosY = ClsData::RoadCurr.SPosY;
    }
    if (auto* om = ObjectMgr::Get()) om->gameOverScreenSet();
    if (auto* ship = Player::Get()) ship->PlayerInfoSet(true);
}

void ClsBoss::SetPathPlayer() {
    const Vector3 me = transform().position();
    // Without a player the target is the boss itself; atan2(0, 0) is 0, so it heads right.
    const Vector3 target = Player::instance ? Player::instance->GetPlayerPosition() : me;
    Bangle = std::atan2(target.y - me.y, target.x - me.x) * 57.29578f;
    // Bangle is the direction of flight, Eangle the turn of the hull, whose local down faces the
    // player: a player due right gives 0 and 90. Update takes the 90 off again.
    Eangle = Bangle + 90;
    transform().SetEulerZ(Eangle);
    movingIsActive = true;
}

void ClsBoss::Update() {
    // A hitFlashUntil_ below zero means that no flash is waiting to end.
    if (hitFlash && hitFlashUntil_ >= 0 && time().time >= hitFlashUntil_) {
        hitFlash->SetActive(false);
        hitFlashUntil_ = -1;
    }
    if (!movingIsActive) return;
    const float a = (Eangle - 90) * engine::kDeg2Rad;
    const float step = speed * time().deltaTime;
    transform().Translate(Vector3(std::cos(a) * step, std::sin(a) * step, 0));
}

void ClsBoss::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        const std::string& tag = other.gameObject().tag;
        // Ramming hurts both sides: the ship takes the damage of the current mode, and the boss
        // takes PlayerA_.
        if (tag == "Player") {
            if (auto* ship = Player::Get()) {
                if (ClsData::G_GameMode == kChallenge)
                    ship->GetDamage(bossA_);
                else if (ClsData::G_GameMode == kSailBoss)
                    ship->GetDamage(bossSailA_);
            }
            if (auto* hangar = ClsShipMgr::Get()) hangar->BossDamage(PlayerA_, GetBossPosition());
        } else if (tag == "EnemyEnd") {
            SetPathPlayer();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsBoss::OnTriggerEnter2D=") + e.what(), true, 1);
    }
}

void ClsBoss::GetDamage(double damage, Vector3 hitPos) {
    if (ended_) return;
    if (auto* hangar = ClsShipMgr::Get()) hangar->BossDamage(damage, hitPos);
}

void ClsBoss::HitEffect(Vector3 HitPos) {
    if (hitFlash) {
        hitFlash->SetActive(true);
        // A further hit during the flash moves its end later.
        hitFlashUntil_ = time().time + kHitFlashTime;
    }
    if (!hitRayEffect || !PoolingController::instance) return;
    auto& fx = PoolingController::instance->GetPoolingObject(*hitRayEffect);
    fx.transform().SetPosition(HitPos);
    fx.SetActive(true);
}

Vector3 ClsBoss::GetBossPosition() const {
    return transform().position();
}

void ClsBoss::BossEnd() {
    if (ended_) return;
    // Set before anything else happens, so a second call cannot repeat the explosion, and
    // GetDamage drops hits from now on.
    ended_ = true;
    LogMgr::ShowLog("ClsBoss::BossEnd Start", false, 3);
    const Vector3 at = GetBossPosition();
    if (destructionVFX) {
        // A pooled effect takes the hull's angle. Without a pool, or with the setting off, a new
        // object is made at angle 0.
        if (destructionVFXIsPooled && PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*destructionVFX);
            fx.transform().SetPosition(at);
            fx.transform().SetEulerZ(transform().eulerZ());
            fx.SetActive(true);
        } else {
            scene().Instantiate(*destructionVFX, at, 0);
        }
    }
    if (auto* sound = SoundManager::Get()) sound->PlaySound("explosion");
    // A new fight may place its boss in this same frame, before the destruction is flushed.
    if (isInstance()) instance = nullptr;
    if (auto* hangar = ClsShipMgr::instance; hangar && hangar->BossScript == this)
        hangar->BossScript = nullptr;
    // Destruction waits for the flush, so switching off takes the boss out of play now.
    gameObject().SetActive(false);
    scene().Destroy(&gameObject());
}

}  // namespace starsail
