/*
 * Prints tables of balance values as text, computed by the game's own classes. TablesCommand takes
 * the sheet name and its flags, checks them through Flags, IntFlag and NumberFlag, and calls one
 * Print function; names it does not handle itself go to ModeSheet. The ship, part, weapon and
 * play-value sheets work on shared static state, so each first sets up a SheetState that puts back
 * what it saved. Messages go to the error stream, rows to the output, and the result is 0 for
 * success or help and 2 for a refused command line.
 */
#include "progress/BalanceSheets.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <system_error>

#include "flow/ModeSheets.h"
#include "player/Player.h"
#include "progress/ClsAD.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {

namespace {

// Longer sheets are a typing slip rather than a wish.
constexpr int kMaxLevel = 100000;

template <class T>
std::string ShortestText(T v) {
    if (v == 0) return "0";  // also -0
    // Room for the longest fixed text: the largest double has 309 digits before the point.
    char buf[400];
    // Whole values are forced to fixed notation, because the plain shortest form of 100000 would
    // be 1e+05. Fractions keep the shortest form that reads back to the same value, and infinities
    // and NaN also take that branch.
    auto fmt = std::isfinite(v) && v == std::trunc(v) ? std::chars_format::fixed
                                                      : std::chars_format::general;
    auto res = fmt == std::chars_format::fixed ? std::to_chars(buf, buf + sizeof buf, v, fmt)
                                               : std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return "nan";
    return std::string(buf, res.ptr);
}

// The sheets change the shared ship state and the managers' instances while they compute;
// this puts everything back when the sheet is done.
class SheetState final {
  public:
    // Takes full copies of the structures and lists but only the pointers of the two instances,
    // which stay owned elsewhere.
    SheetState()
        : ship_(ClsData::ShipCurrInfo),
          player_(ClsData::PlayerInfo),
          mgrInstance_(ClsShipMgr::instance),
          playerInstance_(Player::instance),
          parts_(SaveFiles::LstShipPartsData),
          weapons_(SaveFiles::LstWeaponData),
          partsVersion_(SaveFiles::LstShipPartsDataVersion),
          weaponsVersion_(SaveFiles::LstWeaponDataVersion) {}
    // Locals are destroyed in reverse order, so a SheetState declared first in a function restores
    // the instance pointers after the function's own ClsShipMgr and Player are gone. Declared
    // later, it would run while they still exist.
    ~SheetState() {
        ClsData::ShipCurrInfo = ship_;
        ClsData::PlayerInfo = player_;
        SaveFiles::LstShipPartsData = parts_;
        SaveFiles::LstWeaponData = weapons_;
        SaveFiles::LstShipPartsDataVersion = partsVersion_;
        SaveFiles::LstWeaponDataVersion = weaponsVersion_;
        ClsShipMgr::instance = mgrInstance_;
        Player::instance = playerInstance_;
    }
    // A copy would write the saved state back a second time, at the end of its own life.
    SheetState(const SheetState&) = delete;
    SheetState& operator=(const SheetState&) = delete;

  private:
    ClsData::ShipLevelUPInfo ship_;
    ClsData::PlayerInfoS player_;
    ClsShipMgr* mgrInstance_;
    Player* playerInstance_;
    std::vector<struShipPartsList> parts_;
    std::vector<struWeaponList> weapons_;
    int32_t partsVersion_, weaponsVersion_;
};

template <class Row>
void PrintLevelRow(const Row& r, std::ostream& out) {
    // The column order must match kLevelHeader; part rows and weapon rows both go through here.
    out << r.Level << ',' << SheetNumber(r.Value1) << ',' << SheetNumber(r.Value2) << ','
        << r.CondKind1 << ',' << SheetNumber(r.Cond1) << ',' << r.CondKind2 << ','
        << SheetNumber(r.Cond2) << '\n';
}

constexpr const char* kLevelHeader = "Level,Value1,Value2,CondKind1,Cond1,CondKind2,Cond2\n";

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    // The whole text must be used up, so 12x is refused, as are an empty text, a leading space or
    // plus sign, and a number too large for int. A leading minus passes, which leaves the range
    // check to the caller.
    return res.ec == std::errc() && res.ptr == end;
}

// Reads "--flag value" pairs; false with a message for anything else.
struct Flags {
    bool ok = true;
    std::string error;
    std::vector<std::pair<std::string, std::string>> values;

    // Walks the arguments two at a time from index `from`. Whatever follows a flag is taken as its
    // value, even if it starts with two dashes itself, and a flag at the very end without a value
    // is the error reported.
    Flags(const std::vector<std::string>& args, size_t from) {
        for (size_t i = from; i < args.size(); i += 2) {
            if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size()) {
                ok = false;
                error = "unexpected argument: " + args[i];
                return;
            }
            values.emplace_back(args[i], args[i + 1]);
        }
    }
    // The first match wins: after --to 5 --to 9 this gives 5. The pointer leads into `values`, so
    // it is valid only as long as the Flags object.
    const std::string* Get(const std::string& name) const {
        for (const auto& [k, v] : values)
            if (k == name) return &v;
        return nullptr;
    }
    // Stops at the first flag outside `names` and leaves it in `bad` for the message; `bad` is
    // untouched when all are known.
    bool Known(std::initializer_list<const char*> names, std::string& bad) const {
        for (const auto& [k, v] : values) {
            bool found = false;
            for (const char* n : names) found |= k == n;
            if (!found) {
                bad = k;
                return false;
            }
        }
        return true;
    }
};

// A whole number flag within [lo, hi].
bool IntFlag(const Flags& f, const char* name, int lo, int hi, int& out, std::ostream& err) {
    const std::string* v = f.Get(name);
    if (!v) {
        err << "tables: " << name << " is required\n";
        return false;
    }
    // The parse comes first, so `out` is compared with the limits only once it holds the parsed
    // number.
    if (!ParseInt(*v, out) || out < lo || out > hi) {
        err << "tables: " << name << " must be a whole number from " << lo << " to " << hi
            << ", not \"" << *v << "\"\n";
        return false;
    }
    return true;
}

// A number flag within [lo, hi].
bool NumberFlag(const Flags& f, const char* name, double lo, double hi, double& out,
                std::ostream& err) {
    const std::string* v = f.Get(name);
    if (!v) {
        err << "tables: " << name << " is required\n";
        return false;
    }
    const char* end = v->data() + v->size();
    auto res = std::from_chars(v->data(), end, out);
    // The range test is written as a negated "inside" so that NaN, which from_chars accepts as
    // text and which fails every comparison, is refused too.
    if (res.ec != std::errc() || res.ptr != end || !(out >= lo && out <= hi)) {
        err << "tables: " << name << " must be a number from " << lo << " to " << hi << ", not \""
            << *v << "\"\n";
        return false;
    }
    return true;
}

// The side modes' sheets; -1 when `name` is none of them.
int ModeSheet(const std::string& name, const Flags& flags, std::ostream& out, std::ostream& err) {
    std::string bad;
    // Each sheet runs this before reading its flags, so a misspelt option is reported as unknown
    // rather than as a missing required one.
    auto known = [&](std::initializer_list<const char*> names) {
        if (flags.Known(names, bad)) return true;
        err << "tables " << name << ": unknown option " << bad << '\n';
        return false;
    };
    // Doubles hold whole numbers exactly up to 2^53, about 9e15, so whole amounts in this range
    // lose nothing.
    constexpr double kMaxAmount = 1e15;
    if (name == "training-window") {
        int level = 0;
        // The chain stops at the first failure, so exactly one message is written before the 2.
        if (!known({"--level"}) || !IntFlag(flags, "--level", 0, kMaxLevel, level, err)) return 2;
        PrintTrainingWindow(level, out);
        return 0;
    }
    if (name == "endless-waves") {
        int mode = 0, to = 0;
        if (!known({"--mode", "--to"}) || !IntFlag(flags, "--mode", 1, 2, mode, err) ||
            !IntFlag(flags, "--to", 0, kMaxLevel, to, err))
            return 2;
        PrintEndlessWaves(mode, to, out);
        return 0;
    }
    if (name == "endless-start") {
        int best = 0;
        if (!known({"--best-wave"}) || !IntFlag(flags, "--best-wave", 0, kMaxLevel, best, err))
            return 2;
        PrintEndlessStart(best, out);
        return 0;
    }
    if (name == "boss-reward") {
        double exp = 0, items = 0;
        int count = 0;
        if (!known({"--exp", "--count", "--item-cnt"}) ||
            !NumberFlag(flags, "--exp", 0, kMaxAmount, exp, err) ||
            !IntFlag(flags, "--count", 0, kMaxLevel, count, err) ||
            !NumberFlag(flags, "--item-cnt", 0, kMaxAmount, items, err))
            return 2;
        PrintBossReward(exp, count, items, out);
        return 0;
    }
    if (name == "pickup") {
        if (!known({"--mode", "--base", "--road"})) return 2;
        const std::string* mode = flags.Get("--mode");
        if (!mode ||
            (*mode != "sail" && *mode != "training" && *mode != "endless" && *mode != "endless2")) {
            err << "tables pickup: --mode takes sail, training, endless or endless2\n";
            return 2;
        }
        double base = 0;
        int road = 0;
        if (!NumberFlag(flags, "--base", 0, kMaxAmount, base, err)) return 2;
        // The one optional flag here: when absent, road stays 0; when given, it must still pass
        // the range check.
        if (flags.Get("--road") && !IntFlag(flags, "--road", 0, kMaxLevel, road, err)) return 2;
        PrintPickup(mode->c_str(), base, road, out);
        return 0;
    }
    if (name == "exp-tables") {
        int to = 0;
        if (!known({"--to"}) || !IntFlag(flags, "--to", 0, kMaxLevel, to, err)) return 2;
        PrintExpTables(to, out);
        return 0;
    }
    // Differs from both results above, 0 and 2, so the caller can tell an unknown name from a
    // refused option.
    return -1;
}

void Usage(std::ostream& err) {
    err << "usage: starsail tables NAME [ARGS]\n"
           "  ship-levels --to N\n"
           "  part-levels --part K --to N          K = 3..10\n"
           "  weapon-levels --weapon K --to N      K = 0..7\n"
           "  play-values --ship-level L --part-levels l3,l4,l5,l6,l7,l8,l9,l10\n"
           "  training-window --level N\n"
           "  endless-waves --mode 1|2 --to N\n"
           "  endless-start --best-wave W\n"
           "  boss-reward --exp E --count C --item-cnt K\n"
           "  pickup --mode sail|training|endless|endless2 --base B [--road R]\n"
           "  exp-tables --to N\n"
           "  ad-rewards --road R --t-money T1 --t-res T2 --t-dia T3 --e E\n";
}

}  // namespace

std::string SheetNumber(double v) {
    return ShortestText(v);
}
std::string SheetNumber(float v) {
    return ShortestText(v);
}

// The last level is included, so `to` = 3 prints four rows, 0 to 3.
void PrintShipLevels(int to, std::ostream& out) {
    SheetState keep;
    out << "level,Attack_,HP_,Shield_,Score_,Speed_,FireRate_,Recovery_,MoneyRate_,Energy_\n";
    // A reference, not a copy: each SetShipData call below changes the shared structure, and the
    // row is read through it.
    const auto& s = ClsData::ShipCurrInfo;
    for (int lvl = 0; lvl <= to; ++lvl) {
        ClsShipMgr::SetShipData(lvl, true);
        out << s.Level_ << ',' << SheetNumber(s.Attack_) << ',' << SheetNumber(s.HP_) << ','
            << SheetNumber(s.Shield_) << ',' << SheetNumber(s.Score_) << ','
            << SheetNumber(s.Speed_) << ',' << SheetNumber(s.FireRate_) << ','
            << SheetNumber(s.Recovery_) << ',' << SheetNumber(s.MoneyRate_) << ',' << s.Energy_
            << '\n';
    }
}

// Prints the row that InitLstShipPartsData leaves, then one row after each upgrade. It can end
// before `to`, as soon as IsPartsMax accepts the current Value1.
void PrintPartLevels(int part, int to, std::ostream& out) {
    SheetState keep;
    ClsShipMgr mgr;
    mgr.InitLstShipPartsData();
    out << kLevelHeader;
    // Refers to the manager's own entry, so both the loop condition and the printed row see what
    // PartsDataChange4 did.
    const auto& p = mgr.LstShipPartsData.at(part);
    PrintLevelRow(p, out);
    while (p.Level < to && !ClsShipMgr::IsPartsMax(part, p.Value1)) {
        mgr.PartsDataChange4(part);
        PrintLevelRow(p, out);
    }
}

// Works like PrintPartLevels, but has no maximum to stop it: only the level reaching `to` ends the
// loop.
void PrintWeaponLevels(int weapon, int to, std::ostream& out) {
    SheetState keep;
    ClsShipMgr mgr;
    mgr.InitLstWeaponData();
    out << kLevelHeader;
    const auto& w = mgr.LstWeaponData.at(weapon);
    PrintLevelRow(w, out);
    while (w.Level < to) {
        mgr.WeaponDataChange4(weapon);
        PrintLevelRow(w, out);
    }
}

void PrintAdRewards(int road, const std::array<double, 3>& training, double endless,
                    std::ostream& out) {
    // The progress bonus reads the first training row and the first endless record.
    ClsData::Enemy_Info_Traning.assign(1, ClsData::Enemy_Info{});
    // The assign above leaves exactly one row, whatever was there before, so index 0 is valid.
    auto& first = ClsData::Enemy_Info_Traning[0];
    first.item01_cnt = training[0];
    first.item02_cnt = training[1];
    first.item03_cnt = training[2];
    ClsData::EndLessInfo.assign(1, ClsData::EndLessStru{});
    ClsData::EndLessInfo[0].KillCount = endless;
    out << "slot,Money,Res1,Dia\n";
    for (int32_t slot = 0; slot < 6; ++slot) {
        // Zeroed for each slot, so an amount that the call leaves unset prints as 0 and not as the
        // previous slot's.
        double money = 0, res1 = 0, dia = 0;
        ClsAD::Amounts(slot, road, money, res1, dia);
        out << slot << ',' << SheetNumber(money) << ',' << SheetNumber(res1) << ','
            << SheetNumber(dia) << '\n';
    }
}

// Builds a ship of the given level with the given part levels and prints the values a game would
// start with. The order matters: the ship level comes first, then the instances and the lists,
// then the part upgrades, and PlayerInfoSet last, because its result is what gets printed.
void PrintPlayValues(int shipLevel, const std::array<int, 8>& partLevels, std::ostream& out) {
    SheetState keep;
    // Makes the same sequence of calls as PrintShipLevels instead of jumping straight to the
    // level.
    for (int lvl = 0; lvl <= shipLevel; ++lvl) ClsShipMgr::SetShipData(lvl, true);
    ClsShipMgr mgr;
    Player player;
    // The shared pointers lead to locals from here on; `keep` puts the old ones back when the
    // function ends.
    ClsShipMgr::instance = &mgr;
    Player::instance = &player;
    mgr.InitLstWeaponData();
    mgr.InitLstShipPartsData();
    for (int k = ClsShipMgr::kPartShield; k <= ClsShipMgr::kPartAttackSpeed; ++k) {
        const auto& p = mgr.LstShipPartsData.at(k);
        // Index 0 holds the level of part 3 and index 7 that of part 10. A part that reaches its
        // maximum first stays there, below the level asked for.
        while (p.Level < partLevels[k - ClsShipMgr::kPartShield] &&
               !ClsShipMgr::IsPartsMax(k, p.Value1))
            mgr.PartsDataChange4(k);
    }
    player.PlayerInfoSet(true);
    const auto& pi = ClsData::PlayerInfo;
    out << "Speed_,A1_,A2_,A3_,AFireRate1_,AFireRate2_,AFireRate3_,HP_,Shield_,MoneyRate,Energy,"
           "Recovery\n";
    out << SheetNumber(pi.Speed_) << ',' << SheetNumber(pi.A1_) << ',' << SheetNumber(pi.A2_) << ','
        << SheetNumber(pi.A3_) << ',' << SheetNumber(pi.AFireRate1_) << ','
        << SheetNumber(pi.AFireRate2_) << ',' << SheetNumber(pi.AFireRate3_) << ','
        << SheetNumber(pi.HP_) << ',' << SheetNumber(pi.Shield_) << ',' << SheetNumber(pi.MoneyRate)
        << ',' << pi.Energy << ',' << SheetNumber(pi.Recovery) << '\n';
}

int TablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        Usage(err);
        // Asking for help is a success, while giving no sheet name is an error, though both print
        // the same text.
        return args.empty() ? 2 : 0;
    }
    const std::string& name = args[0];
    Flags flags(args, 1);
    if (!flags.ok) {
        err << "tables " << name << ": " << flags.error << '\n';
        return 2;
    }
    std::string bad;
    if (name == "ship-levels") {
        int to = 0;
        if (!flags.Known({"--to"}, bad)) {
            err << "tables ship-levels: unknown option " << bad << '\n';
            return 2;
        }
        if (!IntFlag(flags, "--to", 0, kMaxLevel, to, err)) return 2;
        PrintShipLevels(to, out);
        return 0;
    }
    if (name == "part-levels" || name == "weapon-levels") {
        const bool parts = name == "part-levels";
        const char* which = parts ? "--part" : "--weapon";
        if (!flags.Known({which, "--to"}, bad)) {
            err << "tables " << name << ": unknown option " << bad << '\n';
            return 2;
        }
        int k = 0, to = 0;
        // These limits keep the index within the parts or weapons that the Print functions look up
        // with at().
        if (!IntFlag(flags, which, parts ? ClsShipMgr::kPartShield : 0,
                     parts ? ClsShipMgr::kPartAttackSpeed : ClsShipMgr::kWeaponCount - 1, k, err) ||
            !IntFlag(flags, "--to", 0, kMaxLevel, to, err))
            return 2;
        if (parts)
            PrintPartLevels(k, to, out);
        else
            PrintWeaponLevels(k, to, out);
        return 0;
    }
    if (name == "play-values") {
        if (!flags.Known({"--ship-level", "--part-levels"}, bad)) {
            err << "tables play-values: unknown option " << bad << '\n';
            return 2;
        }
        int shipLevel = 0;
        if (!IntFlag(flags, "--ship-level", 0, kMaxLevel, shipLevel, err)) return 2;
        const std::string* list = flags.Get("--part-levels");
        if (!list) {
            err << "tables play-values: --part-levels is required\n";
            return 2;
        }
        std::array<int, 8> levels{};
        size_t count = 0, start = 0;
        bool good = true;
        while (good) {
            size_t comma = list->find(',', start);
            // At the last item comma is npos, and the huge length that results is cut by substr to
            // the rest of the text. For 4,7 the items are 4 from position 0 and 7 from position 2.
            std::string item = list->substr(start, comma - start);
            int v = 0;
            // The count is tested first, so a ninth item ends the loop before anything is written
            // past the array. An empty item, as after a trailing comma, fails in ParseInt.
            good = count < levels.size() && ParseInt(item, v) && v >= 0 && v <= kMaxLevel;
            if (good) levels[count++] = v;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // The loop itself accepts a short list, so the count must be checked here as well.
        if (!good || count != levels.size()) {
            err << "tables play-values: --part-levels needs eight whole numbers from 0 to "
                << kMaxLevel << " (parts 3..10), not \"" << *list << "\"\n";
            return 2;
        }
        PrintPlayValues(shipLevel, levels, out);
        return 0;
    }
    if (name == "ad-rewards") {
        if (!flags.Known({"--road", "--t-money", "--t-res", "--t-dia", "--e"}, bad)) {
            err << "tables ad-rewards: unknown option " << bad << '\n';
            return 2;
        }
        // Fits in a 32-bit int, and the conversion to double for PrintAdRewards is exact.
        constexpr int kMaxCount = 1000000000;
        int road = 0, t1 = 0, t2 = 0, t3 = 0, e = 0;
        if (!IntFlag(flags, "--road", 0, kMaxLevel, road, err) ||
            !IntFlag(flags, "--t-money", 0, kMaxCount, t1, err) ||
            !IntFlag(flags, "--t-res", 0, kMaxCount, t2, err) ||
            !IntFlag(flags, "--t-dia", 0, kMaxCount, t3, err) ||
            !IntFlag(flags, "--e", 0, kMaxCount, e, err))
            return 2;
        PrintAdRewards(road, {double(t1), double(t2), double(t3)}, e, out);
        return 0;
    }
    // Any result from 0 up means the name was recognised and its messages, if any, are already
    // written; only -1 goes on to the unknown-sheet message.
    if (int rc = ModeSheet(name, flags, out, err); rc >= 0) return rc;
    err << "tables: unknown sheet \"" << name << "\"\n";
    Usage(err);
    return 2;
}

}  // namespace starsail
