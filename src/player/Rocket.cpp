/*
 * Flies a rocket in two phases that share TargetEnemy and IsFind. While there is no target, Update
 * moves it straight along its own up and calls Search at intervals; once Search stores a target,
 * Update steers at it and raises the speed. A touch deals the damage and ends the flight, as do
 * the end of play and too great a distance from the ship.
 */
#include "player/Rocket.h"

#include <cmath>

#include "enemies/Damageable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WorldShape.h"
#include "player/PlayLayers.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"

namespace starsail {

// A pooled rocket comes back with the fields of its last flight, so the target, the search flag
// and the gained speed are reset on each activation.
void Rocket::OnEnable() {
    IsFind = false;
    speed = startingSpeed;
    TargetEnemy.Reset();
}

void Rocket::Update() {
    if (!ClsData::G_IsPlay) {
        Destruction();
        return;
    }
    auto& t = transform();
    const float dt = time().deltaTime;
    engine::GameObject* target = TargetEnemy.Get();
    if (!target) {
        // The first frame without a target sets the search time to now, so the first look happens
        // at once and only the later ones wait for the interval.
        if (!IsFind) {
            IsFind = true;
            nextSearch_ = time().time;
        }
        if (IsFind && time().time >= nextSearch_) Search();
        t.Translate(engine::Vector3(t.up() * (speed * dt)));
    } else if (target->activeInHierarchy()) {
        engine::Vector3 d = target->transform().position() - t.position();
        engine::Vector2 dir = engine::Vector2(d).normalized();
        disvec = engine::Vector3(dir);
        t.Translate(engine::Vector3(dir * (dt * speed)));
        // Local up along the direction: up is +90 degrees from +x.
        if (dir.sqrMagnitude() > 0)
            t.SetEulerZ(std::atan2(dir.y, dir.x) * engine::kRad2Deg - 90.0f);
        // The limit is tested before the step is added, so speed can end slightly above maxSpeed:
        // 3.99 with acceleration 2 and a 0.02 s frame gives 4.03.
        if (speed < maxSpeed) speed += acceleration * dt;
    } else {
        // The target exists but is inactive. Dropping it costs one frame without movement; the
        // next Update finds no target and searches at once, since IsFind is already false.
        TargetEnemy.Reset();
    }
    if (Player::instance) {
        engine::Vector3 ship = Player::instance->FramePosition();
        engine::Vector3 p = t.position();
        if (std::fabs(p.x - ship.x) > kFar || std::fabs(p.y - ship.y) > kFar) Destruction();
    }
}

void Rocket::Search() {
    // The enemies of this frame that touch the search circle, in the physics' order.
    if (Player::instance) {
        const engine::WorldShape circle =
            engine::WorldShape::Circle(transform().position(), kSearchRadius);
        hits_.clear();
        for (auto* c : Player::instance->EnemiesThisFrame()) {
            const auto& o = c->gameObject();
            // The list was gathered earlier in the frame, so an enemy may have been destroyed or
            // switched off since.
            if (!c->isRegistered() || o.isDestroyed() || !o.activeInHierarchy()) continue;
            if (engine::WorldShape::Of(*c).Overlaps(circle)) hits_.push_back(c);
        }
    } else {
        scene().physics().OverlapCircle(transform().position(), kSearchRadius, hits_,
                                        PlayLayers::Mask(PlayLayers::Enemy));
    }
    // The last enemy in the query's order is the one kept.
    for (auto* c : hits_) {
        const std::string& tag = c->gameObject().tag;
        if (tag == "Enemy" || tag == "EnemyF") {
            IsFind = false;
            TargetEnemy = c->gameObject().ref();
        }
    }
    // IsFind is still true only when no enemy matched, so a lock schedules no further look.
    if (IsFind) nextSearch_ = time().time + kSearchInterval;
}

void Rocket::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == "Enemy" || tag == "EnemyF") {
        // The touched enemy gets no separate hit; it is hurt as one of the colliders within
        // attackRange.
        scene().physics().OverlapCircle(transform().position(), attackRange, hits_,
                                        PlayLayers::Mask(PlayLayers::Enemy));
        for (auto* c : hits_) {
            engine::GameObject& o = c->gameObject();
            if (o.tag != "Enemy" && o.tag != "EnemyF") continue;
            if (auto* body = o.GetComponent<Damageable>())
                body->GetDamage(damage, transform().position());
        }
        if (explosionVFX) {
            engine::GameObject* fx = nullptr;
            if (PoolingController::instance) {
                fx = &PoolingController::instance->GetPoolingObject(*explosionVFX);
                // The effect is placed and turned before it is activated, so its OnEnable already
                // sees the final pose.
                fx->transform().SetPosition(transform().position());
                fx->transform().SetEulerZ(transform().eulerZ());
                fx->SetActive(true);
            } else {
                scene().Instantiate(*explosionVFX, transform().position(), transform().eulerZ());
            }
        }
        Destruction();
    } else if (tag == "Boss") {
        // The boss takes the direct hit only, not the area.
        if (auto* body = other.gameObject().GetComponent<Damageable>())
            body->GetDamage(damage, transform().position());
        Destruction();
    }
}

void Rocket::Destruction() {
    PoolingController::Remove(gameObject(), isPooled);
}

}  // namespace starsail
