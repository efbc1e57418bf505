// Runs a scene on a backend, one frame after another:
//   wait for the frame → poll input → the input hook (script driver, autoplay pilot) →
//   scene step → audio mixing time → draw → the after-frame hook
// until the window closes or the game quits (a quit signal included, see QuitSignals), a time
// limit passes, or a stop is asked for.
// The time limit counts the scene's unscaled seconds, so a paused game still ends on time and a
// headless run of a fixed step ends after an exact number of frames.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Input.h"

namespace engine {

class Backend;
class Scene;

class Runner final {
  public:
    struct Options {
        double seconds = 0;                        // 0: no limit
        std::function<void(InputFrame&)> onInput;  // may add to or change the frame's input
        std::function<void()> afterFrame;          // after the frame is drawn
        bool sendQuitOnEnd = true;                 // OnApplicationQuit to the scene at the end
    };
    enum class End { Quit, TimeLimit, Stopped };

    Runner(Scene& scene, Backend& backend) : scene_(scene), backend_(backend) {}

    End Run(const Options& options);
    // Ends the run before the next frame; hooks may call it.
    void RequestStop() { stopRequested_ = true; }
    int64_t frames() const { return frames_; }

  private:
    Scene& scene_;
    Backend& backend_;
    InputFrame input_;
    int64_t frames_ = 0;
    bool stopRequested_ = false;
};

}  // namespace engine
