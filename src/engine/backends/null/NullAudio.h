// The audio backend of headless runs and tests: it plays nothing and records what would have
// played. Voices still run their course as the frames' time passes (Update), so isPlaying
// behaves as with a device.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudio final : public AudioBackend {
  public:
    // One Play or PlayOneShot that reached the backend.
    struct Played {
        std::string clip;
        const AudioSource* source = nullptr;  // compare only: it may be gone since
        std::string sourceName;               // its object's name
        bool oneShot = false;
        bool loop = false;
        float volume = 0;  // the source's volume, times the one-shot's scale
        bool muted = false;
    };

    static constexpr size_t kPlayedKept = 1024;

    NullAudio() { played_.reserve(kPlayedKept); }
    // The sounds started, oldest first; past kPlayedKept the older half is dropped.
    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    void Play(const AudioSource& source, AudioClipPtr clip, bool loop, float gain) override;
    void PlayOneShot(const AudioSource& source, AudioClipPtr clip, float gain,
                     float scale) override;
    void Stop(const AudioSource& source) override;
    void SetGain(const AudioSource& source, float gain) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Update(float unscaledSeconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }

  private:
    void Record(const AudioSource& source, const AudioClip& clip, bool oneShot, bool loop,
                float volume);

    AudioMixer mixer_;
    std::vector<Played> played_;
    double pendingFrames_ = 0;  // the part of a sample not yet played
    bool paused_ = false;
};

}  // namespace engine
