/*
 * Keeps an arrow on a circle round the ship, turned towards the boss, and hides it outside a boss
 * fight or when the boss is near.
 */
#include "enemies/BossPointer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"

namespace starsail {

void BossPointer::LateUpdate() {
    if (!arrow) return;
    const int32_t mode = ClsData::G_GameMode;
    const auto* hangar = ClsShipMgr::instance;
    const bool fight = ClsData::G_IsPlay && (mode == 3 || mode == 11) && hangar &&
                       hangar->BossScript && Player::instance;
    if (!fight) {
        if (arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    const engine::Vector3 ship = Player::instance->GetPlayerPosition();
    const engine::Vector3 d = hangar->GetBossPosition() - ship;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const bool show = dist > showBeyond;
    if (arrow->activeSelf() != show) arrow->SetActive(show);
    // Beyond here dist exceeds showBeyond, so a showBeyond of zero or more rules out dividing by
    // zero below.
    if (!show) return;
    arrow->transform().SetPosition(ship +
                                   engine::Vector3(d.x / dist * radius, d.y / dist * radius, 0));
    // atan2 measures from the x axis but the picture points up: a boss due right gives 0 - 90 =
    // -90.
    arrow->transform().SetEulerZ(std::atan2(d.y, d.x) * engine::kRad2Deg - 90);
}

}  // namespace starsail
