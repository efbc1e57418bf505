/*
 * Passes a component's sound requests to the installed backend, with the source itself as the key
 * to its voices. Volume and mute reach the backend merged into one gain.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioSource::~AudioSource() {
    // The backend knows the voices by this object, so they must end before it is gone.
    AudioBackend::Get().Stop(*this);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioBackend::Get().Play(*this, clip, loop, gain());
}

void AudioSource::Stop() {
    AudioBackend::Get().Stop(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    if (std::isnan(volumeScale) || volumeScale < 0) volumeScale = 0;
    AudioBackend::Get().PlayOneShot(*this, std::move(oneShot), gain(), volumeScale);
}

bool AudioSource::isPlaying() const {
    return AudioBackend::Get().IsPlaying(*this);
}

void AudioSource::SetVolume(float v) {
    // NaN is tested first because clamp would let it through. While muted, the new volume is
    // stored but the gain sent stays 0.
    volume_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    AudioBackend::Get().SetGain(*this, gain());
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    AudioBackend::Get().SetGain(*this, gain());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// A source switched off falls silent, as its object would.
void AudioSource::OnDisable() {
    AudioBackend::Get().Stop(*this);
}

}  // namespace engine
