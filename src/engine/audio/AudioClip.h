// A sound made by code: a name and mono samples at the engine's one sample rate.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip final {
  public:
    static constexpr int kSampleRate = 22050;

    // Samples are kept within [-1, 1]; anything else (NaN included) is clipped there or to 0.
    AudioClip(std::string name, std::vector<float> samples);
    // A clip whose samples are made when first asked for (played), so that music no early
    // screen plays costs nothing at start-up. `make` must read only what it holds and give
    // `sampleCount` samples.
    AudioClip(std::string name, size_t sampleCount, std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const {
        if (make_) [[unlikely]]
            Make();
        return samples_;
    }
    size_t sampleCount() const { return count_; }
    // Seconds.
    float length() const { return static_cast<float>(sampleCount()) / kSampleRate; }

  private:
    void Make() const;
    std::string name_;
    mutable std::vector<float> samples_;
    size_t count_;
    mutable std::function<std::vector<float>()> make_;
};

// Clips are shared: sources hold them, and a backend keeps one alive while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
