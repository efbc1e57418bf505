/*
 * Flies an enemy along a straight heading, fires at intervals and removes it after a ram, when it
 * strays too far or when play stops. SetData sets the strength and starts the shooting, and
 * SetPathNew fixes the heading and starts the movement; Update carries both on. A ram takes the
 * rewarded path through Destruction, while straying and the end of play go straight to
 * DestructionEnd.
 */
#include "enemies/Enemy.h"

#include <cmath>
#include <exception>
#include <string>

#include "enemies/GameController.h"
#include "enemies/WaveNew.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "player/ScatteringProjectilesCreator.h"
#include "progress/SoundManager.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

using engine::Vector3;

namespace {
// Tests a square, not a circle: with the ship at (0, 0), an enemy at (14, 14) stays and one at
// (16, 0) leaves. Without a ship nothing counts as far.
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
    // The first shot uses the current position and rotation, so the enemy has to be placed before
    // SetData is called.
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
    // From (0, 10) towards (0, 0) the direction is -90 degrees and Eangle 0: an unrotated enemy
    // flies down.
    Bangle = std::atan2(aim.y - p.y, aim.x - p.x) * 57.29578f;
    Eangle = Bangle + 90;
    transform().SetEulerZ(Eangle);
    movingIsActive = true;
}

void Enemy::Update() {
    if (shooting_ && time().time >= nextShot_) {
        Fire();
        // Counted from this frame, not from the due time: a shot due at 5.0 but fired at 5.02 puts
        // the next at 10.02 for an interval of 5.
        nextShot_ = time().time + fireRate_;
    }
    if (movingIsActive) {
        const float a = (Eangle - 90) * engine::kDeg2Rad;
        transform().Translate(Vector3(std::cos(a), std::sin(a), 0) * (speed * time().deltaTime));
        if (FarFromShip(transform().position())) {
            DestructionEnd();
            // Without this return, the check below could remove the enemy a second time.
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
        // Activated last, because EnemyHomingProjectile::OnEnable aims from the position the shot
        // has by then.
        shot.SetActive(true);
        return;
    }
    scene().Instantiate(*Projectile, p, rot);
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        const std::string& t = other.gameObject().tag;
        if (t == "Player") {
            // A ram: whatever hit points it has left become the damage.
            if (auto* ship = Player::Get()) ship->GetDamage(health_);
            Destruction();
        } else if (t == "EnemyEnd") {
            SetPathNew();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("Enemy::OnTriggerEnter2D=") + e.what(), true, 1);
    }
}

void Enemy::DestructionEnd() {
    // A reused enemy must not fly on along its old heading before SetPathNew gives it a new one.
    movingIsActive = false;
    if (isPooled) {
        shooting_ = false;
        PoolingController::Release(gameObject());
    } else {
        scene().Destroy(&gameObject());
    }
}

}  // namespace starsail
