/*
 * Places and turns the arrow round the ship, in LateUpdate so that it follows the frame's
 * movement, and switches the renderer only when visibility changes.
 */
#include "player/TargetPointer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Player.h"
#include "state/ClsData.h"

namespace starsail {

void TargetPointer::LateUpdate() {
    auto* ship = Player::instance;
    bool show = false;
    engine::Vector3 d;
    if (ship && ClsData::G_IsPlay && ClsData::G_GameMode == 1) {
        d = ship->Epos - ship->GetPlayerPosition();
        show = std::sqrt(d.x * d.x + d.y * d.y) >= showBeyond;
    }
    if (show != shown_) {
        shown_ = show;
        if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->SetEnabled(show);
    }
    if (!show) return;
    const float a = std::atan2(d.y, d.x);
    auto& tf = transform();
    tf.localPosition = {std::cos(a) * radius, std::sin(a) * radius, 0};
    // A star straight to the right gives a = 0, so the arrow sits at (radius, 0) turned by -90.
    tf.localEulerZ = a * 57.29578f - 90;
}

}  // namespace starsail
