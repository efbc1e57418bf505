/*
 * Settles what a shot does on contact: enemyBullet picks which tags count, the hit is dealt, then
 * a pooled flash appears and the shot is removed if it ends on impact. Contact with another tag
 * returns early, so the shot flies on without flash or removal.
 */
#include "player/Projectile.h"

#include <exception>
#include <string>

#include "enemies/Damageable.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "player/ProjectilePMine.h"
#include "state/LogMgr.h"

namespace starsail {

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        engine::GameObject& o = other.gameObject();
        const std::string& t = o.tag;
        if (enemyBullet) {
            if (t == "Player") {
                if (auto* ship = Player::Get()) ship->GetDamage(damage);
            } else if (t == "Mine") {
                // A mine goes through its own Destruction, so that its own isPooled decides
                // between deactivating and destroying; an object without that component is
                // destroyed outright.
                if (auto* mine = o.GetComponent<ProjectilePMine>())
                    mine->Destruction();
                else
                    PoolingController::Remove(o, false);
            } else {
                return;
            }
        } else {
            if (t != "Enemy" && t != "EnemyF" && t != "Boss") return;
            if (auto* body = o.GetComponent<Damageable>())
                body->GetDamage(damage, transform().position());
        }
        if (hitVFX && PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*hitVFX);
            fx.transform().SetPosition(transform().position());
            fx.SetActive(true);
        }
        // A shot that outlives its hit can go on to hurt further targets it enters.
        if (destroyedByCollision) Destruction();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("Projectile::OnTriggerEnter2D Error=") + e.what(), true, 1);
    }
}

void Projectile::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
