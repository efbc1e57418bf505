// The game's sounds, synthesised at start-up: every effect the game plays by name, two menu
// loops and two play loops, and the sound manager that plays them.
#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class SoundManager;
}

namespace starsail::content {

class SoundContent final {
  public:
    // The sound manager with its two sources and every clip; links the game's music and effect
    // calls to it. Call inside the scene's build.
    static SoundManager& Build(engine::Scene& scene, engine::GameObject* parent);
    // Fills a manager's clips (shared, made once per process).
    static void FillClips(SoundManager& sm);
};

}  // namespace starsail::content
