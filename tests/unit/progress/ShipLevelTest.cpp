#include <gtest/gtest.h>

#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

struct LevelRow {
    int level;
    double attack, hp, shield, score;
};

// Each level is made from the one before; level 1's attack is 12 because 12.5 rounds to even.
TEST_F(HangarTest, ShipLevelsZeroToSevenFollowTheChain) {
    const LevelRow rows[] = {
        {0, 10, 200, 0, 50},  {1, 12, 250, 0, 75},  {2, 15, 312, 0, 112},  {3, 19, 390, 0, 168},
        {4, 24, 488, 0, 252}, {5, 29, 586, 0, 328}, {6, 35, 703, 60, 426}, {7, 42, 844, 75, 554},
    };
    for (const auto& r : rows) {
        ClsShipMgr::SetShipData(r.level, true);
        const auto& s = ClsData::ShipCurrInfo;
        SCOPED_TRACE(r.level);
        EXPECT_EQ(s.Level_, r.level);
        EXPECT_EQ(s.Attack_, r.attack);
        EXPECT_EQ(s.HP_, r.hp);
        EXPECT_EQ(s.Shield_, r.shield);
        EXPECT_EQ(s.Score_, r.score);
        EXPECT_EQ(s.MoneyRate_, 2.0 + 2.0 * r.level);
        EXPECT_EQ(s.Energy_, 15 + r.level);
    }
}

TEST_F(HangarTest, SpeedFireRateAndRepairStopAtTheirCeilings) {
    ShipLevel(1);
    EXPECT_EQ(ClsData::ShipCurrInfo.Speed_, 2.0f + 0.01f);
    EXPECT_EQ(ClsData::ShipCurrInfo.FireRate_, 0.005f);
    EXPECT_EQ(ClsData::ShipCurrInfo.Recovery_, 0.2f);
    ShipLevel(300);
    EXPECT_EQ(ClsData::ShipCurrInfo.Speed_, 3.0f);
    EXPECT_EQ(ClsData::ShipCurrInfo.FireRate_, 0.25f);
    EXPECT_EQ(ClsData::ShipCurrInfo.Recovery_, 8.0f);
    EXPECT_EQ(ClsData::ShipCurrInfo.Energy_, 315);
}

// A saved ship level is used as it is: the next level-up grows from the stored values.
TEST_F(HangarTest, NextLevelContinuesFromStoredStats) {
    auto& s = ClsData::ShipCurrInfo;
    s.Level_ = 4;
    s.Attack_ = 100;
    s.HP_ = 1000;
    s.Shield_ = 7;
    s.Score_ = 10;
    ClsShipMgr::SetShipData(s.Level_ + 1, true);
    EXPECT_EQ(s.Attack_, 120);
    EXPECT_EQ(s.HP_, 1200);
    EXPECT_EQ(s.Shield_, 0);  // no shield before level 6, whatever was stored
    EXPECT_EQ(s.Score_, 13);
}

// No step of the growth stays flat: a result that rounds back to the value still adds 1.
TEST_F(HangarTest, GrowthNeverStaysFlat) {
    for (int lvl = 1; lvl < 400; lvl += 7) {
        EXPECT_GT(ClsShipMgr::GetShipAttack_(lvl, 1), 1) << lvl;
        EXPECT_GT(ClsShipMgr::GetWeaponCond1Add(lvl, 2), 2) << lvl;
        EXPECT_GT(ClsShipMgr::GetWeaponValueAdd(lvl, 3), 3) << lvl;
    }
}

}  // namespace
}  // namespace starsail::test
