/*
 * Flies a boss's shot and takes it out of play. SetAttack stores damage and speed before it
 * switches the shot on; Update and the trigger handler then both end it through Remove, which
 * passes it to PoolingController.
 */
#include "enemies/BulletBoss.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "player/ProjectilePMine.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void BulletBoss::SetAttack(double A, float Speed) {
    damage = A;
    speed = Speed;
    gameObject().SetActive(true);
}

void BulletBoss::Update() {
    if (!ClsData::G_IsPlay) {
        Remove();
        return;
    }
    auto& t = transform();
    const float a = t.eulerZ() * engine::kDeg2Rad;
    const float step = speed * time().deltaTime;
    // Local up at angle a is (-sin a, cos a): 0 degrees flies up, 90 degrees flies left.
    t.Translate(engine::Vector3(-std::sin(a) * step, std::cos(a) * step, 0));
    if (!Player::instance) return;
    const engine::Vector3 ship = Player::instance->FramePosition();
    const engine::Vector3 p = t.position();
    // Each axis is tested alone, so a shot 9 away on both stays, though it is over 12 units off.
    if (std::fabs(p.x - ship.x) > kFar || std::fabs(p.y - ship.y) > kFar) Remove();
}

void BulletBoss::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        engine::GameObject& o = other.gameObject();
        if (o.tag == "Player") {
            if (auto* ship = Player::Get()) ship->GetDamage(damage);
        } else if (o.tag == "Mine") {
            if (auto* mine = o.GetComponent<ProjectilePMine>())
                mine->Destruction();
            else
                PoolingController::Remove(o, false);
        } else {
            // Any other tag returns before the removal below, so the shot flies on through it.
            return;
        }
        if (destroyedByCollision) Remove();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("BulletBoss::OnTriggerEnter2D=") + e.what(), false, 3);
    }
}

void BulletBoss::Remove() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
