// A path enemy: flies straight at the aim point (the ship, while a sail runs) and on through it,
// shoots at a fixed interval, turns back at the play-area bounds, rams the ship, and when it
// dies pays the running mode's kill rewards and may leave a drop.
#pragma once

#include "enemies/EnemyBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {
class Collider2D;
}

namespace starsail {

class Enemy final : public EnemyBody {
  public:
    // attack_ is the damage of each shot.
    float fireRate_ = 5;  // seconds between shots
    float Eangle = 0;     // heading + 90: the object's rotation, local y pointing backwards
    float Bangle = 0;     // angle of the direction to the aim point
    bool movingIsActive = false;
    engine::GameObject* WavePos0 = nullptr;  // marker moved to the aim point on every new heading

    // Template settings.
    const engine::Template* Projectile = nullptr;
    bool projectileIsPooled = true;
    // Strength and pace; activates the enemy and starts its shooting.
    void SetData(double H, double A, float FireRate, float Speed);
    // Heads for the aim point.
    void SetPathNew();
    Enemy() : EnemyBody(false) {}

    void DestructionEnd() override;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The shooting: one shot at once, then one every fireRate_ seconds of game time while the
    // enemy is active. Stepped in Update, so that a release starts no routine and allocates
    // nothing.
    bool shootingIsActive() const { return shooting_; }
    void Fire();

    void OnDisable() override;

  private:
    bool shooting_ = false;
    double nextShot_ = 0;  // game time of the next shot
};

}  // namespace starsail
