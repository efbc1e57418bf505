#include "player/Projectile.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PlayerLinks.h"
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
                if (Player::instance) Player::instance->GetDamage(damage);
            } else if (t == "Mine") {
                if (auto* mine = o.GetComponent<ProjectilePMine>())
                    mine->Destruction();
                else
                    PoolingController::Remove(o, false);
            } else {
                return;
            }
        } else {
            if (t == "Enemy") {
                if (PlayerLinks::EnemyDamage) PlayerLinks::EnemyDamage(o, damage);
            } else if (t == "EnemyF") {
                if (PlayerLinks::EnemyFollowDamage) PlayerLinks::EnemyFollowDamage(o, damage);
            } else if (t == "Boss") {
                if (PlayerLinks::BossDamage)
                    PlayerLinks::BossDamage(damage, transform().position());
            } else {
                return;
            }
        }
        if (hitVFX && PoolingController::instance) {
            auto& fx = PoolingController::instance->GetPoolingObject(*hitVFX);
            fx.transform().SetPosition(transform().position());
            fx.SetActive(true);
        }
        if (destroyedByCollision) Destruction();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("Projectile::OnTriggerEnter2D Error=") + e.what(), true, 1);
    }
}

void Projectile::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
