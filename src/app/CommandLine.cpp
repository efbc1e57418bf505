/*
 * Turns the argument list into Options and holds the help text. A leading sub-command word ends
 * the parsing at once and hands the remaining words on unread; otherwise the flags are read from
 * left to right, each checked as it is met, and rules between flags are checked after the loop.
 * The first mistake stops the parsing with a message, and by then the options may be partly
 * filled, so they are of use only after a true result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace starsail::app {

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "1.5x" parses 1.5 but leaves p before the x and is refused. An empty text, a leading blank or a
// plus sign is refused too.
bool ParseDouble(const std::string& s, double& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// Works like ParseDouble, and the type of the field sets the range: for an int, 99999999999 comes
// back as out of range, and for the unsigned seed "-1" is refused because a minus sign is read
// only for signed types. A refused text leaves v as it was.
template <class Int>
bool ParseInt(const std::string& s, Int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// The text is a raw literal, so its line breaks and blanks are printed as they stand. It is
// separate from the parser: a flag added or changed in ParseCommandLine has to be changed here by
// hand.
std::string UsageText() {
    return R"(usage:
  starsail [play] [--data-dir DIR] [--lang en|ko] [--window WxH] [--seed N]
           [--headless | --offscreen] [--autoplay [--mode MODE] [--level N]
           [--pilot exact|human] [--no-upgrades]]
           [--seconds S] [--speed 1|2|3]
           [--script FILE] [--screenshot-dir DIR] [--dump-state FILE] [--assets DIR]
           [--verbose]
  starsail save dump FILE | save dump-dir DIR | save pack SHAPE IN.json OUT
  starsail save items-dump FILE | save items-pack IN.json OUT
  starsail tables NAME [ARGS]       balance sheets as CSV
  starsail icon FILE.png [SIZE]     the program's icon, SIZE pixels square (default 256)
  starsail --help | --version

  --headless        no window and no sound, fixed 1/60 s steps, as fast as the CPU allows
  --offscreen       render without a display (for screenshots), fixed 1/60 s steps
  --data-dir DIR    where the save files, error log and preferences live
  --lang en|ko      the device language used for a first launch
  --window WxH      window or offscreen size in pixels (default 540x960)
  --seed N          seed of the random source, so a run repeats exactly
  --seconds S       stop after S seconds, S > 0 (unscaled: a paused game ends on time too);
                    without it the game runs until it is quit
  --speed 1|2|3     game speed 1 (x0.5), 2 (x1) or 3 (x1.5) for this run, as in the settings
  --autoplay        let the pilot play the voyage
  --mode MODE       the pilot's mode: sail (default), training, boss, endless, endless2
  --level N         the training or boss level the pilot starts with (default: the saved one)
  --pilot STYLE     exact (default), or human: reacts 0.3 s late, aims up to 20 degrees off,
                    re-aims every 0.2 s, the same for a seed
  --no-upgrades     the pilot never collects, trades or spends (it still mounts the weapons
                    its ship level opens, which cost nothing)
  --script FILE     drive the game from FILE, one command a line:
                      wait S | click NAME | drag NAME DX DY S | key NAME | screenshot FILE
                      pad BUTTON | pad-axis AXIS VALUE S   (SDL's names: a, start, dpup; leftx)
                      type TEXT   (into the text field being edited)
                      expect active NAME | expect inactive NAME | expect text NAME TEXT
                      dump-state FILE | dump-texts FILE (shown texts as JSON)
  --screenshot-dir DIR  where relative screenshot names go
  --dump-state FILE write the game state as JSON when the run ends
  --verbose         show trace lines, and how evenly the frames came when the run ends
)";
}

// argv starts after the program's own name, since its first element is already compared with the
// sub-commands. An empty list is valid and leaves the defaults, which means play.
bool ParseCommandLine(const std::vector<std::string>& argv, Options& out, std::string& error) {
    size_t i = 0;
    if (i < argv.size()) {
        const std::string& first = argv[i];
        if (first == "play") {
            ++i;
        } else if (first == "save" || first == "tables" || first == "icon") {
            out.command = first == "save"     ? Options::Command::Save
                          : first == "tables" ? Options::Command::Tables
                                              : Options::Command::Icon;
            // The sub-command word itself is dropped: "save dump FILE" gives the command Save with
            // the arguments "dump" and "FILE". Flags behind it are not looked at here.
            out.args.assign(argv.begin() + 1, argv.end());
            return true;
        }
    }
    // Moves i onto the value, and the loop's own step then passes it. The next word is taken even
    // when it begins with a dash, which lets "--level -1" reach the check of the level and get
    // that flag's own message.
    auto value = [&](const std::string& flag, std::string& v) {
        if (i + 1 >= argv.size()) {
            error = flag + " needs a value";
            return false;
        }
        v = argv[++i];
        return true;
    };
    // A flag that names a file or a folder: an empty name would quietly mean the default or the
    // current folder.
    auto path = [&](const std::string& flag, std::string& v) {
        if (!value(flag, v)) return false;
        if (v.empty()) {
            error = flag + " needs a name, not an empty text";
            return false;
        }
        return true;
    };
    for (; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a later mistake still fails the command line,
            // and of --help and --version the last one given wins.
            out.command = Options::Command::Help;
        } else if (a == "--version") {
            out.command = Options::Command::Version;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--offscreen") {
            out.offscreen = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--mode") {
            if (!value(a, out.mode)) return false;
            if (out.mode != "sail" && out.mode != "training" && out.mode != "boss" &&
                out.mode != "endless" && out.mode != "endless2") {
                error = "--mode takes sail, training, boss, endless or endless2, not '" + out.mode +
                        "'";
                return false;
            }
        } else if (a == "--pilot") {
            if (!value(a, out.pilot)) return false;
            if (out.pilot != "exact" && out.pilot != "human") {
                error = "--pilot takes exact or human, not '" + out.pilot + "'";
                return false;
            }
        } else if (a == "--no-upgrades") {
            out.noUpgrades = true;
        } else if (a == "--level") {
            if (!value(a, v)) return false;
            // Negative numbers are refused because -1 in Options means that no level was given,
            // and the check after the loop tells the two apart by level >= 0.
            if (!ParseInt(v, out.level) || out.level < 0) {
                error = "--level takes a whole number from 0, not '" + v + "'";
                return false;
            }
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--data-dir") {
            if (!path(a, out.dataDir)) return false;
        } else if (a == "--assets") {
            if (!path(a, out.assetsDir)) return false;
        } else if (a == "--lang") {
            if (!value(a, out.lang)) return false;
            if (out.lang != "en" && out.lang != "ko") {
                error = "--lang takes en or ko, not '" + out.lang + "'";
                return false;
            }
        } else if (a == "--window") {
            out.windowGiven = true;
            if (!value(a, v)) return false;
            // The split is at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves
            // "600x2" for the height, which ParseInt refuses. The sizes are tested only after both
            // parses have succeeded.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), out.windowW) ||
                !ParseInt(v.substr(x + 1), out.windowH) || out.windowW < 64 || out.windowH < 64 ||
                out.windowW > 8192 || out.windowH > 8192) {
                error = "--window takes WIDTHxHEIGHT between 64 and 8192, not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(a, v)) return false;
            if (!ParseInt(v, out.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
        } else if (a == "--seconds") {
            if (!value(a, v)) return false;
            // No limit is the absence of the flag; 0, infinity and NaN are not numbers of seconds.
            double s;
            // from_chars reads the words "inf" and "nan" as doubles, so a successful parse is not
            // enough. Writing the test as !(s > 0) also turns down NaN, for which each comparison
            // is false.
            if (!ParseDouble(v, s) || !std::isfinite(s) || !(s > 0)) {
                error = "--seconds takes a number of seconds above 0, not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--speed") {
            if (!value(a, v)) return false;
            // 0 is refused although the field can hold it, because there it means the saved speed.
            if (!ParseInt(v, out.speed) || out.speed < 1 || out.speed > 3) {
                error = "--speed takes 1, 2 or 3, not '" + v + "'";
                return false;
            }
        } else if (a == "--script") {
            if (!path(a, out.script)) return false;
        } else if (a == "--screenshot-dir") {
            if (!path(a, out.screenshotDir)) return false;
        } else if (a == "--dump-state") {
            if (!path(a, out.dumpState)) return false;
        } else {
            error = "unknown option '" + a + "' (see starsail --help)";
            return false;
        }
    }
    // This compares values with their defaults, not whether a flag was written: "--mode boss"
    // without --autoplay is an error, but "--mode sail" passes because it changes nothing. A
    // changed default in Options must be changed here as well.
    if (!out.autoplay &&
        (out.mode != "sail" || out.level >= 0 || out.pilot != "exact" || out.noUpgrades)) {
        error = "--mode, --level, --pilot and --no-upgrades are the pilot's: they need --autoplay";
        return false;
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (out.headless && out.offscreen) {
        error = "--headless and --offscreen exclude each other";
        return false;
    }
    return true;
}

}  // namespace starsail::app
