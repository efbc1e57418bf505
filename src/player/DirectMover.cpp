#include "player/DirectMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "player/Projectile.h"
#include "state/ClsData.h"

namespace starsail {

void DirectMover::OnEnable() {
    // The pace factor is applied once per instance, before its first step.
    if (paced_) {
        speed *= ClsData::G_AccRate;
        paced_ = false;
    }
}

void DirectMover::Update() {
    auto& t = transform();
    // A shot keeps its heading: its direction is worked out again only when it was turned.
    const float z = t.eulerZ();
    if (z != dirAngle_) {
        dirAngle_ = z;
        const float a = z * engine::kDeg2Rad;
        dir_ = engine::Vector2{-std::sin(a), std::cos(a)} * direction_;
    }
    t.Translate(engine::Vector3(dir_ * (speed * time().deltaTime)));
    if (removal_ == Removal::Never) return;
    if (removal_ == Removal::ShotRule && !ClsData::G_IsPlay) {
        RemoveShot();
        return;
    }
    if (!Player::instance) return;
    engine::Vector3 ship = Player::instance->FramePosition();
    engine::Vector3 p = t.position();
    if (std::fabs(p.x - ship.x) > kFar || std::fabs(p.y - ship.y) > kFar) {
        if (removal_ == Removal::DestroyWhenFar)
            scene().Destroy(&gameObject());
        else
            RemoveShot();
    }
}

void DirectMover::RemoveShot() {
    auto* shot = gameObject().GetComponent<Projectile>();
    PoolingController::Remove(gameObject(), shot ? shot->isPooled : false);
}

}  // namespace starsail
