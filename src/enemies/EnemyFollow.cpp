/*
 * Steers an enemy at the ship's current position each frame and rams it for attack_, whatever
 * health it has left. A ram ends in the rewarded Destruction; the end of play or too great a
 * distance goes straight to DestructionEnd.
 */
#include "enemies/EnemyFollow.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"
#include "state/LogMgr.h"

namespace starsail {

using engine::Vector3;

void EnemyFollow::SetData(double H, double A, float Speed) {
    health_ = H;
    attack_ = A;
    speed = Speed;
    gameObject().SetActive(true);
}

void EnemyFollow::Update() {
    if (!ClsData::G_IsPlay) DestructionEnd();
    if (!Player::instance) return;
    const Vector3 ship = Player::instance->GetPlayerPosition();
    const Vector3 p = transform().position();
    const engine::Vector2 d = engine::Vector2(ship - p).normalized();
    disvec = d;
    transform().Translate(disvec * (time().deltaTime * speed));
    // A ship straight above gives 90 - 90 = 0, so local up faces it. At zero distance the old
    // rotation is kept, as atan2(0, 0) would snap it to -90.
    if (d.x != 0 || d.y != 0) transform().SetEulerZ(std::atan2(d.y, d.x) * engine::kRad2Deg - 90);
    const Vector3 q = transform().position();
    // The check at the top does not return, so activeSelf keeps an enemy already switched off this
    // frame from being released again.
    if (gameObject().activeSelf() &&
        (std::fabs(q.x - ship.x) > kLeaveDistance || std::fabs(q.y - ship.y) > kLeaveDistance))
        DestructionEnd();
}

void EnemyFollow::OnTriggerEnter2D(engine::Collider2D& other) {
    try {
        if (other.gameObject().tag == "Player") {
            if (auto* ship = Player::Get()) ship->GetDamage(attack_);
            Destruction();
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("EnemyFollow::OnTriggerEnter2D=") + e.what(), true, 1);
    }
}

void EnemyFollow::DestructionEnd() {
    if (isPooled)
        PoolingController::Release(gameObject());
    else
        scene().Destroy(&gameObject());
}

}  // namespace starsail
