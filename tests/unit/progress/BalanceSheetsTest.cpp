/*
 * Runs the balance-sheet command in process and compares its exit code, text output and error text
 * with worked values. The number-format test calls the formatter directly; the others pass an
 * argument list through one helper and split the comma-separated result into lines, a header first
 * and then one row per level, slot or loadout. The sheet tests stand on the hangar fixture,
 * because the sheets draw on the same game state and part lists the hangar uses, and two of them
 * check that a run leaves that state alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "progress/BalanceSheets.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

struct SheetRun {
    int code;
    std::string out, err;
};

// The arguments start at the sheet name, without a program name. Both streams are captured, so a
// failed run can show its error text in the assertion.
SheetRun Tables(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = TablesCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// getline drops the line ends, so a final newline adds no empty element and the line counts below
// are exactly the header plus the rows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The argument's type picks the precision: 0.1f passed as a float is "0.1", while the same value
// widened to double needs "0.10000000149011612" to read back exactly. Whole values carry no point
// or exponent, and negative zero loses its sign.
TEST(SheetNumberTest, WholeShortestDoubleAndShortestFloat) {
    EXPECT_EQ(SheetNumber(12.0), "12");
    EXPECT_EQ(SheetNumber(-3.0), "-3");
    EXPECT_EQ(SheetNumber(-0.0), "0");
    EXPECT_EQ(SheetNumber(1e21), "1000000000000000000000");
    EXPECT_EQ(SheetNumber(2.5), "2.5");
    EXPECT_EQ(SheetNumber(0.1), "0.1");
    EXPECT_EQ(SheetNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(SheetNumber(0.1f), "0.1");
    EXPECT_EQ(SheetNumber(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(SheetNumber(4.0f), "4");
    EXPECT_EQ(SheetNumber(0.0025f), "0.0025");
}

// The sheet has the game's own numbers: the worked ship levels, floats in their own precision.
TEST_F(HangarTest, ShipLevelSheet) {
    // A level outside the sheet's 0 to 7, so that a run which left its own last level behind would
    // show in the final check.
    ClsData::ShipCurrInfo.Level_ = 33;
    SheetRun r = Tables({"ship-levels", "--to", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    // The upper level is included: a header and levels 0 to 7 make nine lines, and level n stands
    // at index n + 1.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0],
              "level,Attack_,HP_,Shield_,Score_,Speed_,FireRate_,Recovery_,MoneyRate_,Energy_");
    EXPECT_EQ(lines[1], "0,10,200,0,50,2,0.0025,0.1,2,15");
    EXPECT_EQ(lines[2], "1,12,250,0,75,2.01,0.005,0.2,4,16");
    EXPECT_EQ(lines[7].substr(0, 15), "6,35,703,60,426");
    EXPECT_EQ(lines[8].substr(0, 15), "7,42,844,75,554");
    EXPECT_EQ(ClsData::ShipCurrInfo.Level_, 33);  // the game's state is left as it was
}

TEST_F(HangarTest, PartLevelSheet) {
    SheetRun r = Tables({"part-levels", "--part", "4", "--to", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Level,Value1,Value2,CondKind1,Cond1,CondKind2,Cond2");
    // Value2 is the value one level on, so it returns as the next row's Value1: 5 here, then 5,10
    // on level 1.
    EXPECT_EQ(lines[1], "0,0,5,1,2000,0,0");
    EXPECT_EQ(lines[2], "1,5,10,1,2500,0,0");
    EXPECT_EQ(lines[6], "5,25,30,1,5858,0,0");
    // The second condition starts at level 6; up to level 5 its kind and amount are 0. From here
    // both amounts grow by a fifth: 7030 to 8436 and 30 to 36.
    EXPECT_EQ(lines[7], "6,30,35,1,7030,2,30");
    EXPECT_EQ(lines[8], "7,35,40,1,8436,2,36");

    // Attack Speed stops at its maximum whatever the sheet asks for.
    r = Tables({"part-levels", "--part", "10", "--to", "500"});
    ASSERT_EQ(r.code, 0);
    lines = Lines(r.out);
    // A header and levels 0 to 100, although 500 was asked for; the request is cut without an
    // error.
    ASSERT_EQ(lines.size(), 102u);
    EXPECT_EQ(lines[1].substr(0, 11), "0,0,0.0025,");
    EXPECT_EQ(lines.back().substr(0, 4), "100,");

    // The Energy part starts at level 1.
    r = Tables({"part-levels", "--part", "7", "--to", "2"});
    lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1,15,25,1,15000,0,0");
    EXPECT_EQ(mgr->LstShipPartsData[4].Level, 0);  // the game's lists are left as they were
}

TEST_F(HangarTest, WeaponLevelSheet) {
    SheetRun r = Tables({"weapon-levels", "--weapon", "0", "--to", "11"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    // Weapons start at level 1, so eleven rows and the header make twelve lines and the index
    // equals the level.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "1,20,21,1,1000,0,0");
    EXPECT_EQ(lines[2], "2,21,26,1,1250,0,0");
    EXPECT_EQ(lines[3], "3,26,32,1,1562,0,0");
    EXPECT_EQ(lines[9], "9,86,103,1,4855,0,0");
    EXPECT_EQ(lines[10], "10,103,124,1,5583,2,10");
    EXPECT_EQ(lines[11], "11,124,143,1,6420,2,11");
}

TEST_F(HangarTest, PlayValueSheet) {
    SheetRun r = Tables({"play-values", "--ship-level", "0", "--part-levels", "0,0,0,0,1,0,0,0"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "Speed_,A1_,A2_,A3_,AFireRate1_,AFireRate2_,AFireRate3_,HP_,Shield_,MoneyRate,"
              "Energy,Recovery");
    // Energy 30 is the ship's 15 at level 0 plus the 15 of the Energy part, which is why the fifth
    // part level is 1: that part has no level 0.
    EXPECT_EQ(lines[1], "4,31,0,0,0.249375,0.5,0.5,201,0,2,30,0.1");

    r = Tables({"play-values", "--ship-level", "7", "--part-levels", "1,2,1,1,3,10,1,1"});
    ASSERT_EQ(r.code, 0) << r.err;
    lines = Lines(r.out);
    // Level 7: speed 2.07 + 0.02 paced; attack 42 + 20 grown 10 %; hull 844 + 5 %; shield
    // 75 + 30 %; money 16 + 5; energy 22 + 35; repair 0.8 (summed in single precision) + 1.
    EXPECT_EQ(lines[1], "4.18,68,0,0,0.244375,0.5,0.5,886,97,21,57,1.8000001");
}

// The reward sheet is what the tiles show: on road index 10 with no training or endless results,
// slots 3, 4 and 5 pay one resource each; results raise the bundles.
TEST_F(HangarTest, AdRewardSheet) {
    const SheetRun plain = Tables({"ad-rewards", "--road", "10", "--t-money", "0", "--t-res", "0",
                                   "--t-dia", "0", "--e", "0"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    const auto lines = Lines(plain.out);
    // Six rows, slots 0 to 5, follow the header; slot n is at index n + 1.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "slot,Money,Res1,Dia");
    EXPECT_EQ(lines[4], "3,178814,0,0");
    EXPECT_EQ(lines[5], "4,0,5364,0");
    EXPECT_EQ(lines[6], "5,0,0,143");
    const SheetRun trained = Tables({"ad-rewards", "--road", "10", "--t-money", "500", "--t-res",
                                     "500", "--t-dia", "500", "--e", "500"});
    ASSERT_EQ(trained.code, 0) << trained.err;
    // Only a difference is asked for here; the exact bonus amounts are not worked out in this
    // test.
    EXPECT_NE(trained.out, plain.out);
}

TEST_F(HangarTest, BadSheetArguments) {
    // The cases cover a missing sheet name, an unknown one, missing, foreign or valueless options,
    // and numbers that do not read or are negative. Parts 2 and 11 lie just outside the accepted 3
    // to 10, which is also why a part list needs exactly eight levels; a trailing comma does not
    // count as an eighth.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"nonsense"},
        {"ship-levels"},
        {"ship-levels", "--to", "x"},
        {"ship-levels", "--to", "-1"},
        {"ship-levels", "--to", "5", "--part", "3"},
        {"part-levels", "--part", "2", "--to", "5"},
        {"part-levels", "--part", "11", "--to", "5"},
        {"weapon-levels", "--weapon", "8", "--to", "5"},
        {"play-values", "--ship-level", "3"},
        {"play-values", "--ship-level", "3", "--part-levels", "1,2,3"},
        {"play-values", "--ship-level", "3", "--part-levels", "1,2,3,4,5,6,7,8,9"},
        {"play-values", "--ship-level", "3", "--part-levels", "1,2,3,4,5,6,7,"},
        {"ship-levels", "--to"},
        {"ad-rewards", "--road", "10", "--t-money", "0", "--t-res", "0", "--t-dia", "0"},
        {"ad-rewards", "--road", "-1", "--t-money", "0", "--t-res", "0", "--t-dia", "0", "--e",
         "0"},
    };
    for (const auto& args : bad) {
        SheetRun r = Tables(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.code, 2) << joined;
        // A refused call must leave the output empty, so a redirected sheet never holds part of a
        // table beside an error.
        EXPECT_TRUE(r.out.empty()) << joined;
        EXPECT_FALSE(r.err.empty()) << joined;
    }
}

}  // namespace
}  // namespace starsail::test
