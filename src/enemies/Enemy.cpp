#include "enemies/Enemy.h"

#include <cmath>
#include <exception>
#include <string>

#include "enemies/EnemyLinks.h"
#include "enemies/GameController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PlayerLinks.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ScatteringProjectilesCreator.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

using engine::Vector3;

namespace {
bool FarFromShip(Vector3 p) {
    if (!Player::instance) return false;
    const Vector3 s = Player::instance->GetPlayerPosition();
    return std::fabs(p.x - s.x) > Enemy::kLeaveDistance ||
           std::fabs(p.y - s.y) > Enemy::kLeaveDistance;
}
}  // namespace

void Enemy::SetData(double H, double A, float FireRate, float Speed) {
    health_ = H;
    attack_ = A;
    fireRate_ = FireRate;
    speed = Speed;
    gameObject().SetActive(true);
    shooting_ = true;
    Fire();
    nextShot_ = time().time + fireRate_;
}

void Enemy::OnDisable() {
    shooting_ = false;
}

void Enemy::SetPathNew() {
    const Vector3 aim{ClsData::RoadCurr.CPosX, ClsData::RoadCurr.CPosY, 0};
    if (WavePos0) WavePos0->transform().SetPosition(aim);
    const Vector3 p = transform().position();
    Bangle = std::atan2(aim.y - p.y, aim.x - p.x) * 57.29578f;
    Eangle = Bangle + 90;
    transform().SetEulerZ(Eangle);
    movingIsActive = true;
}

void Enemy::Update() {
    if (shooting_ && time().time >= nextShot_) {
        Fire();
        nextShot_ = time().time + fireRate_;
    }
    if (movingIsActive) {
        const float a = (Eangle - 90) * engine::kDeg2Rad;
        transform().Translate(Vector3(std::cos(a), std::sin(a), 0) * (speed * time().deltaTime));
        if (FarFromShip(transform().position())) {
            DestructionEnd();
            return;
        }
    }
    if (!ClsData::G_IsPlay) DestructionEnd();
}

void Enemy::Fire() {
    if (!Projectile) return;
    const Vector3 p = transform().position();
    const float rot = transform().eulerZ();
    if (projectileIsPooled && PoolingController::instance) {
        auto& shot = PoolingController::instance->GetPoolingObject(*Projectile);
        shot.transform().SetPosition(p);
        shot.transform().SetEulerZ(rot);
        if (auto* pr = shot.GetComponent<starsail::Projectile>())
            pr->damage = attack_;
        else if (auto* sc = shot.GetComponent<ScatteringProjectilesCreator>())
            sc->damage = attack_;
        shot.SetActive(true);
        return;
    }
    scene().Instantiate(*Projectile, p, rot);
}

bool Enemy::TakeHit(engine::GameObject& self, double& health, double damage,
                    const engine::Template* flash) {
    if (!self.activeInHierarchy()) return false;
    health -= damage;
    if (health <= 0) {
        ClsData::G_TotalKillCount += 1;
        return true;
    }
    HitFlash(self, flash);
    return false;
}

void Enemy::GetDamage(double damage) {
    if (TakeHit(gameObject(), health_, damage, hitRayEffect)) Destruction();
}

void Enemy::GetIndestructibleDamage(float frequency, double damage) {
    if (!gameObject().activeInHierarchy()) return;
    if (time().time <= nextRayDamage) return;
    health_ -= damage;
    if (health_ <= 0) {
        Destruction();
        return;
    }
    HitFlash(gameObject(), hitRayEffect);
    nextRayDamage = time().time + frequency;
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        const std::string& t = other.gameObject().tag;
        if (t == "Player") {
            // A ram: whatever hit points it has left become the damage.
            if (Player::instance) Player::instance->GetDamage(health_);
            Destruction();
        } else if (t == "EnemyEnd") {
            SetPathNew();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("Enemy::OnTriggerEnter2D=") + e.what(), true, 1);
    }
}

void Enemy::CreditKill(bool follower) {
    auto& pi = ClsData::PlayerInfo;
    auto& rc = ClsData::RoadCurr;
    switch (ClsData::G_GameMode) {
        case 1:
            pi.Money += rc.GetMoney_;
            pi.KillCount += 1;
            rc.Money += rc.GetMoney_;
            rc.KillCount += 1;
            ClsData::Enemy_Info_Sail.GetCount_ += 1;
            ClsData::ShipCurrInfo.GetScore_ += pi.GetExp;
            break;
        case 9:
        case 99:
            if (follower) {
                pi.Money += rc.GetMoney_;
                pi.KillCount += 1;
            }
            if (ClsData::G_GameMode == 9) {
                if (EnemyLinks::EnemyKill) EnemyLinks::EnemyKill();
            } else if (EnemyLinks::EnemyKill2) {
                EnemyLinks::EnemyKill2();
            }
            break;
        default:
            pi.Money += rc.GetMoney_;
            pi.KillCount += 1;
            ClsData::TraningInfo.Money += rc.GetMoney_;
            ClsData::TraningInfo.KillCount += 1;
            ClsData::ShipCurrInfo.GetScore_ += pi.GetExp;
            break;
    }
}

void Enemy::DeathEffects(engine::GameObject& self, const engine::Template* vfx, bool vfxPooled) {
    if (ObjectMgr::instance) ObjectMgr::instance->ShipInfoShow();
    const Vector3 p = self.transform().position();
    if (vfx) {
        if (vfxPooled && PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*vfx);
            fx.transform().SetPosition(p);
            fx.SetActive(true);
        } else {
            self.scene().Instantiate(*vfx, p, 0);
        }
    }
    if (GameController::instance) GameController::instance->CreateBonus(p.x, p.y);
    if (PlayerLinks::PlaySound) PlayerLinks::PlaySound("explosion");
}

void Enemy::HitFlash(engine::GameObject& self, const engine::Template* flash) {
    if (!flash || !PoolingController::instance) return;
    auto& fx = PoolingController::instance->GetPoolingObject(*flash);
    fx.transform().SetPosition(self.transform().position());
    fx.SetActive(true);
}

void Enemy::Destruction() {
    // A second death in the same frame (a shot and a ram together) pays nothing more.
    if (!gameObject().activeInHierarchy() || gameObject().isDestroyed()) return;
    CreditKill(false);
    DeathEffects(gameObject(), destructionVFX, destructionVFXIsPooled);
    DestructionEnd();
}

void Enemy::DestructionEnd() {
    movingIsActive = false;
    if (isPooled) {
        shooting_ = false;
        PoolingController::Release(gameObject());
    } else {
        scene().Destroy(&gameObject());
    }
}

}  // namespace starsail
