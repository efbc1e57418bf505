// The boss fight's tables: flight speed and volley size by level, the reward rate of a repeated
// win, and the rows each mode fights from.
#include <gtest/gtest.h>

#include "enemies/ClsBoss.h"
#include "flow/ObjectMgr.h"
#include "state/ClsComFun.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

TEST(BossRules, SpeedAndVolleyFollowTheLevel) {
    const struct {
        int level;
        float speed;
        int volley;
    } cases[] = {{0, 1.6f, 3},  {4, 1.6f, 3},  {5, 1.6f, 4}, {9, 1.6f, 4},  {10, 1.8f, 5},
                 {12, 1.8f, 5}, {19, 1.8f, 5}, {20, 2, 6},   {29, 2, 6},    {30, 2, 7},
                 {39, 2, 7},    {40, 2.5f, 7}, {60, 3, 7},   {80, 3.5f, 7}, {100, 4, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClsBoss::SpeedOf(c.level), c.speed) << c.level;
        EXPECT_EQ(ClsBoss::VolleySize(c.level), c.volley) << c.level;
    }
}

TEST(BossRules, RepeatedWinsPayLessDownToFortyPercent) {
    // The count is raised before the rate is asked: the first win pays 90 percent.
    const float expected[] = {90, 80, 70, 60, 50, 40, 40, 40};
    for (int wins = 1; wins <= 8; ++wins)
        EXPECT_EQ(ObjectMgr::GetBossRewardRate(wins), expected[wins - 1]) << wins;
    EXPECT_EQ(ObjectMgr::GetBossRewardRate(0), 100);
    EXPECT_EQ(ObjectMgr::GetBossRewardRate(-3), 40);
    EXPECT_EQ(ObjectMgr::GetBossPlayTime(0), 300);
    EXPECT_EQ(ObjectMgr::GetBossPlayTime(49), 300);
    // An amount the rate would round below 1 pays 1.
    EXPECT_EQ(ClsComFun::GetValueRateOnly(2, 40), 1);
    EXPECT_EQ(ClsComFun::GetValueRateOnly(20000, 90), 18000);
}

TEST(BossRules, EachModeFightsFromItsOwnTable) {
    ClsData::ResetAll();
    ClsData::Boss_Info_Default[3].HP_ = 30;
    ClsData::Boss_SailInfo[3].HP_ = 31;
    EXPECT_EQ(ClsBoss::Row(3, 3)->HP_, 30);
    EXPECT_EQ(ClsBoss::Row(11, 3)->HP_, 31);
    EXPECT_EQ(ClsBoss::Row(3, 50), nullptr);
    EXPECT_EQ(ClsBoss::Row(11, -1), nullptr);
    EXPECT_EQ(ClsBoss::Row(1, 3), nullptr);
}

}  // namespace
}  // namespace starsail
