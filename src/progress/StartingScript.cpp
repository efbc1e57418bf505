/*
 * Runs the start screen: the music and sound switches, the state of the settings animation and the
 * move to the next scene. The preferences hold the switches' state, so Start and Flip read it
 * there and the button pictures only mirror it.
 */
#include "progress/StartingScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"

namespace starsail {

bool StartingScript::IsOff(const char* key) {
    // Only the exact text Off counts as off; any other value counts as on.
    return engine::Platform::Get().prefs().GetString(key) == "Off";
}

void StartingScript::Show(engine::Image* button, bool off,
                          const std::shared_ptr<engine::Sprite>& on,
                          const std::shared_ptr<engine::Sprite>& offPicture) {
    if (button) button->sprite = off ? offPicture : on;
}

void StartingScript::Start() {
    Show(musicButton, IsOff("Music"), musicOn, musicOff);
    Show(soundButton, IsOff("Sound"), soundOn, soundOff);
}

void StartingScript::Flip(const char* key, engine::Image* button,
                          const std::shared_ptr<engine::Sprite>& on,
                          const std::shared_ptr<engine::Sprite>& offPicture) {
    const bool nowOff = !IsOff(key);
    engine::Platform::Get().prefs().SetString(key, nowOff ? "Off" : "On");
    Show(button, nowOff, on, offPicture);
}

void StartingScript::SwitchMusic() {
    Flip("Music", musicButton, musicOn, musicOff);
}
void StartingScript::SwitchSound() {
    Flip("Sound", soundButton, soundOn, soundOff);
}

void StartingScript::OpenSettings() {
    // Any state other than Open turns to Open.
    settingsAnimation_ = settingsAnimation_ == "Open" ? "Close" : "Open";
}

void StartingScript::LoadMainScene() {
    // The picture goes up before the scene is requested, so it is already on when the load begins.
    if (loadingPicture) loadingPicture->SetActive(true);
    engine::Platform::Get().LoadScene(1);
}

}  // namespace starsail
