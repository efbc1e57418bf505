/*
 * Plays music on one audio source and effects on another, reading the shared ClsData settings at
 * each call, so a changed setting counts from the next call on. MenuSetting sets the sliders and
 * toggles from the stored settings while G_SettingSaveFlag is false, then has the flag raised
 * after kSaveFlagDelay. The toggle sets go through OnlyOn, which the three speed setters use too.
 */
#include "progress/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "state/ClsData.h"

namespace starsail {

namespace {
// One toggle of a set on, the others off; each that changes tells its handler.
void OnlyOn(engine::Toggle* on, std::initializer_list<engine::Toggle*> others) {
    // The others go off before the chosen one goes on, so its change is the last. The chosen
    // toggle is skipped here and never passes through off; if it is null, the others still end up
    // off.
    for (auto* t : others)
        if (t && t != on) t->SetIsOn(false);
    if (on) on->SetIsOn(true);
}
}  // namespace

float SoundManager::ToGain(float stored) {
    // clamp would pass NaN through, so non-finite values become silence first. A stored 50 gives
    // 0.5 and 150 gives 1.
    if (!std::isfinite(stored)) return 0;
    return std::clamp(stored / kStoredVolumeFull, 0.0f, 1.0f);
}

float SoundManager::ToStored(float gain) {
    if (!std::isfinite(gain)) return 0;
    return std::clamp(gain, 0.0f, 1.0f) * kStoredVolumeFull;
}

void SoundManager::Awake() {
    if (!RegisterInstance()) return;
}

void SoundManager::StartMusic(int kind) {
    // With music switched off nothing changes: a track already playing is not stopped here.
    if (!ClsData::SoundSetting.BgmEffect || !musicSource) return;
    const int t = engine::Random::Cosmetic().Range(0, 2);
    switch (kind) {
        case 1:
        case 2: {
            const engine::AudioClipPtr& track = kind == 1 ? backgroundMusic[t] : playMusic[t];
            if (musicSource->clip != track) musicSource->clip = track;
            musicSource->loop = true;
            musicSource->Play();
            break;
        }
        case 3:
            if (!musicSource->clip) musicSource->clip = backgroundMusic[t];
            break;
        default:
            return;
    }
    // Reached by kinds 1 to 3; an unknown kind has returned already with the volume untouched.
    musicSource->SetVolume(ToGain(ClsData::SoundSetting.BgmVolume));
}

void SoundManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundManager::ApplyMusicVolume() {
    if (!musicSource) return;
    const auto& s = ClsData::SoundSetting;
    // Music is muted by its volume and not stopped, so raising the volume is enough to hear it
    // again.
    musicSource->SetVolume(s.BgmEffect ? ToGain(s.BgmVolume) : 0.0f);
}

void SoundManager::PlaySound(std::string_view sound) {
    if (!ClsData::SoundSetting.SoundEffect || !effectsSource) return;
    effectsSource->SetVolume(ToGain(ClsData::SoundSetting.SoundVolume));
    engine::AudioClipPtr clip;
    if (sound == "explosion") {
        if (explosion.empty()) return;
        // The index is public and the list may have changed since the last call, so it is brought
        // back into range before use.
        if (explosionIdx_ < 0 || explosionIdx_ >= static_cast<int>(explosion.size()))
            explosionIdx_ = 0;
        clip = explosion[static_cast<size_t>(explosionIdx_)];
        // Explosions take turns: three clips play as 0, 1, 2, 0. An empty list has returned above,
        // so the remainder never divides by zero.
        explosionIdx_ = (explosionIdx_ + 1) % static_cast<int>(explosion.size());
    } else if (sound == "powerUp") {
        clip = bonus;
    } else if (sound == "ray") {
        clip = ray;
    } else if (sound == "shortLazer") {
        clip = shortLazer;
    } else if (sound == "shortLazer3") {
        clip = shortLazer3;
    } else if (sound == "coin") {
        clip = coin;
    } else if (sound == "rocket") {
        clip = rocket;
    } else if (sound == "swirling") {
        clip = swirling;
    }
    // A name without a branch, or a clip left unset, plays nothing.
    if (clip) effectsSource->PlayOneShot(clip);
}

void SoundManager::MenuSetting() {
    // The controls below change under code: their handlers apply the settings but must not save.
    ClsData::G_SettingSaveFlag = false;
    const auto& s = ClsData::SoundSetting;
    const auto& p = ClsData::PlaySetting;
    const float bgm = ToGain(s.BgmVolume), fx = ToGain(s.SoundVolume);
    if (SliderBGM) SliderBGM->SetValue(bgm);
    if (SliderFX) SliderFX->SetValue(fx);
    OnlyOn(p.LangSelect == 1 ? LangK : LangE, {LangK, LangE});
    OnlyOn(p.JoyPos == 1 ? JoyRight : JoyLeft, {JoyLeft, JoyRight});
    OnlyOn(p.IsUseTurningFource ? TurningForceTrue : TurningForceFalse,
           {TurningForceTrue, TurningForceFalse});
    // A GameSpeed other than 2 or 3 shows as Speed1.
    OnlyOn(s.GameSpeed == 2 ? Speed2 : (s.GameSpeed == 3 ? Speed3 : Speed1),
           {Speed1, Speed2, Speed3});
    // Within this class only this delayed call raises the flag again, so the pause in saving
    // outlasts MenuSetting by two seconds.
    Invoke("Is_G_SettingSaveFlagTrue", kSaveFlagDelay, [this] { Is_G_SettingSaveFlagTrue(); });
}

void SoundManager::Speed1Set() {
    OnlyOn(Speed1, {Speed1, Speed2, Speed3});
}
void SoundManager::Speed2Set() {
    OnlyOn(Speed2, {Speed1, Speed2, Speed3});
}
void SoundManager::Speed3Set() {
    OnlyOn(Speed3, {Speed1, Speed2, Speed3});
}

void SoundManager::Is_G_SettingSaveFlagTrue() {
    ClsData::G_SettingSaveFlag = true;
}

bool SoundManager::SelectSpeedSwitch(int32_t speed) {
    engine::Toggle* t = speed == 1 ? Speed1 : (speed == 2 ? Speed2 : Speed3);
    if (!t || t->isOn()) return false;
    t->SetIsOn(true);
    return true;
}

}  // namespace starsail
