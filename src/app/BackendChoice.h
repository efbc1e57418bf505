// Picks the backend for a run: headless, offscreen, or a window when a display exists.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Backend;
}

namespace starsail::app {

// nullptr with a message when the asked-for backend cannot start.
std::unique_ptr<engine::Backend> ChooseBackend(const Options& opt, std::string& error);

}  // namespace starsail::app
