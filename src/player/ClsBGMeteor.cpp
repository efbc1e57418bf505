/*
 * OnEnable rolls picture, size and speed, and Update moves the meteor along its own up direction
 * until it is far from the ship. The heading is not rolled here: it comes from the object's
 * rotation.
 */
#include "player/ClsBGMeteor.h"

#include <cmath>
#include <exception>
#include <string>

#include "enemies/ClsPlanetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/LogMgr.h"

namespace starsail {

void ClsBGMeteor::Awake() {
    if (!PlanetIcon) PlanetIcon = gameObject().GetComponent<engine::SpriteRenderer>();
}

void ClsBGMeteor::KindValues(int kind, float& scale, float& spd) {
    static constexpr float kScale[5] = {0.5f, 0.7f, 1.0f, 0.8f, 0.65f};
    static constexpr float kSpeed[5] = {2.5f, 3, 5, 2, 4};
    // An unknown kind falls back to kind 1: scale 0.5, speed 2.5.
    const int i = (kind >= 1 && kind <= 5) ? kind - 1 : 0;
    scale = kScale[i];
    spd = kSpeed[i];
}

void ClsBGMeteor::OnEnable() {
    try {
        auto& rnd = engine::Random::Cosmetic();
        auto* planets = ClsPlanetMgr::Get();
        std::shared_ptr<engine::Sprite> picture = planets ? planets->GetMeteorSprite() : nullptr;
        const int kind = rnd.Range(1, 6);
        float s = 1, v = 4;
        KindValues(kind, s, v);
        // Without a manager or a picture the old sprite stays, while scale and speed still change.
        if (PlanetIcon && picture) PlanetIcon->sprite = std::move(picture);
        transform().localScale = {s, s, 1};
        speed = v;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsBGMeteor::OnEnable=") + e.what(), true, 1);
    }
}

void ClsBGMeteor::Update() {
    auto& tf = transform();
    const engine::Vector2 up = tf.up();
    const float step = speed * time().deltaTime;
    tf.Translate({up.x * step, up.y * step, 0});
    // With no ship there is nothing to measure from, so the meteor drifts on and stays in play.
    if (!Player::instance) return;
    const engine::Vector3 ship = Player::instance->GetPlayerPosition();
    const engine::Vector3 p = tf.position();
    // Either axis alone is enough, so the limit is a square reaching 20 each way from the ship.
    if (std::fabs(p.x - ship.x) > kLeaveDistance || std::fabs(p.y - ship.y) > kLeaveDistance)
        PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
