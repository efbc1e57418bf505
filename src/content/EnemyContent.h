// Scene content of the enemies: the three path-enemy kinds and the follower, their shots (a
// bolt, a scatter bomb, a homing shot), the wave director with its spawn anchors and the
// play-area bounds that turn enemies back at the ship, the drop controller, and the route
// stars with their planet pictures, meteors, minimap dots and the target-star ring.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail::content {

// What the enemies are given from the rest of the scene; any of it may be null.
struct EnemySlots {
    engine::GameObject* ship = nullptr;  // the Player object; looked up under world when null
    engine::GameObject* planetParent = nullptr;  // the route stars go here (the flow's GOPlanet)
    std::array<const engine::Template*, 3> drops{};  // money, Titanium, Diamonds
    const engine::Template* meteor = nullptr;        // the backdrop meteor the director sends
    const engine::Template* rewardNumber = nullptr;  // a drop's floating number
    engine::GameObject* rewardParent = nullptr;
    int miniMapLayer = -1;  // layer of the stars' minimap dots; below 0 leaves them out
};

struct EnemyTemplates {
    std::array<engine::Template, 4> enemy;  // kinds 0-2 path enemies, 3 the follower
    engine::Template bolt;                  // a plain enemy shot
    engine::Template bomb;                  // bursts into a ring of bolts
    engine::Template homing;                // turns at the ship when fired
    engine::Template planet;                // a route star marker
};

class EnemyContent final {
  public:
    // Builds the director, the drop controller and the star manager under `world`, adds the
    // enemies and their shots to the pool, and links them to the ship, the flow and the shots.
    // Call inside the scene's build, after the ship and the pool exist.
    static void Build(engine::Scene& scene, engine::GameObject* world, const EnemySlots& slots);
    static const EnemyTemplates& Templates();

    // Pictures drawn by code, made once for the process.
    static const std::vector<std::shared_ptr<engine::Sprite>>& PlanetPictures();
    static const std::vector<std::shared_ptr<engine::Sprite>>& MeteorPictures();

    // The spawn rectangle: releases land half as far out, just outside the view.
    static constexpr float kAnchorX = 10, kAnchorY = 16;
    // The bounds that turn path enemies back, beyond where they are released.
    static constexpr float kBoundX = 6.5f, kBoundY = 10;
    static constexpr float kStarRadius = 1.6f;  // trigger radius of a route star
};

}  // namespace starsail::content
