// What runs a scene on a device: input in, frames out, and the pace of frames.
// The null backend (headless), and the SDL backend in a window or offscreen, implement it; the
// game never knows which is in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

// The pixels of a rendered frame: RGBA bytes, rows from the top.
struct FrameCapture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Fills this frame's input record (pointer, back key, steering axis, quit) and writes the
    // screen size into the platform.
    virtual void PollInput(InputFrame& frame) = 0;
    // Waits until the next frame is due and returns its step in seconds.
    virtual float WaitNextFrame() = 0;
    // Draws the scene as it is now.
    virtual void Render(Scene& scene) = 0;
    // Writes the last drawn frame as a PNG; false when nothing was drawn or the file failed.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // The pixels of the last drawn frame; false when nothing is drawn.
    virtual bool Capture(FrameCapture& out) = 0;
    // Window (or offscreen picture) size in pixels.
    virtual Vector2 screenSize() const = 0;
    // Whether frames are really drawn (false headless).
    virtual bool drawsFrames() const = 0;
    // An application pause or resume since the last call: 1 paused, 0 resumed, -1 neither.
    virtual int TakePauseChange() { return -1; }
};

}  // namespace engine
