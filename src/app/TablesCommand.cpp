/*
 * Answers the words after `tables`: `display` formats one number here, and other names go with
 * their arguments to starsail::TablesCommand. Results go to `out`, usage and number errors to
 * `err`, and a refused call returns 1.
 */
#include "app/TablesCommand.h"

#include "progress/BalanceSheets.h"
#include "state/ClsComFun.h"

namespace starsail::app {

namespace {

// `display --double X` and `display --time X`: one line, the interface's text for X.
int Display(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The first entry is still the word `display`, so a valid call has exactly three: that word,
    // the switch and X.
    if (args.size() != 3 || (args[1] != "--double" && args[1] != "--time")) {
        err << "usage: starsail tables display --double X | --time X\n";
        return 1;
    }
    auto value = ClsComFun::ParseNumber(args[2]);
    if (!value) {
        err << "starsail: not a number: '" << args[2] << "'\n";
        return 1;
    }
    if (args[1] == "--double")
        out << ClsComFun::DoubleDisplay(*value) << "\n";
    else
        out << ClsComFun::Timedisplay(static_cast<float>(*value)) << "\n";
    return 0;
}

}  // namespace

int TablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "usage: starsail tables display|ship-levels|part-levels|weapon-levels|play-values|\n"
               "  ad-rewards|training-window|endless-waves|endless-start|boss-reward|pickup|\n"
               "  exp-tables ...\n";
        return 1;
    }
    if (args[0] == "display") return Display(args, out, err);
    // The qualification is needed: plain TablesCommand would find this very function and recurse
    // without end.
    return starsail::TablesCommand(args, out, err);
}

}  // namespace starsail::app
