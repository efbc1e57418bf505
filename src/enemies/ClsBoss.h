// The boss of a fight: one large ship with up to three turrets. It charges in a straight line at
// where the player was and turns only at the edges of the play area, fires its turrets on their
// own clocks, and counts the fight's time down. The ship manager places it, keeps its hull and
// decides the fight; the boss only forwards the hits it takes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "enemies/Damageable.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "state/ClsData.h"
#include "state/Manager.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace starsail {

class ClsBoss final : public Manager<ClsBoss>, public Damageable {
  public:
    // The boss level of this fight.
    int32_t Level_ = 0;

    // Template settings.
    std::array<const engine::Template*, 3> enemyBullet{};  // shots of turret kinds 1, 2, 3
    std::vector<const engine::Template*> enemyShip;        // entry 0 released by turret kind 4
    std::array<engine::GameObject*, 3> TPos{};             // turret mounts 1, 2, 3
    const engine::Template* destructionVFX = nullptr;
    bool destructionVFXIsPooled = true;
    const engine::Template* hitRayEffect = nullptr;
    // A bright copy of the hull shown for kHitFlashTime after a hit.
    engine::GameObject* hitFlash = nullptr;

    // The last fire position of each turret.
    engine::Vector3 TPos0, TPos1, TPos2;
    float speed = 3;  // world units per second, set by level at the start
    float Eangle = 0, Bangle = 0;
    bool movingIsActive = false;
    double bossA_ = 0;      // ram damage to the player in a challenge
    double bossSailA_ = 0;  // ... and in a sail-boss fight
    double PlayerA_ = 0;    // ram damage the player deals

    static constexpr float kHeadingDelay = 0.5f;
    static constexpr float kClockStep = 1;
    static constexpr float kRedClock = 20;  // seconds left when the clock turns red
    static constexpr float kFanStep = 10;   // degrees between the shots of a volley
    static constexpr float kHitFlashTime = 0.06f;
    static constexpr int kShipsReleased = 3;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

    // Starts the fight of level lvl: speed, ram damages, clock, turrets and countdown by mode.
    void BossStart(int32_t lvl);
    // Explosion, sound, and the boss is gone (its routines end with it).
    void BossEnd();
    // A hit flash at HitPos.
    void HitEffect(engine::Vector3 HitPos);
    engine::Vector3 GetBossPosition() const;
    // A new heading at the player.
    void SetPathPlayer();

    // The player's shots: forwarded to the ship manager, which keeps the boss's hull.
    void GetDamage(double damage, engine::Vector3 hitPos) override;
    // The beam passes the boss.
    void GetIndestructibleDamage(float, double) override {}

    // Flight speed and volley size of a boss level.
    static float SpeedOf(int32_t lvl);
    static int32_t VolleySize(int32_t lvl);
    // The level's row of the table the mode fights from (challenge or sail boss); null for a
    // level outside it or any other mode.
    static const ClsData::Boss_Info* Row(int32_t mode, int32_t lvl);

  private:
    // Turret n (1..3) of the level's row: fires every fire-rate seconds while the boss lives.
    engine::Routine BossActivateT(int32_t n, int32_t mode);
    engine::Routine BossPlayRestTimeCheck();
    void BossPlayFail();
    // A fan of `count` shots of template `shot` from P, starting in a random direction.
    void Bullet_Shot(const engine::Template& shot, engine::Vector3 P, int32_t count, double attack,
                     float shotSpeed);
    void Enemy_Shot();

    double hitFlashUntil_ = -1;
    bool ended_ = false;
};

}  // namespace starsail
