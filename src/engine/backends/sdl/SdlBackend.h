// The SDL backend, in one of two modes:
//   Window: a resizable portrait window (default 540 × 960, "starsail"); the mouse is pointer 0
//     and touch fingers are pointers 1 + their finger id; Escape (or a phone's back button) is
//     the back key; arrows and WASD steer; closing the window quits; frames follow the display
//     (vsync) and never run faster than the platform's target frame rate. Without a GPU (only
//     SDL's software renderer, or an OpenGL that runs on the CPU, as Mesa's llvmpipe) the frame
//     is drawn by our rasterizer and shown as one texture.
//   Offscreen: a picture of the given size drawn on the CPU by our own rasterizer (SDL's
//     software renderer fills triangles several times slower), no display needed, a fixed
//     step; SaveScreenshot writes it as PNG through SDL_image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/Backend.h"
#include "engine/backends/FrameComposer.h"
#include "engine/backends/SoftRasterizer.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlDrawer;
class SdlText;

class SdlBackend final : public Backend {
  public:
    enum class Mode { Window, Offscreen };
    struct Options {
        Mode mode = Mode::Window;
        int width = 540, height = 960;
        std::string title = "starsail";
        bool vsync = true;
        float fixedStep = 1.0f / 60.0f;  // offscreen
        // Window: open at the size and full-screen state of the last run (kept in the
        // preferences), and keep them again at the end.
        bool rememberWindow = false;
    };

    // The backend, or nullptr with a one-line reason (no display, no renderer).
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
    ~SdlBackend() override;

    void PollInput(InputFrame& frame) override;
    float WaitNextFrame() override;
    void Render(Scene& scene) override;
    bool SaveScreenshot(const std::string& path) override;
    bool Capture(FrameCapture& out) override;
    Vector2 screenSize() const override { return {float(width_), float(height_)}; }
    bool drawsFrames() const override { return true; }
    int TakePauseChange() override;

    Mode mode() const { return options_.mode; }
    // The interface font in use (empty when none was found).
    const std::string& fontPath() const;
    // The SDL renderer in use ("software", "opengl", ...), or "raster" offscreen.
    std::string rendererName() const;
    // Milliseconds the last Render took (compose and draw).
    double lastRenderMs() const { return lastRenderMs_; }
    // A PNG file's pixels (for checking screenshots); false when it cannot be read.
    static bool LoadPng(const std::string& path, FrameCapture& out);
    // Writes RGBA pixels as a PNG file.
    static bool WritePng(const FrameCapture& pixels, const std::string& path);

  private:
    explicit SdlBackend(const Options& options);
    bool Open(std::string& error);
    void UpdateSize();
    bool EnsureTarget();
    void ToggleFullScreen();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // window mode: the frame, kept for screenshots
    bool rasterWindow_ = false;      // window mode on a software renderer: drawn by raster_
    int targetW_ = 0, targetH_ = 0;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlDrawer> drawer_;  // window
    SoftRasterizer raster_;              // offscreen
    SoftRasterizer::TextSource textSource_;
    FrameComposer composer_;
    DrawList list_;
    int width_ = 0, height_ = 0;                   // drawing size in pixels
    float pointerScaleX_ = 1, pointerScaleY_ = 1;  // window coordinates → drawing pixels
    bool drewFrame_ = false;
    int64_t frames_ = 0;
    bool videoInit_ = false;
    bool minimized_ = false;
    int pauseChange_ = -1;
    uint64_t lastFrame_ = 0;
    double lastRenderMs_ = 0;
};

}  // namespace engine
