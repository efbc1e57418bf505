/*
 * Applies damage to an enemy and settles its death. GetDamage and GetIndestructibleDamage both
 * lead to Destruction once health_ is 0 or less; it books the rewards for the running G_GameMode,
 * plays the effects and leaves the removal to the subclass's DestructionEnd. The rewards go to
 * shared ClsData counters, among them the GetCount_ that ClsPlanet's arrival rules test.
 */
#include "enemies/EnemyBody.h"

#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "flow/ObjectMgr.h"
#include "player/PoolingController.h"
#include "progress/SoundManager.h"
#include "state/ClsData.h"

namespace starsail {

using engine::Vector3;

void EnemyBody::GetDamage(double damage) {
    if (!gameObject().activeInHierarchy()) return;
    health_ -= damage;
    if (health_ <= 0) {
        ClsData::G_TotalKillCount += 1;
        Destruction();
        return;
    }
    HitFlash();
}

void EnemyBody::GetIndestructibleDamage(float frequency, double damage) {
    if (!gameObject().activeInHierarchy()) return;
    // With a frequency of 0.5, a hit at 10.0 blocks the beam up to and including 10.5.
    if (time().time <= nextRayDamage) return;
    health_ -= damage;
    if (health_ <= 0) {
        Destruction();
        return;
    }
    HitFlash();
    nextRayDamage = time().time + frequency;
}

void EnemyBody::Destruction() {
    // A second death in the same frame (a shot and a ram together) pays nothing more.
    if (!gameObject().activeInHierarchy() || gameObject().isDestroyed()) return;
    // Rewards are booked before the HUD is refreshed in DeathEffects. DestructionEnd comes last,
    // since the effects still need the enemy's position.
    CreditKill();
    DeathEffects();
    DestructionEnd();
}

void EnemyBody::CreditKill() const {
    auto& pi = ClsData::PlayerInfo;
    auto& rc = ClsData::RoadCurr;
    switch (ClsData::G_GameMode) {
        case 1:
            pi.Money += rc.GetMoney_;
            pi.KillCount += 1;
            rc.Money += rc.GetMoney_;
            rc.KillCount += 1;
            // This count is what lets the ship arrive at its destination.
            ClsData::Enemy_Info_Sail.GetCount_ += 1;
            ClsData::ShipCurrInfo.GetScore_ += pi.GetExp;
            break;
        case 9:
        case 99:
            // A path enemy adds no money or kill here, but its death is still reported to WaveNew
            // below.
            if (follower_) {
                pi.Money += rc.GetMoney_;
                pi.KillCount += 1;
            }
            if (auto* waves = WaveNew::Get()) {
                if (ClsData::G_GameMode == 9)
                    waves->EnemyKill();
                else
                    waves->EnemyKill2();
            }
            break;
        // Modes not named above land here, including the 11 that ClsPlanet::Arrived sets for the
        // boss fight.
        default:
            pi.Money += rc.GetMoney_;
            pi.KillCount += 1;
            ClsData::TraningInfo.Money += rc.GetMoney_;
            ClsData::TraningInfo.KillCount += 1;
            ClsData::ShipCurrInfo.GetScore_ += pi.GetExp;
            break;
    }
}

void EnemyBody::DeathEffects() {
    if (auto* om = ObjectMgr::Get()) om->ShipInfoShow();
    const Vector3 p = transform().position();
    if (destructionVFX) {
        // Without a pool the explosion is instantiated instead of being dropped.
        if (destructionVFXIsPooled && PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*destructionVFX);
            fx.transform().SetPosition(p);
            fx.SetActive(true);
        } else {
            scene().Instantiate(*destructionVFX, p, 0);
        }
    }
    if (auto* drops = GameController::Get()) drops->CreateBonus(p.x, p.y);
    if (auto* sound = SoundManager::Get()) sound->PlaySound("explosion");
}

void EnemyBody::HitFlash() {
    // Unlike the explosion, the flash has no fallback: without a pool there is none.
    if (!hitRayEffect || !PoolingController::instance) return;
    auto& fx = PoolingController::instance->GetPoolingObject(*hitRayEffect);
    fx.transform().SetPosition(transform().position());
    fx.SetActive(true);
}

}  // namespace starsail
