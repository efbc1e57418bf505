// Where sound goes: one backend per process, installed like the platform (the SDL one when a
// device opens, else the null one that only records).
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // The process's backend; the null backend until another is installed.
    static AudioBackend& Get();
    // Installs `b` (nullptr: a fresh null backend) and returns the previous one.
    static std::unique_ptr<AudioBackend> Set(std::unique_ptr<AudioBackend> b);

    // Starts `clip` on the source's main voice from the beginning, replacing what it played;
    // `gain` is the source's volume (0 when muted).
    virtual void Play(const AudioSource& source, AudioClipPtr clip, bool loop, float gain) = 0;
    // Plays `clip` once over whatever the source plays, at the source's gain times `scale`.
    virtual void PlayOneShot(const AudioSource& source, AudioClipPtr clip, float gain,
                             float scale) = 0;
    // Ends everything the source plays.
    virtual void Stop(const AudioSource& source) = 0;
    // A new gain for everything the source plays.
    virtual void SetGain(const AudioSource& source, float gain) = 0;
    // Whether the source's main voice is still playing.
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Once per frame with the frame's unscaled time: frees finished voices (the null backend
    // also moves its voices on by that time, as a device would have played them).
    virtual void Update(float unscaledSeconds) = 0;
    // The application going to the background and back: sound holds while paused.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
