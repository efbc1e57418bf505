// The headless backend: no window, no drawing, a fixed step and no sleeping, so a run goes as
// fast as the CPU allows and repeats exactly.
#pragma once

#include "engine/backends/Backend.h"

namespace engine {

class NullBackend final : public Backend {
  public:
    explicit NullBackend(Vector2 screen = {540, 960}, float step = 1.0f / 60.0f);

    void PollInput(InputFrame& frame) override;
    float WaitNextFrame() override { return step_; }
    void Render(Scene&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool Capture(FrameCapture&) override { return false; }
    Vector2 screenSize() const override { return screen_; }
    bool drawsFrames() const override { return false; }

  private:
    Vector2 screen_;
    float step_;
};

}  // namespace engine
