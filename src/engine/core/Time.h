// Frame time of one scene: scaled game time and unscaled real time.
#pragma once

#include <cstdint>

namespace engine {

class Time final {
  public:
    float timeScale = 1;  // 0 holds game time still
    float deltaTime = 0;  // scaled seconds of this frame
    double time = 0;      // scaled seconds since the scene began
    float unscaledDeltaTime = 0;
    double realtime = 0;  // unscaled seconds since the scene began
    int64_t frameCount = 0;

    // A long stall (a debugger, a slow disk) counts as at most this much play.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Advances the clocks by one frame of `unscaledSeconds`.
    void BeginFrame(float unscaledSeconds) {
        if (unscaledSeconds > kMaximumDeltaTime) unscaledSeconds = kMaximumDeltaTime;
        if (unscaledSeconds < 0) unscaledSeconds = 0;
        unscaledDeltaTime = unscaledSeconds;
        deltaTime = unscaledSeconds * timeScale;
        time += deltaTime;
        realtime += unscaledSeconds;
        ++frameCount;
    }
};

}  // namespace engine
