/*
 * Turns short descriptions of tones and notes into audio clips and hands them to a sound manager.
 * Effects go through Layered, songs through SongClip; both give the synth a length and a closure
 * that renders later, while the coin and bonus sounds are rendered on the spot. MakeClips
 * assembles the whole set, SharedClips keeps it in a static, and FillClips copies it into a
 * manager. Build creates the scene objects around that manager, connects its two audio sources and
 * fills its clips before returning it.
 */
#include "content/SoundContent.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progress/SoundManager.h"

namespace starsail::content {

using engine::AudioClipPtr;
using engine::Synth;
using Wave = engine::Synth::Wave;

namespace {

// Semitones from A4.
float N(int semitones) {
    return Synth::NoteFrequency(semitones);
}

// Fields without a parameter here, such as seed and duty, keep their defaults; callers that need
// them set them on the returned tone.
Synth::Tone ToneOf(Wave w, float f, float endF, float seconds, float volume,
                   Synth::Envelope env = {}) {
    Synth::Tone t;
    t.wave = w;
    t.frequency = f;
    t.endFrequency = endF;
    t.seconds = seconds;
    t.volume = volume;
    t.envelope = env;
    return t;
}

// Tones laid over one another from the start, rendered when the clip is first played: the
// first frame plays none, and a run without sound never renders them. One tone is the clip as
// rendered; more are mixed into one another in turn.
AudioClipPtr Layered(std::string name, std::vector<Synth::Tone> tones) {
    // The length has to be known before anything is rendered. Since the tones share one start, the
    // longest of them decides it.
    size_t length = 0;
    for (const auto& t : tones) length = std::max(length, Synth::RenderLength(t));
    // The closure owns the tones, because it runs after this function has returned and its
    // parameters are gone.
    return Synth::MakeClipLater(std::move(name), length, [tones = std::move(tones)] {
        if (tones.size() == 1) return Synth::Render(tones[0]);
        std::vector<float> out;
        for (const auto& t : tones) Synth::MixInto(out, Synth::Render(t), 0);
        return out;
    });
}

// kSnap shapes the lasers, coin and bonus, kSoft the rocket, swirl and ray, and kBoom both layers
// of an explosion.
constexpr Synth::Envelope kSnap{0.002f, 0.03f, 0.4f, 0.04f};
constexpr Synth::Envelope kSoft{0.02f, 0.1f, 0.6f, 0.15f};
constexpr Synth::Envelope kBoom{0.002f, 0.15f, 0.35f, 0.35f};

// Noise falling from 2600 to 500 over a sine that drops to 30% of its starting pitch.
// Explosion(11, 90, 0.7f) takes the sine from 90 to 27 in 0.63 seconds, so the noise is the longer
// layer. The seed also goes into the clip's name, which keeps the names of the three explosions
// apart.
AudioClipPtr Explosion(uint32_t seed, float rumble, float seconds) {
    auto noise = ToneOf(Wave::Noise, 2600, 500, seconds, 0.55f, kBoom);
    noise.seed = seed;
    return Layered("explosion" + std::to_string(seed),
                   {noise, ToneOf(Wave::Sine, rumble, rumble * 0.3f, seconds * 0.9f, 0.6f, kBoom)});
}

// A loop of chords under a line of notes: a bass, a pad and a lead, each its own voice.
struct Song {
    // One tempo serves all three voices, so parts with equal beat totals stay in step.
    float bpm;
    std::vector<Synth::Note> bass, pad, lead;
    // The pad has no wave of its own to choose: Render gives it a triangle.
    Wave bassWave, leadWave;
    float bassVol, padVol, leadVol;
};

// The voices leave pitch and duration at 0, since those come from the notes and the tempo; a voice
// supplies only the timbre, volume and envelope.
std::vector<float> Render(const Song& s) {
    auto bassVoice = ToneOf(s.bassWave, 0, 0, 0, s.bassVol, {0.005f, 0.08f, 0.6f, 0.06f});
    bassVoice.duty = 0.3f;
    auto padVoice = ToneOf(Wave::Triangle, 0, 0, 0, s.padVol, {0.25f, 0.3f, 0.8f, 0.4f});
    auto leadVoice = ToneOf(s.leadWave, 0, 0, 0, s.leadVol, {0.01f, 0.1f, 0.5f, 0.12f});
    leadVoice.duty = 0.25f;
    // The bass goes first because its buffer is the loop that the others are mixed into, and
    // SongClip computes the clip's length from the bass alone. The pad and lead are mixed with
    // wrapping on, so a tail running past the end comes back in at the start.
    std::vector<float> out = Synth::Melody(s.bass, s.bpm, bassVoice);
    Synth::MixInto(out, Synth::Melody(s.pad, s.bpm, padVoice), 0, 1, true);
    Synth::MixInto(out, Synth::Melody(s.lead, s.bpm, leadVoice), 0, 1, true);
    return out;
}

// A song takes long to render and the first screens play one at most: each is rendered when
// it is first played.
AudioClipPtr SongClip(std::string name, Song song) {
    // Measured before the song is moved into the closure below. For menu1 the bass has four bars
    // of 4 beats, and 16 beats at 76 bpm last about 12.6 seconds.
    const size_t length = Synth::MelodyLength(song.bass, song.bpm);  // the pad and lead wrap
    return Synth::MakeClipLater(std::move(name), length,
                                [song = std::move(song)] { return Render(song); });
}

// Repeats a bar's notes `times` times, each time shifted by the next root of `roots`.
std::vector<Synth::Note> Progression(const std::vector<Synth::Note>& bar,
                                     const std::vector<int>& roots) {
    // A shift in semitones is a frequency ratio, so each note is multiplied by the root's
    // frequency over that of A4. A bass note at -24 (110 Hz) under root -4 becomes about 87.3 Hz,
    // the same as -28. Roots count from the original bar, not from the previous root, and rests
    // stay at 0.
    std::vector<Synth::Note> out;
    for (int r : roots)
        for (auto n : bar)
            out.push_back(
                {n.frequency > 0 ? n.frequency * Synth::NoteFrequency(r) / 440.f : 0, n.beats});
    return out;
}

// Each pair is a semitone from A4 and a length in beats. The value 99 marks a rest, stored as
// frequency 0, so it can't be used as a pitch.
std::vector<Synth::Note> Line(std::initializer_list<std::pair<int, float>> notes) {
    std::vector<Synth::Note> out;
    for (auto [s, b] : notes) out.push_back({s == 99 ? 0.f : N(s), b});
    return out;
}

// A new sound needs a field here, its synthesis in MakeClips and a copy in FillClips.
struct Clips {
    std::array<AudioClipPtr, 2> menu, play;
    AudioClipPtr shortLazer, shortLazer3, rocket, swirling, ray, coin, bonus;
    std::vector<AudioClipPtr> explosion;
};

Clips MakeClips() {
    Clips c;
    c.shortLazer = Layered("shortLazer", {ToneOf(Wave::Square, 1500, 420, 0.09f, 0.3f, kSnap)});
    c.shortLazer3 = Layered("shortLazer3", {ToneOf(Wave::Square, 1250, 380, 0.12f, 0.25f, kSnap),
                                            ToneOf(Wave::Saw, 1650, 560, 0.1f, 0.18f, kSnap)});
    // ToneOf takes no seed, so the noise layer is built first and seeded before it is layered.
    auto hiss = ToneOf(Wave::Noise, 5000, 1500, 0.45f, 0.3f, kSoft);
    hiss.seed = 7;
    c.rocket = Layered("rocket", {hiss, ToneOf(Wave::Saw, 140, 70, 0.4f, 0.25f, kSoft)});
    c.swirling = Layered("swirling", {ToneOf(Wave::Triangle, 520, 1560, 0.26f, 0.35f, kSoft),
                                      ToneOf(Wave::Sine, 780, 2100, 0.22f, 0.2f, kSoft)});
    c.ray = Layered("ray", {ToneOf(Wave::Saw, 230, 190, 0.55f, 0.22f, kSoft),
                            ToneOf(Wave::Square, 460, 470, 0.55f, 0.12f, kSoft)});
    // Two notes in sequence, which Layered can't do as it starts all tones together. The second
    // enters at 0.07 seconds, just as the first one's duration ends; change both numbers together.
    std::vector<float> coin = Synth::Render(ToneOf(Wave::Sine, N(14), 0, 0.07f, 0.4f, kSnap));
    Synth::MixInto(coin, Synth::Render(ToneOf(Wave::Sine, N(19), 0, 0.22f, 0.4f, kSnap)), 0.07f);
    c.coin = Synth::MakeClip("coin", std::move(coin));
    // At 480 bpm a beat lasts 0.125 seconds, so the three quick notes take 62.5 ms each and the
    // last 187.5 ms.
    c.bonus = Synth::MakeClip(
        "bonus", Synth::Melody(Line({{3, 0.5f}, {7, 0.5f}, {10, 0.5f}, {15, 1.5f}}), 480,
                               ToneOf(Wave::Triangle, 0, 0, 0, 0.4f, kSnap), false));
    c.explosion = {Explosion(11, 90, 0.7f), Explosion(23, 70, 0.9f), Explosion(37, 110, 0.6f)};

    // Menu: slow and wide, minor chords under a sparse bell line.
    const auto padBar = Line({{0, 4}});
    // Bass and pad bars both last 4 beats, so their progressions change root together. Each lead
    // below adds up to 16 beats, matching four bars; keep these totals equal when editing.
    const auto bassBar = Line({{-24, 1.5f}, {-24, 0.5f}, {-17, 2}});
    c.menu[0] = SongClip("menu1", Song{76, Progression(bassBar, {0, -4, -9, -7}),
                                       Progression(padBar, {0, -4, -9, -7}),
                                       Line({{12, 1},
                                             {15, 1},
                                             {19, 2},
                                             {8, 1},
                                             {12, 1},
                                             {15, 2},
                                             {3, 1},
                                             {7, 1},
                                             {12, 2},
                                             {5, 1},
                                             {10, 1},
                                             {14, 2}}),
                                       Wave::Triangle, Wave::Sine, 0.3f, 0.18f, 0.22f});
    c.menu[1] = SongClip(
        "menu2",
        Song{68, Progression(bassBar, {-7, -2, -5, 0}), Progression(padBar, {-7, -2, -5, 0}),
             Line({{5, 2}, {10, 1}, {12, 1}, {10, 2}, {7, 2}, {8, 2}, {7, 1}, {3, 1}, {5, 4}}),
             Wave::Triangle, Wave::Sine, 0.3f, 0.18f, 0.2f});
    // Play: a driving eighth-note bass and a bright square lead.
    const auto drive = Line({{-24, 0.5f},
                             {-24, 0.5f},
                             {-12, 0.5f},
                             {-24, 0.5f},
                             {-24, 0.5f},
                             {-12, 0.5f},
                             {-24, 0.5f},
                             {-17, 0.5f}});
    // The eight half-beat notes of the drive make a 4-beat bar. The lead's rest opens the second
    // bar, which stays on the first bar's root.
    c.play[0] = SongClip("play1", Song{132, Progression(drive, {0, 0, -4, -2}),
                                       Progression(Line({{0, 4}}), {0, 0, -4, -2}),
                                       Line({{12, 0.5f},
                                             {15, 0.5f},
                                             {19, 1},
                                             {17, 0.5f},
                                             {15, 0.5f},
                                             {12, 1},
                                             {99, 1},
                                             {12, 0.5f},
                                             {15, 0.5f},
                                             {17, 1},
                                             {19, 1},
                                             {8, 1},
                                             {12, 1},
                                             {15, 1},
                                             {17, 1},
                                             {10, 1},
                                             {14, 1},
                                             {17, 2}}),
                                       Wave::Saw, Wave::Square, 0.22f, 0.12f, 0.14f});
    // The opening bass note of a bar goes from -29 in the first two bars to -31 and then -33.
    c.play[1] = SongClip("play2", Song{144, Progression(drive, {-5, -5, -7, -9}),
                                       Progression(Line({{0, 4}}), {-5, -5, -7, -9}),
                                       Line({{7, 1},
                                             {10, 0.5f},
                                             {12, 0.5f},
                                             {14, 1},
                                             {12, 1},
                                             {7, 1},
                                             {10, 1},
                                             {5, 2},
                                             {3, 1},
                                             {5, 1},
                                             {7, 2},
                                             {0, 1},
                                             {3, 1},
                                             {5, 2}}),
                                       Wave::Square, Wave::Square, 0.2f, 0.12f, 0.13f});
    return c;
}

// The static is built on the first call, which therefore pays for rendering the coin and bonus;
// later calls return the same set.
const Clips& SharedClips() {
    static const Clips clips = MakeClips();
    return clips;
}

}  // namespace

// Replaces whatever clips the manager held and leaves its sources alone.
void SoundContent::FillClips(SoundManager& sm) {
    const Clips& c = SharedClips();
    sm.backgroundMusic = c.menu;
    sm.playMusic = c.play;
    sm.shortLazer = c.shortLazer;
    sm.shortLazer3 = c.shortLazer3;
    sm.rocket = c.rocket;
    sm.swirling = c.swirling;
    sm.ray = c.ray;
    sm.coin = c.coin;
    sm.bonus = c.bonus;
    sm.explosion = c.explosion;
}

// Sources and clips are assigned after AddComponent returns, so nothing the manager does while
// being added can rely on them.
SoundManager& SoundContent::Build(engine::Scene& scene, engine::GameObject* parent) {
    auto& obj = scene.CreateObject("SoundManager", parent);
    auto& sm = obj.AddComponent<SoundManager>();
    auto& music = scene.CreateObject("MusicSource", &obj).AddComponent<engine::AudioSource>();
    // Only the music source is set to loop, which is why effects get a source of their own.
    music.loop = true;
    sm.musicSource = &music;
    sm.effectsSource =
        &scene.CreateObject("EffectsSource", &obj).AddComponent<engine::AudioSource>();
    FillClips(sm);
    return sm;
}

}  // namespace starsail::content
