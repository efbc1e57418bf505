// Scene content of the boss fights: the five boss ships (one for each band of boss levels) with
// their turret mounts, hit flash and destruction, their three kinds of shot in the pool, the
// boss's parent in the boss area, and the arrow that points the way to a boss out of sight.
#pragma once

#include <array>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class ClsShipMgr;
}

namespace starsail::content {

struct BossTemplates {
    std::array<engine::Template, 5> boss;  // by the boss row's Kind_
    std::array<engine::Template, 3> shot;  // turret kinds 1, 2, 3
    engine::Template wreck;                // the destruction
};

class BossContent final {
  public:
    // Builds the boss's parent under `bossArea` (the flow's GOBoss), the pointer under `world`,
    // adds the shots to the pool and gives the ship manager its templates. Call inside the
    // scene's build, after the ship and the pool exist.
    static void Build(engine::Scene& scene, engine::GameObject* world, engine::GameObject* bossArea,
                      ClsShipMgr& hangar);
    static const BossTemplates& Templates();

    // Where the three turrets sit on every hull, world units from its centre (nose down).
    static constexpr float kTurretFrontY = -1.05f;
    static constexpr float kTurretSideX = 1.05f, kTurretSideY = 0.4f;
    static constexpr float kBossRadius = 1.35f;
    static constexpr float kShotRadius = 0.12f;
};

}  // namespace starsail::content
