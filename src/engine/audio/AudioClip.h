// A sound made by code: a name and mono samples at the engine's one sample rate.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final {
  public:
    static constexpr int kSampleRate = 22050;

    // Samples are kept within [-1, 1]; anything else (NaN included) is clipped there or to 0.
    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

  private:
    std::string name_;
    std::vector<float> samples_;
};

// Clips are shared: sources hold them, and a backend keeps one alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
