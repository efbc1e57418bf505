// The pilot of --autoplay: plays the voyage through the same input a player gives. It presses
// START, takes the sail and the mission, steers (the keyboard axis) at the nearest enemy until
// the mission is done and then at the target star, restarts after a loss, moves on after each
// arrival, and writes one line per road flown and a summary at the end. Between roads, and
// after a second loss on one road, it collects the ready reward slots, and spends the wallet in
// the hangar, buying at the exchange the Titanium and Diamonds an upgrade lacks and selling
// their piles for the Money it lacks. After the voyage's end it flies the replays.
// It flies exactly, or like a person (late, rough, re-aiming now and then).
// In a side mode (training, boss, the two endless modes) it opens the mode from the menu's
// button and list, steers at the nearest enemy (at the boss in a boss fight), goes on after a
// win and restarts after a loss, going home to the hangar after a second loss, and writes one
// line per result.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <random>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace starsail {
class ClsShipMgr;
}

namespace starsail::app {

class ScriptHost;

// The mode the pilot plays.
enum class PilotMode { Sail, Training, Boss, Endless, Endless2 };

// How the pilot flies: at once and exactly, or like a person who reacts late and aims roughly.
enum class PilotStyle { Exact, Human };

// The person's limits, in seconds of real time and degrees.
struct HumanLimits {
    double reaction = 0.3;  // what it steers by is what it saw this long ago
    double reaim = 0.2;     // it changes its steering only this often
    double aimError = 20;   // each new steering is off by up to this much either side
};

class Autopilot final {
  public:
    // `level`: the training or boss level to start with (-1: the one the save is at); a level
    // the list does not show starts the nearest shown one.
    // `style` and `seed`: how it flies; the human style's errors repeat for a seed.
    Autopilot(engine::Scene& scene, std::ostream& report, PilotMode mode = PilotMode::Sail,
              int level = -1, PilotStyle style = PilotStyle::Exact, uint64_t seed = 1)
        : scene_(scene), report_(report), mode_(mode), level_(level), style_(style), rng_(seed) {}

    // Adds this frame's input.
    void Tick(engine::InputFrame& input, ScriptHost& host);

    // The steering of one frame: towards the nearest enemy while the mission is open, else
    // towards the target star. Zero when there is no ship.
    engine::Vector2 SteerAxis() const;

    // A visit of the ship screen from the menu, through the calls of its buttons, that spends
    // the wallet by a plain policy: the cheapest upgrade the wallet pays, again and again, among
    // the turrets' weapons, Attack, Armor and the Shield; the Energy part alone while the
    // energy is used up. Laser 3 goes on turret 2 and the swirling pair on turret 3 as soon as
    // the ship's level lets them. Back at the menu after.
    void Upgrade();

    // The steering of a frame in the pilot's style: the exact one, or the human one delayed,
    // held between re-aims and turned by the aiming error.
    engine::Vector2 StyledAxis();

    // The whole steering of a sail frame: the styled one, and out of the target star's ring
    // and back in when the ship sits on it with the mission done and no arrival.
    engine::Vector2 FrameAxis();

    // The voyage's summary line: roads, time, tries, the Money earned and left, the hangar's
    // longest run of visits stopped by one resource.
    void WriteSummary();

    // A pilot that never spends: the ship as it came (the free weapon mounts aside), for the
    // test of the hangar's need.
    void SetSpends(bool spends) { spends_ = spends; }

    int roadsFlown() const { return roadsFlown_; }
    int losses() const { return losses_; }
    // Results of the side modes: levels cleared or bosses won, and games lost.
    int wins() const { return wins_; }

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
        engine::GameObject* modeButton = nullptr;  // the menu's button of the side mode
        engine::GameObject* levelList = nullptr;
        engine::GameObject* endlessList = nullptr;
        engine::GameObject* endlessStart = nullptr;
        engine::GameObject* rows[5] = {};
        engine::GameObject* adCard = nullptr;
        engine::GameObject* adCardClose = nullptr;
        engine::GameObject* completeOk = nullptr;
    };
    void FindButtons();
    // Presses the button this frame and releases it the next; false when it is not on screen.
    bool Press(engine::GameObject* button, engine::InputFrame& input, ScriptHost& host);
    void WatchRoad();
    // On the failure pop-up: restart, or go home after a second loss in a row.
    void RestartOrGoHome(engine::InputFrame& input, ScriptHost& host);
    void TickMode(engine::InputFrame& input, ScriptHost& host);
    // The name of the running game in the report: "training level 3", "endless wave 7".
    std::string GameName() const;
    // Taps the list row of the level to play; false when the list is not open.
    bool PressRow(engine::InputFrame& input, ScriptHost& host);
    void MountWeapons(ClsShipMgr& hangar);
    // One level of the cheapest upgrade on offer that the wallet pays, buying the Titanium and
    // Diamonds it lacks at the exchange when the Money covers them; false when there is none.
    bool BuyCheapest(ClsShipMgr& hangar);
    // Collects every ready reward slot through the rewards panel.
    void CollectRewards();
    // Buys what the wallet lacks of Titanium and Diamonds for a price, at the exchange.
    bool TradeFor(double titanium, double diamonds, double money);
    // Sells Titanium, then Diamonds, beyond the amounts kept, for the Money it lacks.
    bool SellFor(double titanium, double diamonds, double money);
    // The economy's tally of this visit, one report line when anything happened.
    void ReportEconomy();

    // What the cheapest upgrade on offer still lacks after a visit's shopping: 0 none,
    // 1 Money, 2 Titanium, 3 Diamonds.
    int Blocker(ClsShipMgr& hangar);
    void TrackWallet();
    void LeaveAndReturn(engine::Vector2& axis);

    engine::Scene& scene_;
    std::ostream& report_;
    PilotMode mode_;
    int level_;
    PilotStyle style_;
    bool spends_ = true;
    HumanLimits human_;
    std::mt19937_64 rng_;
    struct Seen {
        double at;
        engine::Vector2 axis;
    };
    std::deque<Seen> seen_;
    double nextAim_ = 0;
    engine::Vector2 heldAxis_;
    // The voyage's tally for the report lines and the summary.
    double roadStart_ = 0;                       // real time the present road began
    double roadStartGame_ = 0, missionAt_ = -1;  // game time it began, its mission was done
    double completedGame_ = -1;
    int worstTries_ = 0, worstRoad_ = -1;
    double worstRoadTime_ = 0;
    int worstTimeRoad_ = -1;
    double moneyEarned_ = 0, lastMoney_ = -1;
    int blocker_ = 0, blockRun_ = 0, worstBlockRun_ = 0, worstBlocker_ = 0, worstBlockRoad_ = -1;
    int visits_ = 0;
    int roadLosses_ = 0;
    // Sitting on the target star with the mission done and no arrival: it flies out and back.
    double onStarSince_ = -1, leaveUntil_ = -1;
    engine::Vector2 leaveAxis_{};  // the way out, kept for the whole leave
    int completions_ = -1;         // the voyage's completions seen; -1 before the first look
    double completedAt_ = -1;  // real time of the first completion in this run  // losses on the
                               // present road, all of them
    int wins_ = 0;
    bool wasWon_ = false;
    bool wasPlaying_ = false;
    double gameStart_ = 0;
    std::string gameName_;
    double runKills_ = 0;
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
    struct Tally {
        double titanium = 0, diamonds = 0, money = 0;  // bought, and the Money paid
        double soldT = 0, soldD = 0, gained = 0;       // sold, and the Money it paid
        int rewards = 0;
    } tally_;
    bool shieldReported_ = false;
};

}  // namespace starsail::app
