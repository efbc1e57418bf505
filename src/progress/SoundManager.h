// Music and effects with the volumes and switches of the sound settings, and the settings
// panel's controls brought in line with the stored settings.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "state/Manager.h"

namespace engine {
class AudioSource;
class Slider;
class Toggle;
}  // namespace engine

namespace starsail {

class SoundManager final : public Manager<SoundManager> {
  public:
    static constexpr float kSaveFlagDelay = 2;
    // The settings keep the volumes from 0 to 100; the sliders and the players work from 0 to 1.
    static constexpr float kStoredVolumeFull = 100;

    // A stored volume as the players' and sliders' 0 to 1 (out-of-range values are clamped).
    static float ToGain(float stored);
    // A slider's or player's 0 to 1 as the stored volume.
    static float ToStored(float gain);

    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* effectsSource = nullptr;

    std::array<engine::AudioClipPtr, 2> backgroundMusic{};
    std::array<engine::AudioClipPtr, 2> playMusic{};
    engine::AudioClipPtr shortLazer, shortLazer3, rocket, swirling, ray, coin, bonus;
    std::vector<engine::AudioClipPtr> explosion;
    int explosionIdx_ = 0;

    engine::Slider* SliderBGM = nullptr;
    engine::Slider* SliderFX = nullptr;
    engine::Toggle* LangK = nullptr;
    engine::Toggle* LangE = nullptr;
    engine::Toggle* Speed1 = nullptr;
    engine::Toggle* Speed2 = nullptr;
    engine::Toggle* Speed3 = nullptr;
    engine::Toggle* TurningForceTrue = nullptr;
    engine::Toggle* TurningForceFalse = nullptr;
    engine::Toggle* JoyLeft = nullptr;
    engine::Toggle* JoyRight = nullptr;

    void Awake() override;

    // 1 menu, 2 play, 3 the volume re-applied (a track restored, never started).
    void StartMusic(int kind);
    void StopMusic();
    // What plays now follows the music slider: at its volume, silent while the music is off.
    void ApplyMusicVolume();
    void PlaySound(std::string_view sound);

    void MenuSetting();
    // Turns on the settings panel's switch of a game speed, which then applies it; false when
    // there is no such switch or it is on already (the caller then applies the speed itself).
    bool SelectSpeedSwitch(int32_t speed);
    void Speed1Set();
    void Speed2Set();
    void Speed3Set();
    void Is_G_SettingSaveFlagTrue();
};

}  // namespace starsail
