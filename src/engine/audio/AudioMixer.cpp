/*
 * Keeps a flat list of voices keyed by owner, where starting a sound appends a voice and ending
 * one only sets its done flag. Mix and Advance are two ways to move the same positions on, with
 * sound and without. Marked voices stay in the list, holding their clips, until Sweep erases them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::Play(Owner owner, AudioClipPtr clip, bool loop, float gain) {
    for (Voice& v : voices_)
        if (v.owner == owner && !v.oneShot) v.done = true;
    // The old main voice has ended by now, so a null or empty clip acts as a stop. Every stored
    // voice thus has at least one sample, which the modulo in Move and the first read in Mix rely
    // on.
    if (!clip || clip->sampleCount() == 0) return;
    Voice v;
    v.owner = owner;
    v.clip = std::move(clip);
    v.loop = loop;
    v.gain = gain;
    voices_.push_back(std::move(v));
}

void AudioMixer::PlayOneShot(Owner owner, AudioClipPtr clip, float gain, float scale) {
    if (!clip || clip->sampleCount() == 0) return;
    Voice v;
    v.owner = owner;
    v.clip = std::move(clip);
    v.oneShot = true;
    v.gain = gain;
    v.scale = scale;
    voices_.push_back(std::move(v));
}

void AudioMixer::Stop(Owner owner) {
    for (Voice& v : voices_)
        if (v.owner == owner) v.done = true;
}

void AudioMixer::SetGain(Owner owner, float gain) {
    for (Voice& v : voices_)
        if (v.owner == owner) v.gain = gain;
}

bool AudioMixer::IsPlaying(Owner owner) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == owner && !v.oneShot && !v.done; });
}

void AudioMixer::Move(Voice& v, int64_t frames) {
    const size_t n = v.clip->sampleCount();
    size_t pos = v.position + static_cast<size_t>(frames);
    if (pos < n) {
        v.position = pos;
    } else if (v.loop) {
        // With 100 samples, position 90 and 30 frames, a loop lands on 20; a voice that does not
        // loop ends.
        v.position = pos % n;
    } else {
        v.position = n;
        v.done = true;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    for (Voice& v : voices_) {
        if (v.done) continue;
        const std::vector<float>& s = v.clip->samples();
        const float g = v.gain * v.scale;
        size_t pos = v.position;
        for (int i = 0; i < frames; ++i) {
            out[i] += s[pos] * g;
            if (++pos == s.size()) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                pos = 0;
            }
        }
        v.position = pos;
    }
    // Clipping waits for the full sum, so loud voices of opposite sign can still cancel.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void AudioMixer::Advance(int64_t frames) {
    for (Voice& v : voices_)
        if (!v.done) Move(v, frames);
}

void AudioMixer::Sweep() {
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
        voices_.end());
}

}  // namespace engine
