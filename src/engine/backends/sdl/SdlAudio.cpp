#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Some audio libraries write their failures to standard error on their own (a machine without
// a sound card); a missing device is not an error for the game, so they are hushed while the
// device is being looked for.
class QuietStderr final {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int devnull = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
        if (devnull >= 0) close(devnull);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

constexpr int kBufferFrames = 512;  // about 23 ms at the clips' rate

}  // namespace

class SdlAudio::Lock final {
  public:
    explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Lock() { SDL_UnlockAudioDevice(device_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    uint32_t device_;
};

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlAudio::Callback;
    std::unique_ptr<SdlAudio> audio(new SdlAudio(0));
    want.userdata = audio.get();
    // No changes allowed: SDL converts our format to the device's own.
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

bool SdlAudio::Install() {
    std::unique_ptr<SdlAudio> audio = Open();
    bool opened = audio != nullptr;
    AudioBackend::Set(std::move(audio));  // nullptr installs the null backend
    return opened;
}

SdlAudio::SdlAudio(uint32_t device) : device_(device) {}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::memset(stream, 0, static_cast<size_t>(bytes));
    audio->mixer_.Mix(out, frames);
}

void SdlAudio::Play(const AudioSource& source, AudioClipPtr clip, bool loop, float gain) {
    // A clip made on first use is made here, not under the lock the audio thread waits on.
    if (clip) clip->samples();
    Lock lock(device_);
    mixer_.Sweep();
    mixer_.Play(&source, std::move(clip), loop, gain);
}

void SdlAudio::PlayOneShot(const AudioSource& source, AudioClipPtr clip, float gain, float scale) {
    if (clip) clip->samples();
    Lock lock(device_);
    mixer_.Sweep();
    mixer_.PlayOneShot(&source, std::move(clip), gain, scale);
}

void SdlAudio::Stop(const AudioSource& source) {
    Lock lock(device_);
    mixer_.Stop(&source);
}

void SdlAudio::SetGain(const AudioSource& source, float gain) {
    Lock lock(device_);
    mixer_.SetGain(&source, gain);
}

bool SdlAudio::IsPlaying(const AudioSource& source) const {
    Lock lock(device_);
    return mixer_.IsPlaying(&source);
}

void SdlAudio::Update(float) {
    Lock lock(device_);
    mixer_.Sweep();
}

void SdlAudio::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
