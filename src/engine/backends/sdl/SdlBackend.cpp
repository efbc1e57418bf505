/*
 * Shows the game through SDL, or draws it in memory with no window. Open settles which of three
 * ways frames are drawn: our rasterizer alone, the rasterizer copied to a window through a
 * texture, or an SDL renderer working from the draw list. After that, PollInput turns SDL events
 * into one input frame, WaitNextFrame paces the loop and Render composes the scene and draws it.
 * The pixel size kept by UpdateSize is shared state: it scales pointers, sizes the target texture
 * and gives a capture its dimensions.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backends/sdl/SdlDrawer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlText.h"
#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

// SDL_image and its image libraries are loaded when a PNG is first written or read (a
// screenshot, the icon), not at start: binding them cost every start some milliseconds.
struct SdlImage {
    // decltype takes the function types from the SDL_image header without calling or linking the
    // functions, so the pointers match the library's signatures. They stay null until a lookup
    // succeeds.
    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    decltype(&IMG_Load) load = nullptr;
    bool ok() const { return init && savePng && load; }
};

const SdlImage& LoadSdlImage() {
    // A function-local static runs this loader once. A failure is kept too: later calls get the
    // same struct with null pointers, with no second dlopen and no repeated log line, so callers
    // check ok() before they use a pointer.
    static const SdlImage image = [] {
        SdlImage i;
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            Debug::LogError(std::string("SdlBackend: cannot load SDL_image: ") + dlerror());
            return i;
        }
        i.init = reinterpret_cast<decltype(&IMG_Init)>(dlsym(lib, "IMG_Init"));
        i.savePng = reinterpret_cast<decltype(&IMG_SavePNG)>(dlsym(lib, "IMG_SavePNG"));
        i.load = reinterpret_cast<decltype(&IMG_Load)>(dlsym(lib, "IMG_Load"));
        if (i.ok())
            i.init(IMG_INIT_PNG);
        else
            Debug::LogError("SdlBackend: SDL_image lacks a function this game uses");
        return i;
    }();
    return image;
}

constexpr const char* kPrefWidth = "WindowWidth";
constexpr const char* kPrefHeight = "WindowHeight";
constexpr const char* kPrefFullScreen = "WindowFullScreen";
}  // namespace

namespace {

// Keeps the pointer events of a frame within the record: a run of moves of one pointer keeps
// only its last position, so presses and releases are never crowded out.
void AddPointer(InputFrame& f, PointerEvent::Kind kind, int id, Vector2 at) {
    // Looking at just the last event keeps the order of the frame: Down, Move, Move, Up of one
    // pointer becomes Down, Move, Up, with the second move's position.
    if (kind == PointerEvent::Kind::Move && f.pointerCount > 0) {
        PointerEvent& last = f.pointer[f.pointerCount - 1];
        if (last.kind == PointerEvent::Kind::Move && last.id == id) {
            last.screen = at;
            return;
        }
    }
    f.AddPointer(kind, id, at);
}

// Whether the renderer draws through an OpenGL that runs on the CPU (Mesa's llvmpipe, softpipe
// or swrast). SDL counts it as accelerated, but it spends several cores on what our rasterizer
// draws on less than one. Asked of the renderer's own context, which is current once made.
bool DrawsThroughSoftwareGl(const SDL_RendererInfo& info) {
    const std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;  // opengl, opengles2
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    if (!text) return false;
    // Copied into a string of our own because GL owns the text, then put in lower case so that the
    // names below match however the driver spells them.
    std::string renderer(reinterpret_cast<const char*>(text));
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

SdlBackend::SdlBackend(const Options& options) : options_(options) {}

// Returns a backend that is fully open, or nullptr with the reason in error. When Open fails
// halfway, the destructor releases what had been made by then, which is why it tests each handle.
std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    if (!b->Open(error)) return nullptr;
    return b;
}

bool SdlBackend::Open(std::string& error) {
    // Touch and mouse stay apart: no mouse events made up from fingers, nor the reverse.
    // Stop signals are ours (QuitSignals), the same in every backend: SDL would turn SIGINT and
    // SIGTERM into a window close but leave SIGHUP to kill the process unsaved.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Linear filtering for scaled textures. SDL reads this hint when a texture is created, so it
    // has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // On Android the back button then arrives as a key event instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    int w = std::max(1, options_.width), h = std::max(1, options_.height);
    text_ = std::make_unique<SdlText>();
    // Offscreen leaves window_ and renderer_ null and does not start SDL's video. The other
    // methods take a null window_ as the sign of this mode.
    if (options_.mode == Mode::Offscreen) {
        raster_.Resize(w, h);
        textSource_ = [this](const TextDraw& t, TextQuad(&out)[3]) {
            return text_->Quads(t, frames_, out);
        };
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        // Set only after SDL_InitSubSystem succeeded, so that the destructor's SDL_QuitSubSystem
        // pairs with a real init.
        videoInit_ = true;
        auto& prefs = Platform::Get().prefs();
        if (options_.rememberWindow && prefs.HasKey(kPrefWidth) && prefs.HasKey(kPrefHeight)) {
            // Stored sizes are held to 64..8192, so a damaged preference cannot ask for an
            // unusable window: a stored 10 opens at 64. Both keys must exist, else the size from
            // the options stands.
            w = std::clamp(prefs.GetInt(kPrefWidth), 64, 8192);
            h = std::clamp(prefs.GetInt(kPrefHeight), 64, 8192);
        }
        window_ = SDL_CreateWindow(
            options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("window: ") + SDL_GetError();
            return false;
        }
        if (options_.rememberWindow && prefs.GetInt(kPrefFullScreen) == 1)
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Web pages (the store page of an update) open in the desktop's browser.
        Platform::Get().SetUrlOpener([](const std::string& url) {
            // Other schemes, such as file:, are dropped without a message; the comparison is
            // case-sensitive.
            if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
                SDL_OpenURL(url.c_str());
        });
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (renderer_) {
            // The cheapest way to draw on this machine: a GPU when there is one, else our own
            // rasterizer. A driver named in SDL_RENDER_DRIVER is kept as asked.
            SDL_RendererInfo made{};
            SDL_GetRendererInfo(renderer_, &made);
            const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
            // A renderer that turns out to be GL on the CPU is destroyed here, and the null
            // pointer leads into the same software fallback as a failed creation. The old renderer
            // has to go first, since SDL allows one renderer to a window.
            if ((!asked || !*asked) && DrawsThroughSoftwareGl(made)) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        // SDL's own software filler is several times slower than ours: it only shows our frame.
        rasterWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (rasterWindow_)
            textSource_ = [this](const TextDraw& t, TextQuad(&out)[3]) {
                return text_->Quads(t, frames_, out);
            };
        else
            drawer_ = std::make_unique<SdlDrawer>(renderer_, *text_);
    }
    // Needs the window and renderer, or the resized raster, so it comes last. Starting the clock
    // right after it keeps the time spent opening out of the first frame's step.
    UpdateSize();
    lastFrame_ = SDL_GetPerformanceCounter();
    return true;
}

// Saves the window's state while the window still exists, then releases things in reverse order of
// dependence: the drawer holds the text and the renderer, the target texture belongs to the
// renderer, and the renderer belongs to the window.
SdlBackend::~SdlBackend() {
    if (window_ && options_.rememberWindow) {
        auto& prefs = Platform::Get().prefs();
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A full-screen window keeps the windowed size it came from.
        if (!full && w >= 64 && h >= 64) {
            prefs.SetInt(kPrefWidth, w);
            prefs.SetInt(kPrefHeight, h);
        }
        prefs.SetInt(kPrefFullScreen, full ? 1 : 0);
    }
    drawer_.reset();
    text_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const std::string& SdlBackend::fontPath() const {
    return text_->fontPath();
}

// Refreshes the size in pixels and the factors from window units to pixels. On a high-density
// display a window 800 units wide may have 1600 pixels of output: the factor is 2, and a click at
// x 100 lands on pixel 200. Sizes are kept at 1 or more, and a zero window size gives a factor of
// 1 rather than a division by zero.
void SdlBackend::UpdateSize() {
    if (!window_) {
        width_ = raster_.width();
        height_ = raster_.height();
    } else {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_GetWindowSize(window_, &ww, &wh);
        width_ = std::max(ow, 1);
        height_ = std::max(oh, 1);
        pointerScaleX_ = ww > 0 ? float(width_) / ww : 1;
        pointerScaleY_ = wh > 0 ? float(height_) / wh : 1;
    }
    Platform::Get().SetScreenSize(screenSize());
}

// Starts from an empty frame, so presses last for one poll. It also drains SDL's whole event
// queue, which is where resizes and pause changes are noticed; a backend without a window has no
// events and returns at once.
void SdlBackend::PollInput(InputFrame& frame) {
    frame = InputFrame{};
    if (!window_) {
        Platform::Get().SetScreenSize(screenSize());
        return;
    }
    // Text input is on only while a text field edits, so that keys act as keys otherwise.
    const bool typing = Platform::Get().textInput();
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                frame.quit = true;
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored, so holding a key counts as one press. F11 and Alt+Enter
                // are used up here and do not reach the frame as keys.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11 ||
                    ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                     (e.key.keysym.mod & KMOD_ALT)))
                    ToggleFullScreen();
                else
                    SdlKeys::Apply(e.key.keysym.sym, frame);
                break;
            case SDL_TEXTINPUT:
                if (typing) frame.AddText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                AddPointer(frame,
                           e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                         : PointerEvent::Kind::Up,
                           0, {e.button.x * pointerScaleX_, e.button.y * pointerScaleY_});
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the left button is held: a hovering mouse gives no
                // pointer events. Motion made up from a finger is skipped, as the finger events
                // report it already.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                AddPointer(frame, PointerEvent::Kind::Move, 0,
                           {e.motion.x * pointerScaleX_, e.motion.y * pointerScaleY_});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                          : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                   : PointerEvent::Kind::Move;
                // Fingers start at 1 so that they never meet the mouse's 0.
                int id = 1 + static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
                // SDL gives finger positions as fractions of the window, so they scale by the
                // pixel size and not by the pointer factors: 0.5 across a width of 1080 is 540.
                AddPointer(frame, kind, id, {e.tfinger.x * width_, e.tfinger.y * height_});
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                // minimized_ pairs the two changes: a RESTORED event that merely ends a maximized
                // state does not report a resume, because no minimize came before it.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    pauseChange_ = 1;
                } else if (minimized_ && (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)) {
                    minimized_ = false;
                    pauseChange_ = 0;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pauseChange_ = 1;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pauseChange_ = 0;
                break;
            default:
                break;
        }
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // Each direction has an arrow and a letter key, read by physical position. Opposite keys
    // cancel out, Right with A giving 0, and while a text field edits the axis stays at 0 so that
    // typed letters do not steer.
    auto held = [&](SDL_Scancode a, SDL_Scancode b) {
        return !typing && (keys[a] || keys[b]) ? 1.0f : 0.0f;
    };
    frame.axis = {
        held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A),
        held(SDL_SCANCODE_UP, SDL_SCANCODE_W) - held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)};
    Platform::Get().SetScreenSize(screenSize());
}

// Switches between desktop full screen and a window, then refreshes the size at once, so the rest
// of the poll scales pointers by the new factors.
void SdlBackend::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSize();
}

// Hands over the latest change once: 1 to pause, 0 to resume, -1 for none since the last call. A
// minimize and a restore between two calls leave just the 0.
int SdlBackend::TakePauseChange() {
    int c = pauseChange_;
    pauseChange_ = -1;
    return c;
}

// Waits until the target frame time has passed since the last frame and returns the real seconds
// elapsed, which exceed the target when the frame ran long. Offscreen returns the fixed step
// without waiting. A frame rate of 0 or less means no wait here.
float SdlBackend::WaitNextFrame() {
    if (options_.mode == Mode::Offscreen) return options_.fixedStep;
    const double freq = double(SDL_GetPerformanceFrequency());
    int fps = Platform::Get().targetFrameRate();
    double target = fps > 0 ? 1.0 / fps : 0;
    double elapsed = double(SDL_GetPerformanceCounter() - lastFrame_) / freq;
    // Sleep most of the rest, then give up the last millisecond to the scheduler's slack.
    if (elapsed < target) {
        double rest = target - elapsed;
        // At 60 frames per second with 5 ms gone, 11.67 ms remain: this sleeps 10 ms, cut down to
        // whole milliseconds, and the loop below yields until 16.67 ms are reached.
        if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000));
        while (double(SDL_GetPerformanceCounter() - lastFrame_) / freq < target) SDL_Delay(0);
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(double(now - lastFrame_) / freq);
    lastFrame_ = now;
    return dt;
}

// Makes the texture that holds a whole frame, again whenever the pixel size changed. The raster
// path needs one the CPU can fill, and its raster is resized along with it; the other path needs
// one the renderer can draw into. After a failure target_ is null, so the next frame tries again.
bool SdlBackend::EnsureTarget() {
    if (!window_) return false;
    if (target_ && targetW_ == width_ && targetH_ == height_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (rasterWindow_) {
        raster_.Resize(width_, height_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    width_, height_);
    } else if (SDL_RenderTargetSupported(renderer_)) {
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    width_, height_);
    }
    targetW_ = width_;
    targetH_ = height_;
    return target_ != nullptr;
}

std::string SdlBackend::rendererName() const {
    if (!renderer_) return "raster";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "";
}

void SdlBackend::Render(Scene& scene) {
    uint64_t start = SDL_GetPerformanceCounter();
    ++frames_;
    composer_.Compose(scene, list_);
    if (!window_) {
        raster_.Clear({0, 0, 0, 1});
        raster_.Draw(list_, textSource_);
    } else if (rasterWindow_) {
        if (EnsureTarget()) {
            raster_.Clear({0, 0, 0, 1});
            raster_.Draw(list_, textSource_);
            // The pitch is four bytes a pixel with no padding, which holds because EnsureTarget
            // gave raster and texture the same width.
            SDL_UpdateTexture(target_, nullptr, raster_.pixels().data(), width_ * 4);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    } else {
        // The frame is drawn into a texture first, so that a screenshot reads what was shown.
        bool toTarget = EnsureTarget();
        if (toTarget) SDL_SetRenderTarget(renderer_, target_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawer_->Draw(list_, frames_);
        if (toTarget) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
    }
    if (frames_ % 60 == 0) text_->Evict(frames_);
    drewFrame_ = true;
    // The time includes SDL_RenderPresent, so with vsync on it can contain the wait for the
    // display and not just drawing.
    lastRenderMs_ = double(SDL_GetPerformanceCounter() - start) * 1000.0 /
                    double(SDL_GetPerformanceFrequency());
}

// Copies the last drawn frame as tightly packed RGBA rows. It fails before the first Render, since
// there is no picture yet.
bool SdlBackend::Capture(FrameCapture& out) {
    if (!drewFrame_) return false;
    out.width = width_;
    out.height = height_;
    if (!window_ || rasterWindow_) {
        out.rgba = raster_.pixels();
        // The raster is resized during Render, while width_ follows the window at once. After a
        // resize with no new frame the sizes differ, and this reports failure rather than a
        // picture with wrong dimensions.
        return out.rgba.size() == size_t(width_) * height_ * 4;
    }
    out.rgba.assign(size_t(width_) * height_ * 4, 0);
    if (!target_) return false;
    SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                  width_ * 4);
    // Back to the window, or later drawing would go into the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    return rc == 0;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    FrameCapture f;
    return Capture(f) && WritePng(f, path);
}

bool SdlBackend::WritePng(const FrameCapture& f, const std::string& path) {
    if (f.width <= 0 || f.height <= 0 || f.rgba.size() < size_t(f.width) * f.height * 4)
        return false;
    // A screenshot folder that does not exist yet is made.
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the capture's pixels instead of copying them, so f must outlive it. The
    // const_cast is there for SDL's signature; saving just reads the pixels.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(f.rgba.data()), f.width, f.height,
                                           32, f.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const SdlImage& image = LoadSdlImage();
    int rc = image.ok() ? image.savePng(s, path.c_str()) : -1;
    SDL_FreeSurface(s);
    return rc == 0;
}

// Reads an image into the same packed RGBA layout that Capture produces, whatever pixel format the
// file had. On failure out is left untouched, as it is filled after the last step that can return
// false.
bool SdlBackend::LoadPng(const std::string& path, FrameCapture& out) {
    const SdlImage& image = LoadSdlImage();
    if (!image.ok()) return false;
    SDL_Surface* loaded = image.load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(size_t(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row because a surface's pitch may exceed its width times 4: the source steps
    // by pitch, the result by the packed row, and any padding is left behind.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4,
                    out.rgba.data() + size_t(y) * s->w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace engine
