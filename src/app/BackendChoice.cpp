#include "app/BackendChoice.h"

#include <cstdlib>
#include <iostream>

#include "engine/backends/null/NullBackend.h"

namespace starsail::app {

std::unique_ptr<engine::Backend> ChooseBackend(const Options& opt, std::string& error) {
    const engine::Vector2 size{static_cast<float>(opt.windowW), static_cast<float>(opt.windowH)};
    if (opt.headless) return std::make_unique<engine::NullBackend>(size);
    error = "offscreen and window modes are not available in this build";
    return nullptr;
}

}  // namespace starsail::app
