// Sound made by code: tones with an envelope, noise, and short melodies for music loops.
//
//   Synth::Tone zap{.wave = Synth::Wave::Square, .frequency = 880, .endFrequency = 220,
//                   .seconds = 0.15f};
//   AudioClipPtr clip = Synth::MakeClip("shortLazer", Synth::Render(zap));
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth final {
  public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // Linear attack to full, decay to the sustain level, hold, linear release to silence at the
    // end of the tone. Times in seconds.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;  // level, 0..1
        float release = 0.05f;
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float frequency = 440;   // Hz at the start; for noise, how often a new value is drawn
        float endFrequency = 0;  // Hz at the end, sliding evenly in pitch; 0 keeps `frequency`
        float seconds = 0.2f;    // the whole tone, release included
        float volume = 0.5f;     // peak, 0..1
        float duty = 0.5f;       // the high part of a square wave's period
        Envelope envelope;
        uint32_t seed = 1;  // noise: the same seed gives the same sound
    };

    // One note of a melody: a frequency (0 for a rest) lasting `beats`.
    struct Note {
        float frequency;
        float beats;
    };

    // The tone's samples at the clips' rate.
    static std::vector<float> Render(const Tone& tone);
    // How many samples Render gives for `tone`, without rendering it.
    static size_t RenderLength(const Tone& tone);
    // Adds `src` times `gain` into `dst` from `atSeconds` on. Past the end of `dst` it grows,
    // or, with `wrap`, goes round to the start (a loop's tail sounds under its beginning).
    static void MixInto(std::vector<float>& dst, const std::vector<float>& src, float atSeconds,
                        float gain = 1, bool wrap = false);
    // The notes one after another at `bpm`, each rendered as `voice` with its frequency and
    // length; the result lasts exactly the beats. With `loop`, tails wrap to the start.
    static std::vector<float> Melody(const std::vector<Note>& notes, float bpm, const Tone& voice,
                                     bool loop = true);
    // The number of samples Melody gives for these notes.
    static size_t MelodyLength(const std::vector<Note>& notes, float bpm);
    // The equal-tempered frequency `semitones` above (below, when negative) A4 = 440 Hz.
    static float NoteFrequency(int semitones);
    // A clip of the samples; a mix louder than full scale is scaled down to fit.
    static AudioClipPtr MakeClip(std::string name, std::vector<float> samples);
    // The same, rendered when the clip is first played (a song the first screens never play);
    // `sampleCount` is what `render` gives, so a run without sound never renders it.
    static AudioClipPtr MakeClipLater(std::string name, size_t sampleCount,
                                      std::function<std::vector<float>()> render);
};

}  // namespace engine
