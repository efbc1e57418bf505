// The settings panel's controls inside PanSetting: music and effects volumes, language, game
// speed, steering and joystick side, each bound to its handler and given to the sound manager,
// which brings them in line with the stored settings.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class SoundManager;
}

namespace starsail::content {

class SettingsContent final {
  public:
    static void Build(engine::Scene& scene, engine::GameObject* panSetting, SoundManager& sm);
};

}  // namespace starsail::content
