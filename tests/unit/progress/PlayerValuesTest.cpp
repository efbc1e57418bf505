/*
 * Checks how the player's working values are derived from the ship's level stats, the parts list
 * and the mounted weapons. The tests change a part or a ship value in the state shared through
 * ClsData and the manager, run one of the PlayerInfoSet methods, and read the outcome from
 * ClsData::PlayerInfo and the player. The recalculation has to follow the change, because the
 * results are stored values.
 */
#include <gtest/gtest.h>

#include "player/Player.h"
#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

TEST_F(HangarTest, PlayValuesOfANewShip) {
    const auto& pi = ClsData::PlayerInfo;
    EXPECT_EQ(pi.Speed_, 4.0f);
    EXPECT_EQ(player->moveSpeed, 4.0f);
    EXPECT_EQ(pi.AKind1_, 0);
    EXPECT_EQ(pi.AKind2_, -1);
    EXPECT_EQ(pi.AKind3_, -1);
    EXPECT_EQ(pi.A1_, 31);  // 10 + 20, and a growth of 0 % still adds 1
    EXPECT_EQ(pi.A2_, 0);
    // EXPECT_EQ wants an exact float match, so the mix of float and double and the place of the
    // cast matter here. In numbers: 0.5 - 0.5 × 0.0025 = 0.49875, then halved to about 0.2494.
    EXPECT_EQ(pi.AFireRate1_, static_cast<float>(0.5 - 0.5 * (0.0025f + 0.0)) * 0.5f);
    EXPECT_EQ(pi.AFireRate2_, 0.5f);  // an empty turret: not paced
    EXPECT_EQ(pi.AFireRate3_, 0.5f);
    EXPECT_EQ(pi.HP_, 201);
    EXPECT_EQ(pi.HPrest_, 201);
    EXPECT_EQ(pi.Shield_, 0);
    EXPECT_EQ(pi.Srest_, 0);
    EXPECT_EQ(pi.MoneyRate, 2.0f);
    EXPECT_EQ(pi.Energy, 30);
    EXPECT_EQ(pi.Recovery, 0.1f);
    EXPECT_EQ(player->GetPlayerAttack(), 31);
}

TEST_F(HangarTest, FireIntervalIsClippedThenPaced) {
    struct Case {
        int weapon;
        float shipFireRate;
        double attackSpeed;
        float expected;
    };
    const Case cases[] = {
        {0, 0.7f, 0.25, 0.04f},  // 0.5 × 0.05 = 0.025, clipped to 0.08
        {3, 0.0f, 0.0, 2.5f},    // missile: 5 s
        {7, 0.0f, 0.0, 1.25f},   // barrage: 2.5 s
        {5, 0.0f, 0.0, 0.05f},   // beam: 0.1 s
        {2, 0.0f, 0.0, 0.35f},   // swirling: 0.7 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        // The ship's rate and the part's bonus add up before they shorten the interval: 0.7 + 0.25
        // = 0.95 leaves 0.025 of 0.5. Clipping comes before the halving, hence 0.04; the other
        // order would end at 0.08.
        ClsData::ShipCurrInfo.FireRate_ = c.shipFireRate;
        mgr->LstShipPartsData[10].Value1 = c.attackSpeed;
        mgr->LstShipPartsData[0].WeaponIdx = c.weapon;
        player->PlayerInfoSetAttack();
        EXPECT_FLOAT_EQ(ClsData::PlayerInfo.AFireRate1_, c.expected);
    }
}

TEST_F(HangarTest, RepairAddsOnlyWholePoints) {
    // The part's fraction is cut, not rounded: 2.7 adds 2 to the ship's 0.1, and 0.9 adds nothing.
    const std::pair<double, float> cases[] = {{0.1, 0.1f}, {0.9, 0.1f}, {1.0, 1.1f}, {2.7, 2.1f}};
    for (const auto& [repair, recovery] : cases) {
        mgr->LstShipPartsData[8].Value1 = repair;
        player->PlayerInfoSetAutoRecovery();
        EXPECT_EQ(ClsData::PlayerInfo.Recovery, recovery) << repair;
    }
}

TEST_F(HangarTest, ShieldNeedsTheShieldPart) {
    ShipLevel(7);
    ClsData::PlayerInfo.Srest_ = 40;
    player->PlayerInfoSet(false);
    EXPECT_EQ(ClsData::PlayerInfo.Shield_, 0);
    EXPECT_EQ(ClsData::PlayerInfo.Srest_, 0);  // clipped to the (absent) maximum
    mgr->LstShipPartsData[3].Value1 = 30;
    player->PlayerInfoSet(true);
    EXPECT_EQ(ClsData::PlayerInfo.Shield_, 97);  // 75 grown by 30 %
    EXPECT_EQ(ClsData::PlayerInfo.Srest_, 97);
    EXPECT_EQ(player->shieldBarFill, 1.0f);
}

TEST_F(HangarTest, RefillOnlyWithTheFirstFlag) {
    ClsData::PlayerInfo.HPrest_ = 50;
    player->PlayerInfoSet(false);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, 50);
    EXPECT_FLOAT_EQ(player->HPBarFill, 50.0f / 201.0f);
    player->PlayerInfoSet(true);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, 201);
}

TEST_F(HangarTest, ShortPartsListKeepsWhatWasComputed) {
    // Leaves indices 0 to 6, so steps that need a later part fail. Both log entries below come
    // from one call: a failing step does not keep the other from running.
    mgr->LstShipPartsData.resize(7);
    ClsData::PlayerInfo.Energy = -5;
    EXPECT_FALSE(player->PlayerInfoSet(true));
    EXPECT_TRUE(Logged("Player::PlayerInfoSetSpeed="));
    EXPECT_TRUE(Logged("Player::PlayerInfoSetEnergy="));
    EXPECT_EQ(ClsData::PlayerInfo.Energy, -5);  // not computed, left as it was
    EXPECT_EQ(ClsData::PlayerInfo.HP_, 201);    // parts 3..6 are there
    EXPECT_EQ(ClsData::PlayerInfo.MoneyRate, 2.0f);
}

TEST_F(HangarTest, NoPartsListIsAFailureNotACrash) {
    SaveFiles::LstShipPartsData.clear();
    EXPECT_FALSE(player->PlayerInfoSet(true));
    EXPECT_TRUE(Logged("Player::PlayerInfoSetAttack="));
}

}  // namespace
}  // namespace starsail::test
