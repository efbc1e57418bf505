/*
 * Turns the parsed options into a backend, trying headless first, then offscreen, then a window. A
 * failed offscreen start goes back to the caller as null, while a missing display or a window that
 * cannot open falls back to the null backend, so a plain run still goes on. Sound is installed
 * only on the path that ends with an open window.
 */
#include "app/BackendChoice.h"

#include <cstdlib>
#include <iostream>

#include "engine/backends/null/NullBackend.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace starsail::app {

namespace {
// A variable that is set but empty counts as absent, and either of the two is enough.
bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

std::unique_ptr<engine::Backend> ChooseBackend(const Options& opt, std::string& error) {
    const engine::Vector2 size{static_cast<float>(opt.windowW), static_cast<float>(opt.windowH)};
    if (opt.headless) return std::make_unique<engine::NullBackend>(size);

    engine::SdlBackend::Options sdl;
    sdl.width = opt.windowW;
    sdl.height = opt.windowH;
    sdl.rememberWindow = !opt.windowGiven;
    if (opt.offscreen) {
        sdl.mode = engine::SdlBackend::Mode::Offscreen;
        auto backend = engine::SdlBackend::Create(sdl, error);
        // Create may have returned null, so the pointer is tested before the font; null then goes
        // back with the message in error.
        if (backend && backend->fontPath().empty())
            std::cerr
                << "starsail: no interface font found (install fonts-nanum); texts are not drawn\n";
        return backend;
    }
    if (!DisplayAvailable()) {
        std::cout << "starsail: no display found, running headless instead of in a window.\n";
        return std::make_unique<engine::NullBackend>(size);
    }
    auto backend = engine::SdlBackend::Create(sdl, error);
    if (!backend) {
        std::cout << "starsail: cannot open a window (" << error << "), running headless.\n";
        return std::make_unique<engine::NullBackend>(size);
    }
    if (backend->fontPath().empty())
        std::cerr
            << "starsail: no interface font found (install fonts-nanum); texts are not drawn\n";
    // Sound only in a window; without a device the game stays silent.
    engine::SdlAudio::Install();
    return backend;
}

}  // namespace starsail::app
