// Audio: what sources ask of the backend, the mixer's arithmetic, the synthesiser's signals, and
// that the device backend falls back to silence without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/backends/null/NullAudio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Makes a clip whose samples all have the same value, so a mixed sum can be worked out by hand and
// is the same at each frame. The sample count is seconds times the sample rate, with any fraction
// cut off.
AudioClipPtr Clip(const std::string& name, float seconds, float value = 0.5f) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), value));
}

// Installs a fresh null backend for one test and puts the previous one back after.
class WithNullAudio {
  public:
    WithNullAudio() {
        auto fresh = std::make_unique<NullAudio>();
        // The raw pointer is taken before ownership moves into AudioBackend, which keeps the
        // object alive until another backend is set.
        audio = fresh.get();
        previous_ = AudioBackend::Set(std::move(fresh));
    }
    // Hands the earlier backend back, which also ends the life of the null one, so audio must not
    // be used after this.
    ~WithNullAudio() { AudioBackend::Set(std::move(previous_)); }
    NullAudio* audio;

  private:
    std::unique_ptr<AudioBackend> previous_;
};

}  // namespace

TEST(AudioSource, PlayAndOneShotsReachTheBackendAsRecorded) {
    // Declared before the scene and therefore destroyed after it: whatever the sources ask while
    // they are torn down still goes to this backend. The other tests with a scene keep the same
    // order.
    WithNullAudio null;
    Scene scene;
    GameObject& obj = scene.CreateObject("MusicPlayer");
    auto& src = obj.AddComponent<AudioSource>();
    src.clip = Clip("menuTrack", 1);
    src.loop = true;
    src.SetVolume(0.4f);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    src.PlayOneShot(Clip("coin", 0.1f), 0.5f);
    // Muting comes after the first two sounds, so only the third is recorded as muted.
    src.SetMute(true);
    src.PlayOneShot(Clip("bonus", 0.1f));
    const auto& played = null.audio->played();
    ASSERT_EQ(played.size(), 3u);
    struct Want {
        const char* clip;
        bool oneShot, loop, muted;
        float volume;
    };
    // A one-shot's volume is the source's times its own scale: 0.4 times 0.5 gives 0.2 for coin,
    // and the default scale leaves bonus at 0.4. Muting is recorded as a flag beside the volume
    // and does not turn it to 0.
    const Want want[] = {{"menuTrack", false, true, false, 0.4f},
                         {"coin", true, false, false, 0.2f},
                         {"bonus", true, false, true, 0.4f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].clip, want[i].clip) << i;
        EXPECT_EQ(played[i].source, &src) << i;
        EXPECT_EQ(played[i].sourceName, "MusicPlayer") << i;
        EXPECT_EQ(played[i].oneShot, want[i].oneShot) << i;
        EXPECT_EQ(played[i].loop, want[i].loop) << i;
        EXPECT_EQ(played[i].muted, want[i].muted) << i;
        EXPECT_FLOAT_EQ(played[i].volume, want[i].volume) << i;
    }
    EXPECT_TRUE(src.isPlaying());  // one-shots do not touch the clip
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, AClipEndsAfterItsLengthALoopDoesNotAndPauseHolds) {
    WithNullAudio null;
    Scene scene;
    auto& once = scene.CreateObject("once").AddComponent<AudioSource>();
    auto& looped = scene.CreateObject("looped").AddComponent<AudioSource>();
    once.clip = Clip("a", 0.5f);
    looped.clip = Clip("b", 0.5f);
    looped.loop = true;
    once.Play();
    looped.Play();
    // The clip lasts 0.5 seconds. After 0.25 it is halfway, the 5 seconds under pause do not
    // count, and 0.3 more bring it to 0.55, past its end.
    null.audio->Update(0.25f);
    EXPECT_TRUE(once.isPlaying());
    null.audio->SetPaused(true);
    null.audio->Update(5);
    EXPECT_TRUE(once.isPlaying());
    null.audio->SetPaused(false);
    null.audio->Update(0.3f);
    EXPECT_FALSE(once.isPlaying());
    // Twenty lengths of the looped clip go by without ending it.
    null.audio->Update(10);
    EXPECT_TRUE(looped.isPlaying());
    once.Play();  // again from the beginning
    EXPECT_TRUE(once.isPlaying());
}

TEST(AudioSource, OnlyAnActiveEnabledSourcePlaysAndSwitchingOffSilencesIt) {
    WithNullAudio null;
    Scene scene;
    GameObject& obj = scene.CreateObject("fx");
    auto& src = obj.AddComponent<AudioSource>();
    // The first of four requests that must leave no trace: no clip, then Play and PlayOneShot on
    // an inactive object, then Play on a disabled source. They are dropped, not kept for later,
    // since switching the object on again starts nothing.
    src.Play();  // no clip
    src.clip = Clip("ray", 1);
    obj.SetActive(false);
    src.Play();
    src.PlayOneShot(src.clip);
    obj.SetActive(true);
    src.SetEnabled(false);
    src.Play();
    EXPECT_TRUE(null.audio->played().empty());
    src.SetEnabled(true);
    src.Play();
    ASSERT_TRUE(src.isPlaying());
    // Switching off the object is enough to silence the source; Stop is not called.
    obj.SetActive(false);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWheneverTheSourceIsSwitchedOn) {
    WithNullAudio null;
    Scene scene;
    // The clip and the flag are set between BeginBuild and EndBuild, so both are in place when the
    // source starts at the end of the build.
    scene.BeginBuild();
    GameObject& obj = scene.CreateObject("bgm");
    auto& src = obj.AddComponent<AudioSource>();
    src.clip = Clip("track", 1);
    src.playOnAwake = true;
    scene.EndBuild();
    EXPECT_TRUE(src.isPlaying());
    obj.SetActive(false);
    obj.SetActive(true);
    // One start came from EndBuild and one from switching the object on again.
    EXPECT_EQ(null.audio->played().size(), 2u);
}

TEST(AudioSource, VolumeStaysWithinRange) {
    WithNullAudio null;
    Scene scene;
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    // Values outside 0 to 1 go to the nearer end. NaN fails every ordered comparison, so it has a
    // case of its own and must come out as 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {NAN, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        src.SetVolume(in);
        EXPECT_FLOAT_EQ(src.volume(), out) << in;
    }
}

TEST(AudioMixer, VoicesAddUpWithTheirGainsAndTheSumIsClipped) {
    AudioMixer mixer;
    // The mixer tells sources apart by address alone, so two plain ints can stand for them.
    int a = 0, b = 0;
    mixer.Play(&a, Clip("x", 0.01f, 0.5f), false, 0.5f);        // 0.25
    mixer.PlayOneShot(&a, Clip("y", 0.01f, 0.4f), 0.5f, 0.5f);  // 0.1
    mixer.Play(&b, Clip("z", 0.01f, -0.2f), false, 1);          // -0.2
    std::vector<float> out(8, 0.f);
    mixer.Mix(out.data(), 8);
    EXPECT_NEAR(out[0], 0.15f, 1e-6f);
    mixer.SetGain(&a, 1);  // both of a's voices follow
    // The buffer is cleared before it is used again, so each check sees the sum of one Mix call
    // only.
    std::fill(out.begin(), out.end(), 0.f);
    mixer.Mix(out.data(), 8);
    // SetGain replaces the gain of the source but not the one-shot's own scale: y still counts 0.4
    // times 0.5, which is 0.2, while x rises to its full 0.5.
    EXPECT_NEAR(out[0], 0.5f + 0.2f - 0.2f, 1e-6f);
    // The sum would be clipped to 1 with or without b's old voice. That the voice is gone shows in
    // the count of 1 at the end.
    mixer.Play(&b, Clip("loud", 0.01f, 1.f), false, 1);  // replaces b's voice
    std::fill(out.begin(), out.end(), 0.f);
    mixer.Mix(out.data(), 8);
    EXPECT_FLOAT_EQ(out[0], 1.f);  // 0.5 + 0.2 + 1 clipped
    mixer.Stop(&a);
    EXPECT_FALSE(mixer.IsPlaying(&a));
    EXPECT_TRUE(mixer.IsPlaying(&b));
    // The count is read after Sweep so that the stopped voices of a cannot be in it.
    mixer.Sweep();
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(AudioMixer, AClipEndsWhereItEndsAndALoopGoesRound) {
    AudioMixer mixer;
    int once = 0, looped = 0;
    std::vector<float> ramp{0.1f, 0.2f, 0.3f};
    auto clip = std::make_shared<const AudioClip>("ramp", ramp);
    mixer.Play(&once, clip, false, 1);
    // The gain of 10 lifts even the lowest sample, 0.1, to full level, so each frame clips to 1
    // whatever the other voice adds.
    mixer.Play(&looped, clip, true, 10);
    std::vector<float> out(7, 0.f);
    mixer.Mix(out.data(), 7);
    // once: 0.1 0.2 0.3 then silence; looped: 1 2 3 1 2 3 1, clipped to 1.
    const float want[] = {1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_FALSE(mixer.IsPlaying(&once));
    EXPECT_TRUE(mixer.IsPlaying(&looped));
    mixer.SetGain(&looped, 0.1f);
    std::fill(out.begin(), out.end(), 0.f);
    // Seven frames of a three-sample loop leave it at index 1. With the gain now 0.1, the samples
    // 0.2, 0.3 and 0.1 come out as 0.02, 0.03 and 0.01, and the ended voice adds nothing.
    mixer.Mix(out.data(), 3);  // the loop goes on from where it was: 0.2 0.3 0.1
    EXPECT_NEAR(out[0], 0.02f, 1e-6f);
    EXPECT_NEAR(out[1], 0.03f, 1e-6f);
    EXPECT_NEAR(out[2], 0.01f, 1e-6f);
    mixer.Advance(1000);
    EXPECT_TRUE(mixer.IsPlaying(&looped));
}

namespace {
// Counts sign changes between neighbouring samples from index from up to, but not including, to.
// Zero counts as positive, so silence has none, and a steady tone has two in each period.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}
}  // namespace

TEST(Synth, ToneHasItsLengthPitchAndEnvelope) {
    Synth::Tone tone;
    tone.frequency = 441;
    tone.seconds = 1;
    tone.volume = 0.8f;
    std::vector<float> s = Synth::Render(tone);
    ASSERT_EQ(s.size(), static_cast<size_t>(AudioClip::kSampleRate));
    // 441 periods in one second cross zero 882 times; the tolerance covers the two ends.
    EXPECT_NEAR(Crossings(s, 0, s.size()), 882, 3);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.8f + 1e-6f);
    // Together with the upper bound, this shows that the envelope lets the tone reach nearly its
    // full volume at some point.
    EXPECT_GT(peak, 0.75f);
    EXPECT_LT(std::fabs(s.front()), 1e-3f);  // attack starts from silence
    EXPECT_LT(std::fabs(s.back()), 0.01f);   // release ends in it
}

TEST(Synth, WavesSlidesAndNoise) {
    Synth::Tone square;
    square.wave = Synth::Wave::Square;
    square.frequency = 100;
    square.duty = 0.25f;
    square.seconds = 1;
    // A flat envelope without ramps, so the share of samples above zero depends on the duty alone.
    square.envelope = {0, 0, 1, 0};
    std::vector<float> s = Synth::Render(square);
    long high = std::count_if(s.begin(), s.end(), [](float v) { return v > 0; });
    EXPECT_NEAR(static_cast<double>(high) / s.size(), 0.25, 0.01);

    Synth::Tone slide;
    slide.frequency = 2000;
    slide.endFrequency = 200;
    slide.seconds = 1;
    s = Synth::Render(slide);
    // An even glide would average 1550 Hz in the first half and 650 Hz in the second, about 2.4 to
    // 1, so a factor of 2 leaves some room.
    EXPECT_GT(Crossings(s, 0, s.size() / 2), 2 * Crossings(s, s.size() / 2, s.size()));

    Synth::Tone noise;
    noise.wave = Synth::Wave::Noise;
    noise.frequency = 4000;
    noise.seconds = 0.2f;
    noise.envelope = {0, 0, 1, 0};
    std::vector<float> n1 = Synth::Render(noise), n2 = Synth::Render(noise);
    // Noise is repeatable: the same settings, seed included, give the same samples, and another
    // seed gives others.
    EXPECT_EQ(n1, n2);
    noise.seed = 2;
    EXPECT_NE(Synth::Render(noise), n1);
    EXPECT_GT(Crossings(n1, 0, n1.size()), 200);
}

TEST(Synth, MelodyLastsItsBeatsAndALoopWrapsItsTail) {
    Synth::Tone voice;
    // Without a release no note rings on into the rest that follows it.
    voice.envelope.release = 0;
    const std::vector<Synth::Note> notes{
        {Synth::NoteFrequency(0), 1}, {0, 1}, {Synth::NoteFrequency(3), 2}};
    std::vector<float> m = Synth::Melody(notes, 120, voice);
    // The notes last 1, 1 and 2 beats. At 120 beats a minute a beat is half a second, so the four
    // make two seconds.
    EXPECT_EQ(m.size(), static_cast<size_t>(2 * AudioClip::kSampleRate));
    // The rest is silent.
    const size_t half = AudioClip::kSampleRate / 2;
    // Frequency 0 marks a rest, here the second half-second. Ten samples are left out at each end
    // to keep the edges of the neighbouring notes away.
    EXPECT_EQ(Crossings(m, half + 10, 2 * half - 10), 0);
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(12), 880);
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(-12), 220);

    std::vector<float> loop(100, 0.f);
    // Ten samples placed at index 95 of 100 fill 95 to 99 and wrap round to 0 to 4, so index 5
    // stays silent. Without wrapping, as below, the buffer grows to 105 instead.
    Synth::MixInto(loop, std::vector<float>(10, 1.f), 95.f / AudioClip::kSampleRate, 0.5f, true);
    EXPECT_FLOAT_EQ(loop[99], 0.5f);
    EXPECT_FLOAT_EQ(loop[4], 0.5f);
    EXPECT_FLOAT_EQ(loop[5], 0.f);
    std::vector<float> grow(100, 0.f);
    Synth::MixInto(grow, std::vector<float>(10, 1.f), 95.f / AudioClip::kSampleRate);
    EXPECT_EQ(grow.size(), 105u);

    AudioClipPtr clip = Synth::MakeClip("loud", {0.5f, -2.f, 1.f});
    // The largest magnitude is 2, so each sample is divided by 2 and the clip peaks at exactly -1.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, -1.f, 0.5f}));
    EXPECT_EQ(clip->name(), "loud");
}

TEST(Synth, AClipMadeLaterIsRenderedOnceWhenItsSamplesAreFirstWanted) {
    int renders = 0;
    AudioClipPtr clip = Synth::MakeClipLater("later", 3, [&] {
        ++renders;
        return std::vector<float>{0.5f, -2.f, 1.f};
    });
    // Its length is known without rendering: playing it silently never renders it.
    EXPECT_EQ(clip->sampleCount(), 3u);
    // Used directly and never installed, so the request reaches it without passing through the
    // source's own Play.
    NullAudio null;
    Scene scene;
    auto& src = scene.CreateObject("s").AddComponent<AudioSource>();
    null.Play(src, clip, false, 1);
    null.Update(1);
    EXPECT_EQ(renders, 0);
    // Scaled to full scale like MakeClip, and only once.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, -1.f, 0.5f}));
    EXPECT_EQ(clip->samples().size(), 3u);
    EXPECT_EQ(renders, 1);
    // A render that falls short of the promised length is held to it.
    AudioClipPtr shortOne =
        Synth::MakeClipLater("short", 4, [] { return std::vector<float>{0.5f}; });
    // The three lacking samples are filled with silence. The 0.5 stays as it is, so a quiet render
    // is not raised to full scale.
    EXPECT_EQ(shortOne->samples(), (std::vector<float>{0.5f, 0, 0, 0}));

    // The length a melody will have, for a table of note lists, looped or not.
    Synth::Tone voice;
    const float a = Synth::NoteFrequency(0);
    // MakeClipLater needs the length before anything is rendered, so MelodyLength has to agree
    // with Melody to the sample. The lists try the awkward inputs: no notes, beats that do not
    // fall on whole samples, and a negative length. The tempo of 0 below belongs to them too.
    const std::vector<std::vector<Synth::Note>> songs{
        {}, {{a, 1}}, {{a, 0.5f}, {0, 0.25f}, {a, 1.75f}}, {{a, -1}, {a, 0.33f}, {a, 0.67f}}};
    for (const auto& notes : songs)
        for (float bpm : {60.f, 76.f, 132.f, 144.f, 0.f})
            for (bool loop : {true, false})
                EXPECT_EQ(Synth::Melody(notes, bpm, voice, loop).size(),
                          Synth::MelodyLength(notes, bpm))
                    << notes.size() << " notes at " << bpm;
}

TEST(SdlAudio, InstallNeverFailsAndSaysNothing) {
    WithNullAudio keep;  // restores whatever was installed before
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // only tells whether the variable was set, since unset and empty are different states to
    // restore.
    const std::string saved = old ? old : "";
    // A driver that does not exist, then whatever this machine has (often no sound card).
    for (const char* driver : {"no-such-driver", static_cast<const char*>(nullptr)}) {
        if (driver)
            setenv("SDL_AUDIODRIVER", driver, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        testing::internal::CaptureStderr();
        bool opened = SdlAudio::Install();
        std::string err = testing::internal::GetCapturedStderr();
        const char* what = driver ? driver : "default";
        EXPECT_EQ(err, "") << what;
        // Only the invented driver has a known outcome; the default one may open or not, depending
        // on the machine.
        if (driver) {
            EXPECT_FALSE(opened);
        }
        // Holds in both directions: the null backend is in place exactly when no device was
        // opened.
        EXPECT_EQ(dynamic_cast<NullAudio*>(&AudioBackend::Get()) != nullptr, !opened) << what;
        // Drops the backend of this pass, so that the next one does not find it still installed.
        AudioBackend::Set(nullptr);
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, ADeviceMixesTheClipsInRealTime) {
    // SDL's dummy driver consumes sound at the real rate without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The variable matters only while the device opens, so it is removed right after and does not
    // reach later tests.
    std::unique_ptr<SdlAudio> device = SdlAudio::Open();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(device, nullptr) << "the dummy audio driver did not open";
    // Keeps access to the device for Update after ownership has moved to AudioBackend; valid until
    // the last line of the test.
    SdlAudio* raw = device.get();
    auto previous = AudioBackend::Set(std::move(device));
    {
        // The inner block destroys the scene and its source while the device is still the
        // installed backend.
        Scene scene;
        auto& src = scene.CreateObject("fx").AddComponent<AudioSource>();
        src.clip = Clip("blip", 0.1f);
        src.Play();
        EXPECT_TRUE(src.isPlaying());
        auto start = std::chrono::steady_clock::now();
        // The 0.1 second clip is used up in real time, so the loop has to wait for it. The limit
        // of 3 seconds turns a device that never finishes into a failed check instead of a hang.
        while (src.isPlaying() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            raw->Update(0.01f);
        }
        EXPECT_FALSE(src.isPlaying());
    }
    AudioBackend::Set(std::move(previous));
}
