// Scene content of the backdrop and the pickups: the nine tiles with their planets, drifting
// meteors, the minimap's camera, markers and zoom, the three drops and the floating numbers.
//
// Layers: the tiles' trigger areas sit on kTileLayer, which meets only the ship; the minimap
// markers on kMiniMapLayer, which meets nothing and is drawn by the minimap camera alone.
#pragma once

#include <array>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail::content {

struct SceneryRefs {
    engine::GameObject* ship = nullptr;  // the Player object; looked up under world when null
    engine::GameObject* miniMapView = nullptr;       // the canvas rectangle the minimap shows in
    engine::GameObject* miniMapStepLabel = nullptr;  // a text beside it for the zoom step
    engine::GameObject* recoveryShowParent =
        nullptr;  // repair numbers go here (a group is made when null)
    engine::GameObject* rewardShowParent = nullptr;  // drop reward numbers go here (likewise)
};

// Templates others take from the pool or instantiate: the drops by kind (index 0 money,
// 1 Titanium, 2 Diamonds; made one per death, so not pooled: set BonusCoin::isPooled on an
// instance taken from the pool), a pooled meteor, a backdrop planet, the reward and repair
// numbers (made, not pooled).
struct SceneryTemplates {
    std::array<engine::Template, 3> drop;
    engine::Template coin;
    engine::Template meteor;
    engine::Template bgPlanet;
    engine::Template rewardNumber;
    engine::Template repairNumber;
};

class SceneryContent final {
  public:
    static constexpr int kTileLayer = 8;
    static constexpr int kMiniMapLayer = 9;
    static constexpr float kMiniMapFirstSize = 100;
    static constexpr int kSortFar = -110;
    static constexpr int kSortTile = -100;
    static constexpr int kSortNear = -95;
    static constexpr int kSortPlanet = -90;
    static constexpr int kSortMeteor = -80;

    // Builds the backdrop on the ship, the minimap and the number parents. Call inside the
    // scene's build, after the ship exists.
    static void Build(engine::Scene& scene, engine::GameObject* world, engine::GameObject* canvas,
                      const SceneryRefs& refs);
    static const SceneryTemplates& Templates();
    // Where the last Build put the reward numbers (for the drops' reward text).
    static engine::GameObject* RewardShowParent();
    // A drop's reward number over the interface: `text` rising for three seconds.
    static void ShowReward(double value);
};

}  // namespace starsail::content
