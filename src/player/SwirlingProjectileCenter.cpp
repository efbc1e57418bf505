/*
 * Moves the centre of the pair forward and places its child shots to either side by writing their
 * local positions. Start must run before the first Update, since it derives maxRadius from the
 * weapon power. The centre lives until play ends, both shots are gone or it is too far from the
 * ship.
 */
#include "player/SwirlingProjectileCenter.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "player/Player.h"
#include "player/ProjectileSwirling.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

void SwirlingProjectileCenter::Start() {
    // Without a ship the power counts as 1. At power 3 the default radius grows to 0.6 * 3 = 1.8,
    // which takes 1.2 s at the default expansion speed.
    int power = Player::instance ? Player::instance->weaponPower : 1;
    rotationSpeed = basicRotationSpeed * static_cast<float>(power);
    maxRadius = basicMaxRadius * static_cast<float>(power);
    radius = 0;
    // The speed is scaled in place, so a second call would apply the rate twice.
    speed = speed * ClsData::G_AccRate;
}

void SwirlingProjectileCenter::Update() {
    if (!ClsData::G_IsPlay) {
        scene().Destroy(&gameObject());
        return;
    }
    // A child on its way out (destroyed this frame) no longer counts. Each shot keeps its own
    // side: the first spreads left, the second right, whichever of them is left.
    int n = 0;
    for (auto* c : gameObject().children())
        if (!c->isDestroyed()) ++n;
    if (n == 0) {
        scene().Destroy(&gameObject());
        return;
    }
    if (radius < maxRadius) {
        radius += expansionSpeed * time().deltaTime;
        for (auto* c : gameObject().children()) {
            if (c->isDestroyed()) continue;
            auto* shot = c->GetComponent<ProjectileSwirling>();
            // The stored pointers are only compared with the living children, not followed,
            // because a shot may already be gone.
            if (shot && shot == firstProjectile)
                c->transform().localPosition = {-radius, 0, 0};
            else if (shot && shot == secondProjectile)
                c->transform().localPosition = {radius, 0, 0};
        }
    }
    auto& t = transform();
    t.Translate(engine::Vector3(t.up() * (speed * time().deltaTime)));
    if (Player::instance) {
        engine::Vector3 ship = Player::instance->FramePosition();
        engine::Vector3 p = t.position();
        if (std::fabs(p.x - ship.x) > kFar || std::fabs(p.y - ship.y) > kFar)
            scene().Destroy(&gameObject());
    }
}

void SwirlingProjectileCenter::SetAttack(double A) {
    try {
        if (!firstProjectile || !secondProjectile)
            throw std::runtime_error("a shot of the pair is missing");
        // Both pointers are checked first, so the attack reaches both shots or neither.
        firstProjectile->damage = A;
        secondProjectile->damage = A;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("SwirlingProjectileCenter::SetAttack Error=") + e.what(), false,
                        3);
    }
}

}  // namespace starsail
