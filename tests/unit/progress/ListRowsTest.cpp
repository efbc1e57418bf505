/*
 * Checks the five list rows that start training waves or boss fights: what they show, what a tap
 * starts and how the two lists share the same rows. The manager fills the rows through
 * SetTraningListLevel or SetBossListLevel, or a test sets one with SetTraningInit; a tap then
 * writes the mode and level into the global game state, where the tests read them. Filling must
 * come before tapping, because the kind stored last decides what starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "progress/ClsShipMgr.h"
#include "progress/ClsTraning.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

// Rows are owned by the scene; the pointers kept here are valid only until the base TearDown
// destroys it.
class ListRowsTest : public HangarTest {
  protected:
    void SetUp() override {
        HangarTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto& obj = scene->CreateObject("Row" + std::to_string(i));
            rows.push_back(&obj.AddComponent<ClsTraning>());
            mgr->TraningList.push_back(&obj);
        }
        // Must follow the loop, since it builds LstTraningScript from the objects put in
        // TraningList.
        mgr->SetTraningScript();
    }

    std::vector<ClsTraning*> rows;

    // What a tap on a row started, read from the game state: the mode (0 none, 2 training,
    // 3 boss), its level, and for training whether the hull was repaired first.
    struct Started {
        int mode = 0, level = -1;
        bool repaired = false;
        bool operator==(const Started&) const = default;
    };
    // Clears the running flag first, as a tap during a game is ignored, and sets both levels to -1
    // so that an old value cannot pass for a new one. The hull starts at 1 of 10, so a repair
    // shows as 10.
    Started Tap(ClsTraning& row) {
        ClsData::G_IsPlay = false;
        ClsData::G_GameMode = 0;
        ClsData::TraningInfo.TraningIdx_ = -1;
        ClsData::BossCurrInfo.Level_ = -1;
        ClsData::PlayerInfo.HP_ = 10;
        ClsData::PlayerInfo.HPrest_ = 1;
        row.OnClick();
        Started s;
        s.mode = ClsData::G_GameMode;
        if (s.mode == 2) {
            // TraningIdx_ receives the level of the row, not its place in the list: row 2 with
            // level 13 gives 13.
            s.level = ClsData::TraningInfo.TraningIdx_;
            s.repaired = ClsData::PlayerInfo.HPrest_ == 10;
        } else if (s.mode == 3) {
            s.level = ClsData::BossCurrInfo.Level_;
        }
        return s;
    }
};

TEST_F(ListRowsTest, TrainingRowsShowTheirLevels) {
    for (int i = 0; i < 5; ++i) ClsData::Enemy_Info_Traning[i].Level_ = 11 + i;
    mgr->SetTraningListLevel();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mgr->LstTraningScript[i], rows[i]);
        EXPECT_EQ(rows[i]->Kind, 1);
        EXPECT_EQ(rows[i]->TraningName_, "WAVE " + std::to_string(11 + i) + " START");
        EXPECT_EQ(rows[i]->Icon.index, 0);
    }
    EXPECT_EQ(Tap(*rows[2]), (Started{2, 13, true}));
}

TEST_F(ListRowsTest, BossRowsShowTheWinCountAndKeepTheirKind) {
    ClsData::BossSuccessCount[8] = 3;
    rows[0]->SetTraningInit(2, 7);
    rows[1]->SetTraningInit(2, 8);
    rows[2]->SetTraningInit(2, 500);  // beyond the win counts: never won
    EXPECT_EQ(rows[0]->TraningName_, "WAVE 7 START(0)");
    EXPECT_EQ(rows[1]->TraningName_, "WAVE 8 START(3)");
    EXPECT_EQ(rows[2]->TraningName_, "WAVE 500 START(0)");
    EXPECT_EQ(rows[0]->Icon.index, 1);
    EXPECT_EQ(Tap(*rows[1]), (Started{3, 8, false}));
    // Tapping again gives the same fight, so the first tap left kind and level in place.
    EXPECT_EQ(Tap(*rows[1]), (Started{3, 8, false}));
}

// A second tap while the game it started runs (or a tap during any game) starts nothing more.
TEST_F(ListRowsTest, ATapWhileAGameRunsIsIgnored) {
    mgr->SetTraningListLevel();
    ASSERT_EQ(Tap(*rows[0]).mode, 2);
    rows[3]->SetTraningInit(2, 4);
    // Calls OnClick directly, because Tap would clear the running flag this test depends on.
    rows[3]->OnClick();
    EXPECT_EQ(ClsData::G_GameMode, 2);
    EXPECT_EQ(ClsData::BossCurrInfo.Level_, -1);
}

TEST_F(ListRowsTest, BossListStartsFiveBelowTheBossNowFought) {
    // The first row is the current level less 5, but not below 0: 12 gives 7, while 3 gives 0. The
    // case of 12 stands last because the checks after the loop use the rows it leaves.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {5, 0}, {12, 7}};
    for (const auto& [current, first] : cases) {
        ClsData::BossCurrInfo.Level_ = current;
        mgr->SetBossListLevel();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rows[i]->Kind, 2);
            EXPECT_EQ(rows[i]->Level, first + i) << current;
        }
    }
    EXPECT_EQ(rows[0]->TraningName_, "WAVE 7 START(0)");
    // The rows start boss fights until the training list fills them again.
    EXPECT_EQ(Tap(*rows[0]), (Started{3, 7, false}));
    mgr->SetTraningListLevel();
    EXPECT_EQ(Tap(*rows[0]).mode, 2);
}

// Kind 9 replaces the stored kind and level but leaves the text of the earlier training call, and
// a tap on it starts nothing.
TEST_F(ListRowsTest, OtherKindsOnlyStore) {
    rows[3]->SetTraningInit(1, 4);
    rows[3]->SetTraningInit(9, 6);
    EXPECT_EQ(rows[3]->Kind, 9);
    EXPECT_EQ(rows[3]->Level, 6);
    EXPECT_EQ(rows[3]->TraningName_, "WAVE 4 START");
    EXPECT_EQ(Tap(*rows[3]), Started{});
}

// A training table shorter than the list fills the rows it can.
TEST_F(ListRowsTest, ShortTrainingTable) {
    // With two entries only rows 0 and 1 are filled; row 4 keeps kind 0.
    ClsData::Enemy_Info_Traning.resize(2);
    ClsData::Enemy_Info_Traning[1].Level_ = 5;
    mgr->SetTraningListLevel();
    EXPECT_EQ(rows[1]->TraningName_, "WAVE 5 START");
    EXPECT_EQ(rows[4]->Kind, 0);
}

// A list of the wrong length is replaced whole, giving 50 zeros instead of 3 cleared entries.
TEST_F(HangarTest, BossWinCountsStartAtZero) {
    ClsData::BossSuccessCount.assign(3, 7);
    ClsShipMgr::SetBossSuccessCount();
    EXPECT_EQ(ClsData::BossSuccessCount, std::vector<int32_t>(50, 0));
}

}  // namespace
}  // namespace starsail::test
