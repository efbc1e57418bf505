#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    for (float& s : samples_) s = std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f);
}

}  // namespace engine
