#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void Clip(std::vector<float>& samples) {
    for (float& s : samples) s = std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f);
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), count_(samples_.size()) {
    Clip(samples_);
}

AudioClip::AudioClip(std::string name, size_t sampleCount, std::function<std::vector<float>()> make)
    : name_(std::move(name)), count_(sampleCount), make_(std::move(make)) {}

void AudioClip::Make() const {
    auto make = std::move(make_);
    make_ = nullptr;
    samples_ = make();
    // Held to the length promised, which players of the clip have already counted on.
    samples_.resize(count_, 0.f);
    Clip(samples_);
}

}  // namespace engine
