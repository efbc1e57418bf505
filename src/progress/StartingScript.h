// The switches of a separate start screen: music and sound on/off kept as preferences of their
// own, a settings button that opens and closes, and the play button that loads the game. The
// sound manager does not read these preferences.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace starsail {

class StartingScript final : public engine::Component {
  public:
    engine::Image* musicButton = nullptr;
    engine::Image* soundButton = nullptr;
    std::shared_ptr<engine::Sprite> musicOn, musicOff, soundOn, soundOff;
    engine::GameObject* loadingPicture = nullptr;  // shown on the play button while loading
    // Loads a scene by number (the host fills it).

    void Start() override;
    void SwitchMusic();
    void SwitchSound();
    // Plays the settings button's "Open" then "Close" animation, alternately.
    void OpenSettings();
    void LoadMainScene();

    // The animation the settings button played last ("" before the first).
    const std::string& settingsAnimation() const { return settingsAnimation_; }

  private:
    static bool IsOff(const char* key);
    void Show(engine::Image* button, bool off, const std::shared_ptr<engine::Sprite>& on,
              const std::shared_ptr<engine::Sprite>& offPicture);
    void Flip(const char* key, engine::Image* button, const std::shared_ptr<engine::Sprite>& on,
              const std::shared_ptr<engine::Sprite>& offPicture);

    std::string settingsAnimation_;
};

}  // namespace starsail
