#include "player/ProjectileSwirling.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PlayerLinks.h"
#include "player/PoolingController.h"
#include "state/LogMgr.h"

namespace starsail {

void ProjectileSwirling::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        engine::GameObject& o = other.gameObject();
        if (enemyBullet) {
            if (o.tag != "Player") return;
            if (Player::instance) Player::instance->GetDamage(damage);
        } else if (o.tag == "Enemy") {
            if (PlayerLinks::EnemyDamage) PlayerLinks::EnemyDamage(o, damage);
        } else if (o.tag == "EnemyF") {
            if (PlayerLinks::EnemyFollowDamage) PlayerLinks::EnemyFollowDamage(o, damage);
        } else {
            return;  // the boss among them: a swirling shot passes it
        }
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
