// A path enemy: flies straight at the aim point (the ship, while a sail runs) and on through it,
// shoots at a fixed interval, turns back at the play-area bounds, rams the ship, and when it
// dies pays the running mode's kill rewards and may leave a drop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {
class Collider2D;
}

namespace starsail {

class Enemy final : public engine::Component {
  public:
    double health_ = 0;
    double attack_ = 0;   // damage of each shot
    float fireRate_ = 5;  // seconds between shots
    float speed = 10;     // world units per second
    float Eangle = 0;     // heading + 90: the object's rotation, local y pointing backwards
    float Bangle = 0;     // angle of the direction to the aim point
    bool movingIsActive = false;
    engine::GameObject* WavePos0 = nullptr;  // marker moved to the aim point on every new heading

    // Template settings.
    const engine::Template* Projectile = nullptr;
    bool projectileIsPooled = true;
    const engine::Template* destructionVFX = nullptr;
    bool destructionVFXIsPooled = true;
    const engine::Template* hitRayEffect = nullptr;
    bool isPooled = true;
    double nextRayDamage = 0;  // game time before which the beam cannot hurt it again

    // Beyond this distance from the ship along x or y an enemy leaves without reward.
    static constexpr float kLeaveDistance = 15;

    // Strength and pace; activates the enemy and starts its shooting.
    void SetData(double H, double A, float FireRate, float Speed);
    // Heads for the aim point.
    void SetPathNew();
    // A hit by a shot, mine or rocket.
    void GetDamage(double damage);
    // A beam hit, counted at most once per `frequency` seconds.
    void GetIndestructibleDamage(float frequency, double damage);
    // Death with rewards, explosion and drop.
    void Destruction();
    // Quiet removal: no reward, no drop, no effect.
    void DestructionEnd();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The shooting: one shot at once, then one every fireRate_ seconds of game time while the
    // enemy is active. Stepped in Update, so that a release starts no routine and allocates
    // nothing.
    bool shootingIsActive() const { return shooting_; }
    void Fire();

    // The kill rewards of the running mode, shared by both enemy kinds.
    static void CreditKill(bool follower);
    // Explosion, HUD, drop and sound of a death at `where`, shared by both enemy kinds.
    static void DeathEffects(engine::GameObject& self, const engine::Template* vfx, bool vfxPooled);
    // A pooled hit flash at the enemy.
    static void HitFlash(engine::GameObject& self, const engine::Template* flash);
    // One hit on an enemy of either kind: true when it destroys it (the kill is counted), else
    // the hit flashes. A second shot of the same frame finds a destroyed enemy gone.
    static bool TakeHit(engine::GameObject& self, double& health, double damage,
                        const engine::Template* flash);

    void OnDisable() override;

  private:
    bool shooting_ = false;
    double nextShot_ = 0;  // game time of the next shot
};

}  // namespace starsail
