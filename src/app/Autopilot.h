// The pilot of --autoplay: plays the game through the same input a player gives.
#pragma once

#include <ostream>

#include "engine/core/Input.h"

namespace engine {
class Scene;
}

namespace starsail::app {

class ScriptHost;

class Autopilot final {
public:
    Autopilot(engine::Scene& scene, std::ostream& report) : scene_(scene), report_(report) {}

    // Adds this frame's input: presses the button that moves the game on.
    void Tick(engine::InputFrame& input, ScriptHost& host);

private:
    engine::Scene& scene_;
    std::ostream& report_;
    bool pressed_ = false;
    bool reportedMenu_ = false;
};

}  // namespace starsail::app
