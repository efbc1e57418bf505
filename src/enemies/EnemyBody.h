// What both enemy kinds share: hull and attack, the effects of a hit and of a death, the kill
// rewards of the running mode, and the one way shots, mines, rockets and the beam hurt them.
#pragma once

#include "enemies/Damageable.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace starsail {

class EnemyBody : public engine::Component, public Damageable {
  public:
    double health_ = 0;
    double attack_ = 0;
    float speed = 10;  // world units per second

    // Template settings.
    const engine::Template* destructionVFX = nullptr;
    bool destructionVFXIsPooled = true;
    const engine::Template* hitRayEffect = nullptr;
    bool isPooled = true;
    double nextRayDamage = 0;  // game time before which the beam cannot hurt it again

    // Beyond this distance from the ship along x or y an enemy leaves without reward.
    static constexpr float kLeaveDistance = 15;

    // A hit: the kill is counted when it destroys the enemy, else the hit flashes. A second shot
    // of the same frame finds a destroyed enemy gone.
    void GetDamage(double damage);
    void GetDamage(double damage, engine::Vector3) override { GetDamage(damage); }
    void GetIndestructibleDamage(float frequency, double damage) override;
    // Death with rewards, explosion and drop.
    void Destruction();
    // Quiet removal: no reward, no drop, no effect.
    virtual void DestructionEnd() = 0;

  protected:
    explicit EnemyBody(bool follower) : follower_(follower) {}

  private:
    // The kill rewards of the running mode: a follower pays in the endless modes too.
    void CreditKill() const;
    // Explosion, HUD, drop and sound of a death.
    void DeathEffects();
    // A pooled hit flash at the enemy.
    void HitFlash();

    bool follower_;
};

}  // namespace starsail
