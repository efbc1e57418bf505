// The pilot of --autoplay: plays the voyage through the same input a player gives. It presses
// START, takes the sail and the mission, steers (the keyboard axis) at the nearest enemy until
// the mission is done and then at the target star, restarts after a loss, moves on after each
// arrival, and writes one line per road flown. Between roads, and after a second loss on one
// road, it levels the ship's parts with what the wallet holds.
#pragma once

#include <ostream>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}

namespace starsail::app {

class ScriptHost;

class Autopilot final {
public:
    Autopilot(engine::Scene& scene, std::ostream& report) : scene_(scene), report_(report) {}

    // Adds this frame's input.
    void Tick(engine::InputFrame& input, ScriptHost& host);

    // The steering of one frame: towards the nearest enemy while the mission is open, else
    // towards the target star. Zero when there is no ship.
    engine::Vector2 SteerAxis() const;

    int roadsFlown() const { return roadsFlown_; }
    int losses() const { return losses_; }

private:
    struct Buttons {
        engine::GameObject* start = nullptr;
        engine::GameObject* sail = nullptr;
        engine::GameObject* missionStart = nullptr;
        engine::GameObject* restart = nullptr;
        engine::GameObject* next = nullptr;
        engine::GameObject* pausePopup = nullptr;
        engine::GameObject* resultPopup = nullptr;
        engine::GameObject* missionPopup = nullptr;
        engine::GameObject* quitPopup = nullptr;
        engine::GameObject* quitNo = nullptr;
        engine::GameObject* home = nullptr;
    };
    void FindButtons();
    // Presses the button this frame and releases it the next; false when it is not on screen.
    bool Press(engine::GameObject* button, engine::InputFrame& input, ScriptHost& host);
    void WatchRoad();
    // Spends the wallet in the hangar by a plain policy: the energy when it runs short, then
    // attack, armour, attack speed, shield and repair, one level at a time while any is bought.
    void Upgrade();

    engine::Scene& scene_;
    std::ostream& report_;
    Buttons b_;
    bool found_ = false;
    bool pressed_ = false;
    engine::Vector2 pressAt_;
    bool reportedMenu_ = false;
    int road_ = -1;
    double roadKills_ = 0;
    int roadsFlown_ = 0;
    int losses_ = 0;
    bool wasLost_ = false;
    int lossesOnRoad_ = 0;
    bool upgraded_ = false;  // in this visit of the menu
};

}  // namespace starsail::app
