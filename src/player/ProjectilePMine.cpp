/*
 * Runs a mine that drifts along its up direction, stops, and lies in wait until an enemy touches
 * it. Activation restarts the drift count, since a reused object keeps its old fields; the timed
 * steps also remove the mine once play ends or the ship is too far away.
 */
#include "player/ProjectilePMine.h"

#include <cmath>
#include <exception>
#include <string>

#include "enemies/Damageable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

int ProjectilePMine::DriftSteps(int gameSpeed) {
    switch (gameSpeed) {
        case 1:
            return 100;
        case 3:
            return 40;
        default:
            return 60;
    }
}

void ProjectilePMine::OnEnable() {
    IsMove = true;
    steps_ = DriftSteps(ClsData::SoundSetting.GameSpeed);
    stepsDone_ = 0;
    nextStep_ = time().time;
}

// The drift runs at once on activation and then every 0.05 s of game time, for ever.
void ProjectilePMine::Update() {
    if (time().time >= nextStep_) {
        // Counted from now, so a late frame yields one step, not a burst of catch-up steps.
        nextStep_ = time().time + kStepInterval;
        Step();
    }
}

void ProjectilePMine::Step() {
    if (!ClsData::G_IsPlay) {
        Destruction();
        return;
    }
    auto& t = transform();
    if (IsMove) t.Translate(engine::Vector3(t.up() * (kDriftSpeed * time().deltaTime)));
    if (Player::instance) {
        engine::Vector3 ship = Player::instance->FramePosition();
        engine::Vector3 p = t.position();
        // Each axis is tested alone, so the limit is a square around the ship, not a circle.
        if (std::fabs(p.x - ship.x) > kFar || std::fabs(p.y - ship.y) > kFar) {
            Destruction();
            return;
        }
    }
    // The first step comes without a wait, so steps_ of 60 gives 61 moves, the last at least 60 *
    // 0.05 = 3 s after the first; later steps only run the removal checks.
    if (++stepsDone_ >= steps_ + 1) IsMove = false;
}

void ProjectilePMine::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        engine::GameObject& o = other.gameObject();
        if (o.tag != "Enemy" && o.tag != "EnemyF") return;
        if (auto* body = o.GetComponent<Damageable>())
            body->GetDamage(damage, transform().position());
        Destruction();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ProjectilePMine::OnTriggerEnter2D Error=") + e.what(), false,
                        3);
    }
}

void ProjectilePMine::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
