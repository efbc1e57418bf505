/*
 * Deals the beam's repeated damage through the touched enemy's Damageable and matches the beam's
 * look to the ship's weapon power.
 */
#include "player/PlayerRay.h"

#include "enemies/Damageable.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"

namespace starsail {

void PlayerRay::Start() {
    UpdateVfx();
}

void PlayerRay::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag != "Enemy" && o.tag != "EnemyF") return;
    if (auto* body = o.GetComponent<Damageable>()) body->GetIndestructibleDamage(frequency, damage);
}

void PlayerRay::UpdateVfx() {
    int power = Player::instance ? Player::instance->weaponPower : 1;
    if (power < 1 || power > 4) return;
    engine::GameObject* stages[3] = {rayVfx.stage2, rayVfx.stage3, rayVfx.stage4};
    // Stages add up: power 3 shows stage2 and stage3 and hides stage4, while power 1 hides all
    // three.
    for (int i = 0; i < 3; ++i)
        if (stages[i]) stages[i]->SetActive(power >= i + 2);
}

}  // namespace starsail
