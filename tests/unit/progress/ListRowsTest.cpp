#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "progress/ClsShipMgr.h"
#include "progress/ClsTraning.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

class ListRowsTest : public HangarTest {
  protected:
    void SetUp() override {
        HangarTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            auto& obj = scene->CreateObject("Row" + std::to_string(i));
            rows.push_back(&obj.AddComponent<ClsTraning>());
            mgr->TraningList.push_back(&obj);
        }
        mgr->SetTraningScript();
    }

    std::vector<ClsTraning*> rows;
    // The mode starts the rows asked the screen flow for, as its trace lines tell them.
    std::vector<std::pair<int, bool>> Started() const {
        std::vector<std::pair<int, bool>> out;
        int level = 0, first = 0;
        for (const auto& l : logLines)
            if (std::sscanf(l.c_str(), "ObjectMgr::PlayerTraningStart(%d, %d)", &level, &first) == 2)
                out.emplace_back(level, first != 0);
        return out;
    }
    std::vector<int> Bosses() const {
        std::vector<int> out;
        int level = 0;
        for (const auto& l : logLines)
            if (std::sscanf(l.c_str(), "ObjectMgr::PlayBossSet(%d)", &level) == 1) out.push_back(level);
        return out;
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
    rows[2]->OnClick();
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0], std::make_pair(13, true));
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
    rows[1]->OnClick();
    rows[1]->OnClick();
    EXPECT_EQ(Bosses(), (std::vector<int>{8, 8}));
    EXPECT_TRUE(Started().empty());
}

TEST_F(ListRowsTest, BossListStartsFiveBelowTheBossNowFought) {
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
    rows[0]->OnClick();
    EXPECT_EQ(Bosses(), std::vector<int>{7});
    mgr->SetTraningListLevel();
    rows[0]->OnClick();
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(ListRowsTest, OtherKindsOnlyStore) {
    rows[3]->SetTraningInit(1, 4);
    rows[3]->SetTraningInit(9, 6);
    EXPECT_EQ(rows[3]->Kind, 9);
    EXPECT_EQ(rows[3]->Level, 6);
    EXPECT_EQ(rows[3]->TraningName_, "WAVE 4 START");
    rows[3]->OnClick();
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(Bosses().empty());
}

// A training table shorter than the list fills the rows it can.
TEST_F(ListRowsTest, ShortTrainingTable) {
    ClsData::Enemy_Info_Traning.resize(2);
    ClsData::Enemy_Info_Traning[1].Level_ = 5;
    mgr->SetTraningListLevel();
    EXPECT_EQ(rows[1]->TraningName_, "WAVE 5 START");
    EXPECT_EQ(rows[4]->Kind, 0);
}

TEST_F(HangarTest, BossWinCountsStartAtZero) {
    ClsData::BossSuccessCount.assign(3, 7);
    ClsShipMgr::SetBossSuccessCount();
    EXPECT_EQ(ClsData::BossSuccessCount, std::vector<int32_t>(50, 0));
}

}  // namespace
}  // namespace starsail::test
