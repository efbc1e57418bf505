// The voices a backend plays, and the mixing of them: plain code with no device, shared by the
// backends (the SDL one runs Mix on its audio thread under the device lock).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer final {
  public:
    // The key of a voice's owner: each owner has one main voice and any number of one-shots.
    using Owner = const void*;

    // Room for a heavy fight's overlapping shots, so that starting a sound does not allocate.
    AudioMixer() { voices_.reserve(128); }

    // Starts `clip` on the owner's main voice from its beginning, replacing what it played.
    void Play(Owner owner, AudioClipPtr clip, bool loop, float gain);
    // Starts `clip` once over whatever the owner plays; `scale` multiplies the owner's gain.
    void PlayOneShot(Owner owner, AudioClipPtr clip, float gain, float scale);
    // Ends the main voice and the one-shots of the owner.
    void Stop(Owner owner);
    // The owner's gain (its volume, 0 when muted) for the voices it is playing.
    void SetGain(Owner owner, float gain);
    // Whether the owner's main voice is still playing.
    bool IsPlaying(Owner owner) const;

    // Adds `frames` samples of every voice to `out` and moves the voices on; the sum is then
    // clipped to [-1, 1]. Finished voices are marked, not freed (this may run on the audio
    // thread, which must not free memory).
    void Mix(float* out, int frames);
    // Moves the voices on by `frames` samples without producing sound.
    void Advance(int64_t frames);
    // Frees finished voices.
    void Sweep();

    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        Owner owner;
        AudioClipPtr clip;
        bool loop = false;
        bool oneShot = false;
        bool done = false;
        float gain = 1;   // the owner's
        float scale = 1;  // a one-shot's own factor
        size_t position = 0;
    };
    void Move(Voice& v, int64_t frames);

    std::vector<Voice> voices_;
};

}  // namespace engine
