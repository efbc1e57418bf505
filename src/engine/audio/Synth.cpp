/*
 * Computes sound as mono float samples. Render turns one tone into samples by running an
 * oscillator and shaping it with the envelope; Melody renders each note that way and lays it into
 * one buffer through MixInto. The length functions repeat the same rounding without rendering, so
 * a clip can state its size before its samples exist. Both clip makers scale loud mixes down
 * before AudioClip would cut their peaks.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float EnvelopeAt(const Synth::Envelope& e, float t, float length) {
    // A release longer than the tone starts at 0 and scales the whole tone: with length 0.1 and
    // release 0.2 the factor begins at 0.5.
    const float releaseStart = std::max(0.f, length - e.release);
    float level;
    if (e.attack > 0 && t < e.attack)
        level = t / e.attack;
    else if (e.decay > 0 && t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    // Release multiplies whatever level the attack or decay has reached, so a short tone still
    // fades to silence. With the default envelope and a length of 0.2, t = 0.175 gives 0.7 * 0.5 =
    // 0.35.
    if (t >= releaseStart && e.release > 0) level *= std::max(0.f, (length - t) / e.release);
    return level;
}

// A small xorshift: noise must not draw on the game's random streams.
float NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

std::vector<float> Synth::Render(const Tone& tone) {
    const int rate = AudioClip::kSampleRate;
    const float seconds = std::max(0.f, tone.seconds);
    const size_t n = RenderLength(tone);
    std::vector<float> out(n);
    const double f0 = std::max(0.f, tone.frequency);
    const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
    double phase = 0;  // in periods
    // Xorshift never leaves a state of 0, so seed 0 is replaced by 1.
    uint32_t noiseState = tone.seed ? tone.seed : 1;
    float noiseValue = NextNoise(noiseState);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const double progress = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        // Even in pitch: the frequency moves geometrically from f0 to f1.
        const double f = (f0 > 0 && f1 > 0) ? f0 * std::pow(f1 / f0, progress) : f0;
        const double before = phase;
        // Phase is summed step by step rather than computed as f * t, so a changing frequency does
        // not make the wave jump.
        phase += f / rate;
        const double p = phase - std::floor(phase);
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = static_cast<float>(std::sin(kTwoPi * p));
                break;
            case Wave::Square:
                v = p < tone.duty ? 1.f : -1.f;
                break;
            case Wave::Triangle:
                v = static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
                break;
            case Wave::Saw:
                v = static_cast<float>(2 * p - 1);
                break;
            case Wave::Noise:
                // A new value is drawn only when the phase enters another whole period, and is
                // held in between: at 440 Hz, for about 50 samples.
                if (std::floor(phase) != std::floor(before)) noiseValue = NextNoise(noiseState);
                v = noiseValue;
                break;
        }
        out[i] = v * tone.volume * EnvelopeAt(tone.envelope, t, seconds);
    }
    return out;
}

void Synth::MixInto(std::vector<float>& dst, const std::vector<float>& src, float atSeconds,
                    float gain, bool wrap) {
    if (src.empty()) return;
    const size_t start =
        static_cast<size_t>(std::lround(std::max(0.f, atSeconds) * AudioClip::kSampleRate));
    // Once grown, the buffer holds all of src and the modulo below changes nothing. With wrap the
    // size stays: 20 samples placed at 90 in a buffer of 100 put their last 10 at 0 to 9.
    if (!wrap && dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
    // An empty buffer with wrap has nowhere to write, and the modulo would divide by zero.
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(start + i) % dst.size()] += src[i] * gain;
}

std::vector<float> Synth::Melody(const std::vector<Note>& notes, float bpm, const Tone& voice,
                                 bool loop) {
    // A tempo of 0 or less falls back to half a second per beat. MelodyLength must use the same
    // fallback, or the two lengths would differ.
    const float beat = bpm > 0 ? 60.f / bpm : 0.5f;
    std::vector<float> out(MelodyLength(notes, bpm));
    float at = 0;
    for (const Note& n : notes) {
        const float length = std::max(0.f, n.beats) * beat;
        // A rest writes nothing but still moves the time on below.
        if (n.frequency > 0 && length > 0) {
            Tone t = voice;
            // The voice's slide is kept as a ratio: a voice going from 880 to 220 makes a 440 note
            // end at 110.
            t.frequency = n.frequency;
            if (voice.endFrequency > 0 && voice.frequency > 0)
                t.endFrequency = n.frequency * voice.endFrequency / voice.frequency;
            t.seconds = length;
            MixInto(out, Render(t), at, 1, loop);
        }
        at += length;
    }
    if (!loop) {
        // Rounding may have let a last sample past the final beat; the beats set the length.
        out.resize(MelodyLength(notes, bpm));
    }
    return out;
}

size_t Synth::RenderLength(const Tone& tone) {
    return static_cast<size_t>(std::lround(std::max(0.f, tone.seconds) * AudioClip::kSampleRate));
}

size_t Synth::MelodyLength(const std::vector<Note>& notes, float bpm) {
    const float beat = bpm > 0 ? 60.f / bpm : 0.5f;
    float total = 0;
    for (const Note& n : notes) total += std::max(0.f, n.beats);
    return static_cast<size_t>(std::lround(total * beat * AudioClip::kSampleRate));
}

float Synth::NoteFrequency(int semitones) {
    // Twelve semitones double the frequency: 12 gives 880 and -12 gives 220.
    return 440.f * std::pow(2.f, static_cast<float>(semitones) / 12.f);
}

namespace {
// Divides by the peak only when it exceeds 1: a peak of 2 halves every sample, while a quiet mix
// keeps its level.
void FitFullScale(std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 1)
        for (float& s : samples) s /= peak;
}
}  // namespace

AudioClipPtr Synth::MakeClip(std::string name, std::vector<float> samples) {
    FitFullScale(samples);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

AudioClipPtr Synth::MakeClipLater(std::string name, size_t sampleCount,
                                  std::function<std::vector<float>()> render) {
    return std::make_shared<const AudioClip>(
        std::move(name), sampleCount,
        std::function<std::vector<float>()>([render = std::move(render)] {
            // Scaling has to happen inside the deferred call, since the peak is unknown until the
            // samples are rendered.
            std::vector<float> samples = render();
            FitFullScale(samples);
            return samples;
        }));
}

}  // namespace engine
