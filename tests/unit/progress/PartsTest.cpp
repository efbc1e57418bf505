/*
 * Checks the ship parts: their prices and values by level, the limits on a level-up, and how the
 * results reach the play values and the hangar's texts. Most tests select a part with
 * SetShipPartsDetail and then call ShipPartsLevelUP, which acts on the part selected and is
 * refused for lack of money or energy or at a maximum level. Tests of the tables alone call
 * PartsDataChange4, which raises a part without the button's checks. Wallet, energy and play
 * values are global and shared with the ship manager, so tests set them before the call and read
 * them after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "progress/ClsShipMgr.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

// Raises part `kind` through the level-up button, paying from a full wallet.
void RaiseTo(ClsShipMgr& mgr, int kind, int level) {
    Rich();
    // The wallet alone is not enough: a level-up also needs a free unit of energy, and high levels
    // use more than a new ship has.
    ClsData::PlayerInfo.Energy = 1000000;
    mgr.SetShipPartsDetail(kind);
    while (mgr.LstShipPartsData[kind].Level < level) {
        int before = mgr.LstShipPartsData[kind].Level;
        mgr.ShipPartsLevelUP();
        ClsData::PlayerInfo.Energy = 1000000;  // the refresh after the level-up recomputes it
        // Without this check a refused level-up would keep the loop running for ever. ASSERT
        // leaves only this helper, so the calling test goes on with its own checks.
        ASSERT_EQ(mgr.LstShipPartsData[kind].Level, before + 1);
    }
}

TEST_F(HangarTest, NewGameStartsFromTheInitialTables) {
    ASSERT_EQ(mgr->LstShipPartsData.size(), 12u);
    ASSERT_EQ(mgr->LstWeaponData.size(), 8u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(mgr->LstShipPartsData[k].Kind, k);
    EXPECT_EQ(mgr->LstShipPartsData[0].WeaponIdx, 0);
    EXPECT_EQ(mgr->LstShipPartsData[1].WeaponIdx, -1);
    EXPECT_EQ(mgr->LstShipPartsData[7].Value1, 15);
    EXPECT_EQ(mgr->LstShipPartsData[10].Value2, 0.0025);
    EXPECT_EQ(mgr->LstWeaponData[0].Level, 1);
    EXPECT_EQ(mgr->LstWeaponData[7].Cond1, 20000);
}

// One level of a part as it stands before the next level-up: the two prices with the kind of the
// second, and the value the next level will bring.
struct CostRow {
    int level;  // level before the level-up
    double cond1;
    int condKind2;
    double cond2;
    double value2;
};

// Part 4's costs: the price paid at each level was computed at the level-up before.
TEST_F(HangarTest, AttackPartCostsByLevel) {
    // Rows must go up in level, because the loop below can only raise the part. The price is
    // rounded at each step and the next step starts from the rounded number: 5858 times 1.2 is
    // 7029.6, kept as 7030, and 7030 times 1.2 is 8436. From level 9 to 10 the factor is 1.15, so
    // 12148 becomes 13970. The second price appears at level 6 with 30, and the value grows by 5
    // up to 50, then by 4.
    const CostRow rows[] = {
        {0, 2000, 0, 0, 5},    {1, 2500, 0, 0, 10},   {2, 3125, 0, 0, 15},
        {5, 5858, 0, 0, 30},   {6, 7030, 2, 30, 35},  {7, 8436, 2, 36, 40},
        {8, 10123, 2, 43, 45}, {9, 12148, 2, 52, 50}, {10, 13970, 2, 60, 54},
    };
    auto& part = mgr->LstShipPartsData[4];
    for (const auto& r : rows) {
        while (part.Level < r.level) mgr->PartsDataChange4(4);
        SCOPED_TRACE(r.level);
        EXPECT_EQ(part.Cond1, r.cond1);
        EXPECT_EQ(part.CondKind1, 1);
        EXPECT_EQ(part.CondKind2, r.condKind2);
        EXPECT_EQ(part.Cond2, r.cond2);
        EXPECT_EQ(part.Value2, r.value2);
    }
}

// The second price stays 0 up to level 5, starts at 50 at level 6 and then grows by a fifth to 60.
// The value is 30 a level, so level 6 gives 180.
TEST_F(HangarTest, ShieldTakesDiamondsFromLevelSix) {
    auto& shield = mgr->LstShipPartsData[3];
    for (int n = 1; n <= 5; ++n) {
        mgr->PartsDataChange4(3);
        EXPECT_EQ(shield.Cond2, 0) << n;
    }
    mgr->PartsDataChange4(3);
    EXPECT_EQ(shield.Level, 6);
    EXPECT_EQ(shield.CondKind2, 3);
    EXPECT_EQ(shield.Cond2, 50);
    EXPECT_EQ(shield.Value1, 180);
    mgr->PartsDataChange4(3);
    EXPECT_EQ(shield.Cond2, 60);
}

// A part with the level at which it stops and the value it has reached there.
struct MaxRow {
    int kind;
    int maxLevel;
    double maxValue;
};

// Repair, Flight Speed and Attack Speed stop at 8.0, 100 and 0.25; the button shows it.
TEST_F(HangarTest, PartsEightToTenStopAtTheirMaximum) {
    // The steps are 0.1, 2 and 0.0025 a level: 80 times 0.1 is 8.0, 50 times 2 is 100, and 100
    // times 0.0025 is 0.25.
    const MaxRow rows[] = {{8, 80, 8.0}, {9, 50, 100}, {10, 100, 0.25}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        RaiseTo(*mgr, r.kind, r.maxLevel);
        const auto& part = mgr->LstShipPartsData[r.kind];
        // Compared with a tolerance, since many small steps in binary fractions need not end
        // exactly on the decimal value.
        EXPECT_NEAR(part.Value1, r.maxValue, 1e-12);
        EXPECT_EQ(mgr->BtnLevelUP.index, 1);
        // RaiseTo leaves plenty of money and energy, so only the maximum can stop the next
        // level-up, and it must not charge for it.
        double money = ClsData::PlayerInfo.Money;
        mgr->ShipPartsLevelUP();
        EXPECT_EQ(part.Level, r.maxLevel);
        EXPECT_EQ(ClsData::PlayerInfo.Money, money);
    }
}

// Adding 0.1 again and again drifts in binary: three plain additions give 0.30000000000000004, not
// 0.3. The exact comparison passes only if the value is rounded at each step.
TEST_F(HangarTest, RepairStepsStayAtTwoDecimals) {
    auto& repair = mgr->LstShipPartsData[8];
    for (int n = 1; n <= 80; ++n) {
        mgr->PartsDataChange4(8);
        ASSERT_EQ(repair.Value1, n / 10.0) << n;  // the same double as the decimal n / 10
    }
    EXPECT_EQ(repair.Value1, 8.0);
}

// The Energy part needs no free energy and adds 10 a level; every other level-up needs one.
TEST_F(HangarTest, FullEnergyBlocksEveryPartButEnergy) {
    Rich();
    EXPECT_EQ(mgr->GetUseEnergy(), 1);  // the level-1 weapon on turret 1
    EXPECT_EQ(ClsData::PlayerInfo.Energy, 30);
    // 29 levels of Attack and the level-1 weapon make 30. The level is set directly, so no
    // level-up spends energy on the way.
    mgr->LstShipPartsData[4].Level = 29;  // 30 of 30 in use
    ASSERT_EQ(mgr->GetUseEnergy(), 30);

    // Leaves out the empty turrets 1 and 2, the Energy part, which is tested below, and part 11,
    // which never levels.
    for (int kind : {0, 3, 4, 5, 6, 8, 9, 10}) {
        messages.clear();
        mgr->SetShipPartsDetail(kind);
        auto before = mgr->LstShipPartsData;
        auto weapons = mgr->LstWeaponData;
        mgr->ShipPartsLevelUP();
        SCOPED_TRACE(kind);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Energy is not enough.");
        EXPECT_TRUE(MessageLasts(1.0f));
        // The refusal must come before anything changes, in the parts as well as in the weapon of
        // turret 1.
        EXPECT_EQ(mgr->LstShipPartsData, before);
        EXPECT_EQ(mgr->LstWeaponData, weapons);
    }

    messages.clear();
    mgr->SetShipPartsDetail(7);
    mgr->ShipPartsLevelUP();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(mgr->LstShipPartsData[7].Level, 2);
    EXPECT_EQ(mgr->LstShipPartsData[7].Value1, 25);
    // The ship's energy is the part's value plus 15: 15 gives 30, 25 gives 40 and 35 gives 50.
    EXPECT_EQ(ClsData::PlayerInfo.Energy, 40);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstShipPartsData[7].Value1, 35);
    EXPECT_EQ(ClsData::PlayerInfo.Energy, 50);
}

// A turret counts the level of the weapon mounted on it, and the seven ordinary parts count their
// own. That is 1 for the first turret, 4 for weapon 3 on part 2, and 7 times 2, so 19; the levels
// of parts 7 and 11 add nothing.
TEST_F(HangarTest, EnergyCountsMountedWeaponsAndPartLevels) {
    mgr->LstWeaponData[3].Level = 4;
    mgr->PartsDataChangeWeaponIdx(2, 3);
    for (int k : {3, 4, 5, 6, 8, 9, 10}) mgr->LstShipPartsData[k].Level = 2;
    mgr->LstShipPartsData[7].Level = 9;  // the Energy part uses none
    mgr->LstShipPartsData[11].Level = 9;
    EXPECT_EQ(mgr->GetUseEnergy(), 1 + 4 + 7 * 2);
}

// No money: nothing changes, no message, and the wallet is untouched.
TEST_F(HangarTest, LevelUpWithoutTheMoneyDoesNothing) {
    struct Case {
        const char* name;
        double money, res1, dia;
        int kind;
    };
    // Each row lacks one resource while any other price is covered. Repair asks 15,000 Money and
    // 150 Diamonds, so 149 Diamonds must refuse it and leave the Money alone too.
    const Case cases[] = {
        {"attack, 1 short", 1999, 0, 0, 4},
        {"repair, money but no diamonds", 1e6, 0, 149, 8},
        {"attack speed, diamonds but no titanium", 1e6, 299, 1e6, 10},
        {"turret 1, 1 short", 999, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClsData::PlayerInfo.Money = c.money;
        ClsData::PlayerInfo.Res1 = c.res1;
        ClsData::PlayerInfo.Dia = c.dia;
        auto parts = mgr->LstShipPartsData;
        auto weapons = mgr->LstWeaponData;
        // The pop-up may still show text from an earlier step; cleared, it can only be filled by
        // this level-up.
        messages.clear();
        mgr->SetShipPartsDetail(c.kind);
        mgr->ShipPartsLevelUP();
        EXPECT_EQ(mgr->LstShipPartsData, parts);
        EXPECT_EQ(mgr->LstWeaponData, weapons);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(ClsData::PlayerInfo.Money, c.money);
        EXPECT_EQ(ClsData::PlayerInfo.Res1, c.res1);
        EXPECT_EQ(ClsData::PlayerInfo.Dia, c.dia);
    }
}

// The wallet holds exactly the two prices, so a balance equal to the price must be enough, and
// both resources end at 0.
TEST_F(HangarTest, LevelUpPaysBothCostsExactly) {
    auto& repair = mgr->LstShipPartsData[8];
    ClsData::PlayerInfo.Money = 15000;
    ClsData::PlayerInfo.Dia = 150;
    mgr->SetShipPartsDetail(8);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(repair.Level, 1);
    EXPECT_EQ(repair.Value1, 0.1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
    EXPECT_EQ(ClsData::PlayerInfo.Dia, 0);
    EXPECT_EQ(mgr->txtDetailLevel, "1");
}

// Two costs in one resource must be covered together, or the wallet would go below zero.
TEST_F(HangarTest, TwoCostsInOneResourceNeedTheSum) {
    auto& part = mgr->LstShipPartsData[5];
    part.CondKind2 = 1;
    part.Cond2 = 1000;  // Cond1 is 2000 Money
    // 2500 covers 2000 and 1000 taken one at a time, but not their sum of 3000.
    ClsData::PlayerInfo.Money = 2500;
    mgr->SetShipPartsDetail(5);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(part.Level, 0);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 2500);
    ClsData::PlayerInfo.Money = 3000;
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(part.Level, 1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
}

// Prices from a damaged file are refused rather than paid.
TEST_F(HangarTest, PricesThatAreNotNumbersAreNeverPaid) {
    Rich();
    // A NaN makes every ordered comparison false, so a plain test for too little money would let
    // it through, and paying a negative price would add to the wallet.
    const double bad[] = {std::nan(""), -100, std::numeric_limits<double>::infinity()};
    for (double price : bad) {
        mgr->LstShipPartsData[5].Cond1 = price;
        // Part 5 has the bad number in its first price and part 6 in its second, so both are
        // tried.
        mgr->LstShipPartsData[6].CondKind2 = 3;
        mgr->LstShipPartsData[6].Cond2 = price;
        for (int kind : {5, 6}) {
            mgr->SetShipPartsDetail(kind);
            mgr->ShipPartsLevelUP();
            EXPECT_EQ(mgr->LstShipPartsData[kind].Level, 0) << price;
        }
    }
    EXPECT_EQ(ClsData::PlayerInfo.Money, 1e12);
    EXPECT_EQ(ClsData::PlayerInfo.Dia, 1e9);
}

// The steps build on one another, as each RaiseTo changes the same ship. Base HP of 200 grown by 5
// % gives 210, and the remaining HP keeps its share of the maximum.
TEST_F(HangarTest, PartLevelUpsReachThePlayValues) {
    Rich();
    ClsData::PlayerInfo.HPrest_ = ClsData::PlayerInfo.HP_ / 2;
    RaiseTo(*mgr, 5, 1);  // Armor 5 %
    EXPECT_EQ(ClsData::PlayerInfo.HP_, 210);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, 105);  // still half
    RaiseTo(*mgr, 4, 2);                          // Attack 10 %
    EXPECT_EQ(ClsData::PlayerInfo.A1_, 33);       // (10 + 20) grown by 10 %
    RaiseTo(*mgr, 3, 1);                          // Shield 30 %: the first shield
    // Ship level 0 has no shield of its own, so the growth adds its minimum of 1; a first
    // shield starts full.
    EXPECT_EQ(ClsData::PlayerInfo.Shield_, 1);
    EXPECT_EQ(ClsData::PlayerInfo.Srest_, 1);
    RaiseTo(*mgr, 6, 1);
    EXPECT_EQ(ClsData::PlayerInfo.MoneyRate, 7.0f);
    RaiseTo(*mgr, 9, 1);
    // The first level of part 9 is worth 2, added as 0.02 to the base of 2 before doubling. The
    // expected value is worked out in float too, so an exact comparison is possible.
    EXPECT_EQ(ClsData::PlayerInfo.Speed_, (2.0f + 0.02f) * 2.0f);
}

TEST_F(HangarTest, PartElevenAndNoSelectionNeverChange) {
    Rich();
    auto parts = mgr->LstShipPartsData;
    // The index is set directly, without opening the detail panel, and the wallet is full, so only
    // the index can refuse the level-up.
    mgr->IntShipPartsIdx = -1;
    mgr->ShipPartsLevelUP();
    mgr->IntShipPartsIdx = 11;
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstShipPartsData, parts);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 1e12);
}

// A parts file may hold fewer elements than the game knows; the rules fail softly.
TEST_F(HangarTest, ShortPartsListNeverCrashes) {
    Rich();
    mgr->LstShipPartsData.resize(7);
    // The count needs parts beyond the seven left, so it gives up, logs an error and returns 0
    // instead of a partial sum.
    EXPECT_EQ(mgr->GetUseEnergy(), 0);
    EXPECT_TRUE(Logged("ClsShipMgr::GetUseEnergy Error="));
    // Mixes parts that are still there, parts cut off by the resize, and indexes outside the table
    // on both sides.
    for (int kind : {0, 4, 8, 10, 11, 20, -3}) {
        mgr->SetShipPartsDetail(kind);
        mgr->ShipPartsLevelUP();
        mgr->SetShipInfo();
        mgr->OpenWeaponList();
    }
    EXPECT_EQ(mgr->LstShipPartsData.size(), 7u);
    EXPECT_EQ(mgr->LstShipPartsData[4].Level, 1);  // parts that exist still level
    // An empty list lacks even turret 1, which the panel opens here.
    mgr->LstShipPartsData.clear();
    mgr->SetShipPartsDetail(0);
    mgr->ShipPartsLevelUP();
    EXPECT_GE(ClsData::PlayerInfo.Money, 0);
}

// Value 1 is what the part gives now and value 2 what the next level gives, so Attack at level 0
// shows 0 % and 5 %. A turret shows the title, level and values of its mounted weapon instead of
// its own.
TEST_F(HangarTest, DetailPanelOfAPartAndOfTurrets) {
    mgr->SetShipPartsDetail(4);
    EXPECT_EQ(mgr->IntShipPartsIdx, 4);
    EXPECT_EQ(mgr->txtDetailTitle, "Attack");
    EXPECT_EQ(mgr->txtDetailLevel, "0");
    EXPECT_EQ(mgr->txtDetailValue1, "0 %");
    EXPECT_EQ(mgr->txtDetailValue2, "5 %");
    EXPECT_EQ(mgr->txtDetailCond1, "2,000");
    EXPECT_EQ(mgr->ImgDetailPartsIcon,
              (ClsShipMgr::Picture{ClsShipMgr::PictureSet::SprshipParts, 4}));
    EXPECT_EQ(mgr->ImgDetailCondIcon1, (ClsShipMgr::Picture{ClsShipMgr::PictureSet::SprRes, 0}));
    // Attack has a single price at level 0, so the second price icon stays empty; Attack Speed
    // below has two.
    EXPECT_TRUE(mgr->ImgDetailCondIcon2.empty());
    EXPECT_EQ(mgr->BtnLevelUP.index, 0);

    mgr->SetShipPartsDetail(10);
    EXPECT_EQ(mgr->txtDetailTitle, "Attack Speed ");
    EXPECT_EQ(mgr->txtDetailValue2, "0.0025 %");
    EXPECT_EQ(mgr->ImgDetailCondIcon2, (ClsShipMgr::Picture{ClsShipMgr::PictureSet::SprRes, 1}));

    mgr->SetShipPartsDetail(7);
    EXPECT_EQ(mgr->txtDetailValue1, "15");
    EXPECT_EQ(mgr->txtDetailCond1, "15,000");

    mgr->SetShipPartsDetail(0);
    EXPECT_EQ(mgr->txtDetailTitle, "Laser 1");
    EXPECT_EQ(mgr->txtDetailLevel, "1");
    EXPECT_EQ(mgr->txtDetailValue1, "20");
    EXPECT_EQ(mgr->txtDetailValue2, "21");
    EXPECT_EQ(mgr->ImgDetailPartsIcon, (ClsShipMgr::Picture{ClsShipMgr::PictureSet::SprWeapon, 0}));

    // With no weapon mounted there is nothing to price: the title is empty, the level reads 0 and
    // picture 9 of the weapon set stands in.
    mgr->SetShipPartsDetail(1);  // empty turret
    EXPECT_EQ(mgr->txtDetailTitle, "");
    EXPECT_EQ(mgr->txtDetailLevel, "0");
    EXPECT_EQ(mgr->ImgDetailPartsIcon, (ClsShipMgr::Picture{ClsShipMgr::PictureSet::SprWeapon, 9}));
    EXPECT_TRUE(mgr->ImgDetailCondIcon1.empty());
}

// The summary joins the three weapon values with plus signs and leaves a zero blank, so one
// mounted weapon gives 31 followed by two bare signs. The label spellings are compared exactly as
// the texts have them.
TEST_F(HangarTest, ShipSummaryOfANewShip) {
    mgr->SetShipInfo();
    EXPECT_EQ(mgr->txtShipLevel, "0");
    EXPECT_EQ(mgr->txtAttack, "Attack=31++");
    EXPECT_EQ(mgr->txtHP, "HP=201");
    EXPECT_EQ(mgr->txtShield, "Sheild=");
    EXPECT_EQ(mgr->txtSpeed, "Speed= 4");
    EXPECT_EQ(mgr->txtAttackSpeed, "FireRate=.2+.5+.5");
    EXPECT_EQ(mgr->txtGetMoney, "GetMoney=2%");
    EXPECT_EQ(mgr->txtRecovery, "Recovery=0.1%");
    EXPECT_EQ(mgr->txtEnergy, "Energy=1/30");

    // Attack is rounded to a whole number with thousands separators, so 12345.6 shows as 12,346.
    // Fire rates keep one decimal and lose a leading zero: 1.25 shows as 1.3, and 0.04 rounds to
    // nothing and leaves its place blank.
    ClsData::PlayerInfo.A2_ = 12345.6;
    ClsData::PlayerInfo.AFireRate2_ = 1.25f;
    ClsData::PlayerInfo.AFireRate3_ = 0.04f;
    mgr->SetShipInfo();
    EXPECT_EQ(mgr->txtAttack, "Attack=31+12,346+");
    EXPECT_EQ(mgr->txtAttackSpeed, "FireRate=.2+1.3+");
}

}  // namespace
}  // namespace starsail::test
