// The command line: flags for playing, and the sub-commands (save, tables, icon).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace starsail::app {

struct Options {
    enum class Command { Play, Help, Version, Save, Tables, Icon };
    Command command = Command::Play;

    bool headless = false;
    bool offscreen = false;
    bool autoplay = false;
    std::string mode = "sail";    // the pilot's mode: sail, training, boss, endless, endless2
    std::string pilot = "exact";  // the pilot's style: exact, or human (late and rough)
    bool noUpgrades = false;      // the pilot never spends
    int level = -1;               // the pilot's first training or boss level; -1: the saved one
    std::string dataDir;          // empty: the user's data folder
    std::string assetsDir;        // empty: beside the binary, else ./assets
    std::string lang;             // "", "en" or "ko": the device language for a first launch
    int windowW = 540, windowH = 960;
    bool windowGiven = false;  // --window was given: the remembered window size is not used
    uint64_t seed = 1;
    std::optional<double> seconds;  // game seconds to run; unset: until quit or the script ends
    int speed = 0;                  // 0: as saved; 1..3 the game speed
    std::string script;
    std::string screenshotDir;
    std::string dumpState;
    bool verbose = false;

    std::vector<std::string> args;  // the sub-command's own arguments
};

// Parses argv into `out`; on a bad command line returns false with a one-line message.
bool ParseCommandLine(const std::vector<std::string>& argv, Options& out, std::string& error);

// The text of --help.
std::string UsageText();

}  // namespace starsail::app
