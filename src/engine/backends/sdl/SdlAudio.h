// The audio backend of a device: an SDL audio device mixing the voices in its callback. When no
// device opens (no sound card, no audio server) the null backend takes its place, silently.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudio final : public AudioBackend {
  public:
    // Opens the default output device for mono float samples at the clips' rate; nullptr when
    // there is no device.
    static std::unique_ptr<SdlAudio> Open();
    // Installs an opened device as the process's backend, else the null backend; true when
    // a device opened.
    static bool Install();

    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const AudioSource& source, AudioClipPtr clip, bool loop, float gain) override;
    void PlayOneShot(const AudioSource& source, AudioClipPtr clip, float gain,
                     float scale) override;
    void Stop(const AudioSource& source) override;
    void SetGain(const AudioSource& source, float gain) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Update(float unscaledSeconds) override;
    void SetPaused(bool paused) override;

  private:
    explicit SdlAudio(uint32_t device);
    static void Callback(void* self, uint8_t* stream, int bytes);

    // Holds the device's lock: the callback and the game thread never touch the voices at once.
    class Lock;

    uint32_t device_;
    AudioMixer mixer_;  // guarded by the device lock
};

}  // namespace engine
