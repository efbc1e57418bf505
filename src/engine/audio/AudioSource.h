// A player of clips on a GameObject: one clip at a time (music, a loop) plus one-shots over it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
  public:
    AudioClipPtr clip;         // what Play starts
    bool loop = false;         // read by Play
    bool playOnAwake = false;  // Play whenever the source is switched on

    // Starts `clip` from its beginning (again, if it was playing). Nothing happens while the
    // source is not active and enabled, or has no clip.
    void Play();
    // Ends the clip and the one-shots.
    void Stop();
    // Plays `oneShot` once over the clip at volume × volumeScale; the clip is not changed.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    // Whether the clip started by Play is still playing (one-shots do not count).
    bool isPlaying() const;

    float volume() const { return volume_; }
    void SetVolume(float v);  // kept within [0, 1]; applies at once to what is playing
    bool mute() const { return mute_; }
    void SetMute(bool m);  // silent, but playing on

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float gain() const { return mute_ ? 0.f : volume_; }

    float volume_ = 1;
    bool mute_ = false;
};

}  // namespace engine
