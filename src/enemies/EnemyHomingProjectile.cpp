#include "enemies/EnemyHomingProjectile.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "state/ClsData.h"

namespace starsail {

void EnemyHomingProjectile::OnEnable() {
    if (!Player::instance || ClsData::RoadCurr.PlayerAutoTarget_ != std::optional<std::string>("Y"))
        return;
    const engine::Vector3 ship = Player::instance->GetPlayerPosition();
    const engine::Vector3 p = transform().position();
    const float dx = ship.x - p.x, dy = ship.y - p.y;
    if (dx == 0 && dy == 0) return;
    // Enemy shots fly along their local down, so the down axis is the one turned at the ship.
    transform().SetEulerZ(std::atan2(dy, dx) * engine::kRad2Deg + 90);
}

}  // namespace starsail
