/*
 * Starting a sound here does two things: it appends an entry to a log and hands the clip to the
 * mixer as a voice that no device plays. Update stands in for a device's clock, turning elapsed
 * seconds into the sample frames by which the voices advance, then sweeps the mixer.
 */
#include "engine/backends/null/NullAudio.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

void NullAudio::Record(const AudioSource& source, const AudioClip& clip, bool oneShot, bool loop,
                       float volume) {
    Played p;
    p.clip = clip.name();
    p.source = &source;
    p.sourceName = source.gameObject().name;
    p.oneShot = oneShot;
    p.loop = loop;
    p.volume = volume;
    p.muted = source.mute();
    // A bounded log: a long headless run keeps only the latest sounds.
    if (played_.size() >= kPlayedKept)
        played_.erase(played_.begin(), played_.begin() + kPlayedKept / 2);
    // When the log was full at 1024, the oldest 512 went first and this entry is the 513th.
    played_.push_back(std::move(p));
}

void NullAudio::Play(const AudioSource& source, AudioClipPtr clip, bool loop, float gain) {
    if (!clip) return;
    Record(source, *clip, false, loop, source.volume());
    mixer_.Play(&source, std::move(clip), loop, gain);
}

void NullAudio::PlayOneShot(const AudioSource& source, AudioClipPtr clip, float gain, float scale) {
    if (!clip) return;
    Record(source, *clip, true, false, source.volume() * scale);
    mixer_.PlayOneShot(&source, std::move(clip), gain, scale);
}

void NullAudio::Stop(const AudioSource& source) {
    mixer_.Stop(&source);
}

void NullAudio::SetGain(const AudioSource& source, float gain) {
    mixer_.SetGain(&source, gain);
}

bool NullAudio::IsPlaying(const AudioSource& source) const {
    return mixer_.IsPlaying(&source);
}

void NullAudio::Update(float unscaledSeconds) {
    if (!paused_ && unscaledSeconds > 0) {
        pendingFrames_ += static_cast<double>(unscaledSeconds) * AudioClip::kSampleRate;
        // Whole frames advance the voices: 367.5 pending advances 367 and keeps 0.5, so fractions
        // add up over updates instead of being lost.
        double whole = std::floor(pendingFrames_);
        pendingFrames_ -= whole;
        mixer_.Advance(static_cast<int64_t>(whole));
    }
    mixer_.Sweep();
}

}  // namespace engine
