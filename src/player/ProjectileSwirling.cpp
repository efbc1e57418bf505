/*
 * Turns a trigger touch into damage: an enemy's shot hurts only what is tagged Player, the
 * player's own only Enemy and EnemyF. Each early return leaves the shot flying on.
 */
#include "player/ProjectileSwirling.h"

#include <exception>
#include <string>

#include "enemies/Damageable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/LogMgr.h"

namespace starsail {

void ProjectileSwirling::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        engine::GameObject& o = other.gameObject();
        if (enemyBullet) {
            if (o.tag != "Player") return;
            if (auto* ship = Player::Get()) ship->GetDamage(damage);
        } else if (o.tag == "Enemy" || o.tag == "EnemyF") {
            if (auto* body = o.GetComponent<Damageable>())
                body->GetDamage(damage, transform().position());
        } else {
            return;  // the boss among them: a swirling shot passes it
        }
        // Reached on a matching tag even when no ship or Damageable was there to take the damage,
        // so the tag alone decides whether the shot is spent.
        if (destroyedByCollision) Destruction();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ProjectileSwirling::OnTriggerEnter2D Error=") + e.what(),
                        false, 3);
    }
}

void ProjectileSwirling::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
