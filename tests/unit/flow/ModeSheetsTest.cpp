// The side modes' sheets against the worked numbers of their rules, and the game's state left
// as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "progress/BalanceSheets.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

struct Sheet {
    int code;
    std::vector<std::string> lines;
    std::string err;
};

Sheet Tables(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = TablesCommand(args, out, err);
    Sheet s{code, {}, err.str()};
    // getline drops the line ends and gives no extra line after the last one, so a command that
    // prints nothing leaves the list empty.
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) s.lines.push_back(line);
    return s;
}

TEST(ModeSheets, TrainingWindowFreshAndMoved) {
    ClsData::ResetAll();
    // None of the levels asked for below is 7, so finding it at the end shows that the sheets left
    // the live level as it was.
    ClsData::TraningInfo.TraningIdx_ = 7;
    auto fresh = Tables({"training-window", "--level", "1"});
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    // The header and the five levels of the window.
    ASSERT_EQ(fresh.lines.size(), 6u);
    EXPECT_EQ(fresh.lines[0],
              "Level_,HP_,Attack_,Getmoney_,Count_,Speed_,FireRate_,ResponTime_,ResponCnt_,"
              "BombCnt_,EnemyK_,item01_cnt,item02_cnt,item03_cnt");
    EXPECT_EQ(fresh.lines[1], "0,10,2,3,10,2,7,2,1,5,1,300,20,0");
    EXPECT_EQ(fresh.lines[5], "4,20,6,7,30,2,7,2,1,5,1,330,22,0");
    // Clearing level 2 moves the window to levels 1..5, grown from level 1 by 12 and 10 percent.
    auto moved = Tables({"training-window", "--level", "3"});
    // Level 1 keeps its fresh row apart from the columns that follow from the level; the later
    // rows are grown from it. That is why level 2 has hull 13 here but 14 in the fresh window.
    EXPECT_EQ(moved.lines[1], "1,12,3,4,20,2,7,2,1,5,1,330,22,0");
    EXPECT_EQ(moved.lines[2], "2,13,4,5,30,2,7,2,1,5,1,363,24,0");
    // With rounding at each level the hull goes 12, 13, 15, 17, 19 (12 x 1.12 = 13.44, 13 x 1.12 =
    // 14.56, and so on), and the first item goes 330, 363, 399, 439, 483.
    EXPECT_EQ(moved.lines[5], "5,19,7,8,40,2,7,2,1,5,2,483,32,0");
    // Level 20 pays 20 Diamonds; from level 90 a level asks for its number plus 10 kills.
    auto twenty = Tables({"training-window", "--level", "20"});
    EXPECT_EQ(twenty.lines[3].substr(0, 3), "20,");
    // The text after the last comma is item03_cnt, the Diamonds. Level 19, one line up, still pays
    // none.
    EXPECT_EQ(twenty.lines[3].substr(twenty.lines[3].rfind(',') + 1), "20");
    EXPECT_EQ(twenty.lines[2].substr(twenty.lines[2].rfind(',') + 1), "0");
    auto high = Tables({"training-window", "--level", "120"});
    EXPECT_EQ(high.lines[3].substr(0, 4), "120,");
    // The commas and the neighbouring Speed_ pin the match to Count_: 120 + 10 = 130 kills, then
    // speed 2.5.
    EXPECT_NE(high.lines[3].find(",130,2.5,"), std::string::npos) << high.lines[3];
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 7);
    EXPECT_EQ(ClsData::Enemy_Info_Traning.size(), 5u);
}

TEST(ModeSheets, EndlessWavesAndStarts) {
    ClsData::ResetAll();
    auto one = Tables({"endless-waves", "--mode", "1", "--to", "2"});
    ASSERT_EQ(one.code, 0) << one.err;
    ASSERT_EQ(one.lines.size(), 3u);
    EXPECT_EQ(one.lines[0],
              "wave,EAttack_,EHP_,EFireRate_,ESpeed,EResponTime_,EResponCnt_,KillCount,"
              "NextKillCount,GetMoney,GetExp");
    // Wave 1: attack 24, hull 120, money 120, score 4, speed 4, a shot a second, 21 kills.
    EXPECT_EQ(one.lines[1], "1,24,120,1,4,1,3,0,21,120,4");
    // Attack goes 24 x 1.2 = 28.8, so 29, and hull 120 x 1.2 = 144. The kill columns are running
    // totals: wave 1 ends at 21 and wave 2 takes 22 more, which makes 43.
    EXPECT_EQ(one.lines[2], "2,29,144,1,4,1,3,21,43,144,4");
    // Endless 2 starts at wave 0, every enemy at 10 and 10, and its first wave ends at 20 kills.
    auto two = Tables({"endless-waves", "--mode", "2", "--to", "1"});
    EXPECT_EQ(two.lines[1], "0,10,10,1,4,1,3,0,20,100,3");
    EXPECT_EQ(two.lines[2], "1,10,10,1,4,1,3,20,41,120,4");
    // The kill totals follow from wave n taking 20 + n kills. For a best wave of 40, waves 1 to 24
    // add up to 480 + 300 = 780, and wave 25 ends 45 later at 825. The share of the best wave
    // differs: 40 is multiplied by 0.6, while 25 is halved to 12.5 and so gives 12.
    const struct {
        const char* best;
        const char* row;
    } starts[] = {
        {"0", "0,1,0,21,24,120,120,4"},
        {"40", "24,25,780,825,471,2384,3715,6"},  // 40 x 0.6 = 24, plus one
        {"25", "12,13,318,351,150,759,906,5"},    // 12.5 rounds to even
    };
    for (const auto& c : starts) {
        auto s = Tables({"endless-start", "--best-wave", c.best});
        ASSERT_EQ(s.lines.size(), 2u) << c.best;
        EXPECT_EQ(s.lines[1], c.row) << c.best;
    }
    EXPECT_EQ(ClsData::G_EndLessKillCount, 0);
    EXPECT_EQ(ClsData::EndLessInfo[0].Wave, 0);
}

TEST(ModeSheets, BossRewardPickupsAndExperience) {
    ClsData::ResetAll();
    const double money = ClsData::PlayerInfo.Money;
    // The boss rate is 100 percent at count 0, 90 at count 1 and 40 at count 9, so it does not
    // keep falling by ten. Pickups are shares of the base: endless takes 30, 5 and 1 percent of
    // 120, giving 36, 6 and 1.2 rounded to 1, while training takes 30 percent for all three kinds.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> rows;
    } cases[] = {
        {{"boss-reward", "--exp", "1000", "--count", "1", "--item-cnt", "2"}, {"90,900,2"}},
        {{"boss-reward", "--exp", "1000", "--count", "0", "--item-cnt", "2"}, {"100,1000,2"}},
        // A rate that rounds an amount below 1 pays 1.
        {{"boss-reward", "--exp", "1", "--count", "9", "--item-cnt", "1"}, {"40,1,1"}},
        {{"pickup", "--mode", "endless", "--base", "120"}, {"1,36", "2,6", "3,1"}},
        {{"pickup", "--mode", "endless2", "--base", "100"}, {"1,50", "2,10", "3,2"}},
        {{"pickup", "--mode", "training", "--base", "300"}, {"1,90", "2,90", "3,90"}},
        {{"exp-tables", "--to", "3"}, {"0,5,2", "1,5,2", "2,5,2", "3,6,2"}},
    };
    for (const auto& c : cases) {
        auto s = Tables(c.args);
        ASSERT_EQ(s.code, 0) << c.args[0] << ": " << s.err;
        // One more line than the expected rows, for the header.
        ASSERT_EQ(s.lines.size(), c.rows.size() + 1) << c.args[0];
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(s.lines[i + 1], c.rows[i]) << c.args[0];
    }
    EXPECT_EQ(ClsData::PlayerInfo.Money, money);  // the pickups paid nothing real
    auto tenth = Tables({"exp-tables", "--to", "150"});
    EXPECT_EQ(tenth.lines[11].substr(tenth.lines[11].rfind(',')), ",3");
    EXPECT_EQ(tenth.lines[151].substr(tenth.lines[151].rfind(',')), ",9");
}

TEST(ModeSheets, BadArgumentsAreRefused) {
    // A missing option, a negative level, a mode out of range, text or NaN for a number, an
    // unknown mode word and an unknown option.
    const std::vector<std::string> bad[] = {
        {"training-window"},
        {"training-window", "--level", "-1"},
        {"endless-waves", "--mode", "3", "--to", "1"},
        {"endless-start", "--best-wave", "x"},
        {"boss-reward", "--exp", "nan", "--count", "1", "--item-cnt", "1"},
        {"pickup", "--mode", "boss", "--base", "1"},
        {"pickup", "--mode", "sail", "--base", "1", "--colour", "red"},
    };
    for (const auto& args : bad) {
        auto s = Tables(args);
        EXPECT_EQ(s.code, 2) << args[0];
        // A refusal must come before any output, so not even a header is printed; the reason goes
        // to the error stream.
        EXPECT_TRUE(s.lines.empty()) << args[0];
        EXPECT_FALSE(s.err.empty()) << args[0];
    }
}

}  // namespace
}  // namespace starsail
