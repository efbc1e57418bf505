// Builds the whole scene: every manager, screen, panel, button and text, with the names the
// game's code and scripts use, and binds every control to its handler.
#pragma once

#include <cstdint>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace starsail::content {

struct GameSceneOptions {
    uint64_t artSeed = 1;  // cosmetic randomness of the generated pictures
    // No player to close an advert card (headless, the pilot): the card closes itself.
    bool adsCloseThemselves = false;
};

class GameScene final {
  public:
    // Creates everything inside one build, so the managers wake with their references set.
    static void Build(engine::Scene& scene, const GameSceneOptions& options = {});
};

}  // namespace starsail::content
