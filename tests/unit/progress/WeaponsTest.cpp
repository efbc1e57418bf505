/*
 * Covers the weapons of the hangar: their growth by level, the rules for mounting them on the
 * three turrets, and the way a click on a tile leads to a mounted weapon. The manager works on a
 * selected part, so a test first sets IntShipPartsIdx, directly or through SetShipPartsDetail or a
 * tile, and then levels up, opens the list or mounts. Turrets are parts 0 to 2, while messages
 * count them from 1. ClsData::G_LevelMode is 200 in the hangar and 210 while the weapon list is
 * open. Refusals show up as messages, and the stored lists must then stay unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/ClsShip.h"
#include "progress/ClsShipMgr.h"
#include "progress/ClsWeapon.h"
#include "state/ClsData.h"
#include "unit/progress/HangarFixture.h"

namespace starsail::test {
namespace {

// Value1 is the present value and Value2 the one the next level will have, so each Value1 repeats
// the Value2 of the level before: 21, then 26. Cond1 is the price of the next level.
struct WeaponRow {
    int level;
    double value1, value2, cond1;
    int condKind2;
    double cond2;
};

TEST_F(HangarTest, WeaponZeroRowsByLevel) {
    const WeaponRow rows[] = {
        {1, 20, 21, 1000, 0, 0},  {2, 21, 26, 1250, 0, 0},     {3, 26, 32, 1562, 0, 0},
        {9, 86, 103, 4855, 0, 0}, {10, 103, 124, 5583, 2, 10}, {11, 124, 143, 6420, 2, 11},
    };
    // A reference, so it follows each level-up; it holds only as long as the list is not resized.
    const auto& w = mgr->LstWeaponData[0];
    // Levels only go up, so the rows have to be in rising order. The jump from 3 to 9 runs through
    // the levels between, each built on the last. Halves go to the even number: 1250 grown by a
    // quarter is 1562.5 and becomes 1562.
    for (const auto& r : rows) {
        while (w.Level < r.level) mgr->WeaponDataChange4(0);
        SCOPED_TRACE(r.level);
        EXPECT_EQ(w.Value1, r.value1);
        EXPECT_EQ(w.Value2, r.value2);
        EXPECT_EQ(w.CondKind1, 1);
        EXPECT_EQ(w.Cond1, r.cond1);
        EXPECT_EQ(w.CondKind2, r.condKind2);
        EXPECT_EQ(w.Cond2, r.cond2);
        EXPECT_EQ(w.Rate, 0.5f);
    }
}

TEST_F(HangarTest, WeaponOneFirstLevel) {
    mgr->WeaponDataChange4(1);
    const auto& w = mgr->LstWeaponData[1];
    EXPECT_EQ(w.Level, 1);
    EXPECT_EQ(w.Value1, 20);
    EXPECT_EQ(w.Value2, 25);
    EXPECT_EQ(w.Cond1, 2500);
}

TEST_F(HangarTest, SecondWeaponCostArrivesAtLevelTen) {
    // The kind and amount of the second cost for weapons 0 to 7, in that order.
    const std::pair<int, double> atTen[] = {{2, 10}, {2, 250}, {2, 250},  {2, 500},
                                            {3, 80}, {3, 100}, {2, 1000}, {3, 150}};
    for (int k = 0; k < 8; ++k) {
        const auto& w = mgr->LstWeaponData[k];
        // Checks the second cost after each step up to level 9, where it is still 0; the single
        // call after the loop brings level 10 and the cost with it.
        while (w.Level < 9) {
            mgr->WeaponDataChange4(k);
            ASSERT_EQ(w.Cond2, 0);
        }
        mgr->WeaponDataChange4(k);
        EXPECT_EQ(w.CondKind2, atTen[k].first) << k;
        EXPECT_EQ(w.Cond2, atTen[k].second) << k;
    }
}

// Levelling turret 1 raises weapon 0, pays for it and refreshes the ship and the tile level.
TEST_F(HangarTest, TurretLevelUpRaisesTheMountedWeapon) {
    // Exactly the price of going from level 1 to 2, so the balance has to end at 0.
    ClsData::PlayerInfo.Money = 1000;
    mgr->SetShipPartsDetail(0);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstWeaponData[0].Level, 2);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
    EXPECT_EQ(ClsData::PlayerInfo.A1_, 32);  // 10 + 21 with no Attack part, at least + 1
    EXPECT_EQ(mgr->txtDetailLevel, "2");
    EXPECT_EQ(mgr->txtEnergy, "Energy=2/30");
}

TEST_F(HangarTest, LevellingAnEmptyTurretDoesNothing) {
    ShipLevel(5);
    // With money to spend and the turret open at ship level 5, the empty mount is the one thing
    // left to stop the level-up.
    Rich();
    // A copy, to compare the whole list with afterwards.
    auto weapons = mgr->LstWeaponData;
    mgr->SetShipPartsDetail(1);
    mgr->ShipPartsLevelUP();
    EXPECT_EQ(mgr->LstWeaponData, weapons);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 1e12);
    EXPECT_TRUE(messages.empty());
}

struct RuleCase {
    const char* name;
    int shipLevel;
    int turret;  // selected part
    int kind;    // weapon tapped
    int answer;
    const char* message;  // nullptr: none
};

// The turret rules, checked in their order: the beam first, then the same weapon, then a
// weapon that another turret carries.
TEST_F(HangarTest, TurretRulesAndTheirMessages) {
    const RuleCase cases[] = {
        {"beam on turret 2", 50, 1, 5, 0, "Beam is only available in the 1 turret."},
        {"beam on turret 3", 50, 2, 5, 0, "Beam is only available in the 1 turret."},
        {"beam on turret 1", 50, 0, 5, 1, nullptr},
        {"same weapon", 50, 0, 0, 0, "You chose the same weapon."},
        {"weapon of turret 1 on turret 2", 50, 1, 0, 0,
         "This weapon is being used in another turret."},
        {"free weapon", 50, 1, 3, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShipLevel(c.shipLevel);
        messages.clear();
        mgr->IntShipPartsIdx = c.turret;
        // CheckShipLevel answers 1 for allowed and 0 for refused, and a refusal comes with exactly
        // one message.
        EXPECT_EQ(mgr->CheckShipLevel(c.kind), c.answer);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    // The beam rule comes before the same-weapon rule.
    messages.clear();
    // Puts the beam on turret 2, so that the beam rule and the same-weapon rule both apply; the
    // message tells which one is checked first.
    mgr->PartsDataChangeWeaponIdx(1, 5);
    mgr->IntShipPartsIdx = 1;
    EXPECT_EQ(mgr->CheckShipLevel(5), 0);
    EXPECT_EQ(messages.at(0), "Beam is only available in the 1 turret.");
}

TEST_F(HangarTest, FirstMountNeedsTheShipLevel) {
    // Weapon kind and the lowest ship level for it. The levels do not rise with the kind: weapon 6
    // opens at 20, before weapons 4 and 5.
    const std::pair<int, int> need[] = {{1, 5},  {2, 10}, {3, 15}, {4, 30},
                                        {5, 40}, {6, 20}, {7, 50}};
    for (const auto& [kind, level] : need) {
        SCOPED_TRACE(kind);
        // Tries one level below the limit and then the limit itself, so a comparison that is off
        // by one fails on one side.
        ShipLevel(level - 1);
        messages.clear();
        EXPECT_EQ(mgr->WeaponUseCheckPrev(kind), 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  "The spacecraft level must be at least " + std::to_string(level) + ".");
        ClsShipMgr::SetShipData(level, true);
        EXPECT_EQ(mgr->WeaponUseCheckPrev(kind), 1);
    }
    ClsShipMgr::SetShipData(0, true);
    // Weapon 0 has no entry above, because it may be mounted from ship level 0.
    EXPECT_EQ(mgr->WeaponUseCheckPrev(0), 1);
}

TEST_F(HangarTest, TurretsOpenWithTheShipLevel) {
    struct Case {
        int shipLevel, turret;
        bool opens;
        const char* message;
    };
    // Each limit is tested from both sides: 4 and 5 for turret index 1, 14 and 15 for index 2.
    const Case cases[] = {
        {0, 0, true, nullptr},
        {4, 1, false, "2 turret is only available if the spacecraft level is at least 5."},
        {5, 1, true, nullptr},
        {14, 2, false, "3 turret is only available if the spacecraft level is at least 15."},
        {15, 2, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shipLevel);
        ShipLevel(c.shipLevel);
        // Set back for each case, since a turret that opens leaves the mode at 210.
        ClsData::G_LevelMode = 200;
        messages.clear();
        mgr->SetShipPartsDetail(c.turret);
        mgr->OpenWeaponList();
        EXPECT_EQ(ClsData::G_LevelMode, c.opens ? 210 : 200);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    // The list belongs to turrets only.
    ClsData::G_LevelMode = 200;
    mgr->SetShipPartsDetail(4);
    mgr->OpenWeaponList();
    EXPECT_EQ(ClsData::G_LevelMode, 200);
}

TEST_F(HangarTest, MessagesInKorean) {
    LoadTexts(1);
    ShipLevel(4);
    mgr->IntShipPartsIdx = 1;
    EXPECT_EQ(mgr->TurretzUse(), 0);
    EXPECT_EQ(messages.Take(), "2번 터렛은 우주선 레벨이 5이상이어야 사용 가능합니다.");
    mgr->IntShipPartsIdx = 1;
    EXPECT_EQ(mgr->CheckShipLevel(5), 0);
    EXPECT_EQ(messages.Take(), "빔은 1번 터렛에서만 사용이 가능합니다.");
}

// Mounting a weapon through the tiles: the part list, the ship's values, the turret tile and
// the panels follow, and the list closes.
TEST_F(HangarTest, MountingAWeaponOnTurretTwo) {
    ShipLevel(5);
    auto& tileObj = scene->CreateObject("SP1");
    auto& tile = tileObj.AddComponent<ClsShip>();
    auto& weaponObj = scene->CreateObject("W1");
    auto& weaponTile = weaponObj.AddComponent<ClsWeapon>();
    // Only the tiles under test exist. The other slots are null, so creating and refreshing the
    // tiles has to pass over them.
    mgr->LstShipPartsScript.assign(11, nullptr);
    mgr->LstShipPartsScript[1] = &tile;
    mgr->LstWeaponScript.assign(8, nullptr);
    mgr->LstWeaponScript[1] = &weaponTile;
    mgr->CreateShipParts();
    mgr->CreateWeapon();
    EXPECT_EQ(tileObj.transform().localPosition.x, -420);
    EXPECT_EQ(weaponObj.transform().localPosition.y, 270);
    EXPECT_EQ(tile.ShipPartsName_, "");

    ClsData::G_LevelMode = 200;
    // The index comes from the object's name: "SP1" selects part 1, and "W1" below stands for
    // weapon 1.
    tile.OnClick();
    EXPECT_EQ(mgr->IntShipPartsIdx, 1);
    mgr->OpenWeaponList();
    ASSERT_EQ(ClsData::G_LevelMode, 210);
    tile.OnClick();  // the hangar tiles rest while the list is open
    // Does the whole mount: it stores the weapon in the selected part, recalculates the player's
    // values, redraws tile and panel, and returns the mode to 200. Attack becomes 30 because 29 +
    // 0 with a growth of 0 % still adds 1.
    weaponTile.OnClick();

    EXPECT_EQ(mgr->LstShipPartsData[1].WeaponIdx, 1);
    EXPECT_EQ(ClsData::G_LevelMode, 200);
    EXPECT_EQ(ClsData::PlayerInfo.AKind2_, 1);
    EXPECT_EQ(ClsData::PlayerInfo.A2_, 30);  // level 5 attack 29; the unlevelled weapon adds 0
    EXPECT_EQ(tile.ShipPartsName_, "Laser 3");
    EXPECT_EQ(tile.ShipPartsLevel_, "0");
    EXPECT_EQ(mgr->txtDetailTitle, "Laser 3");
    // Used energy adds up the levels of the mounted weapons: 1 for weapon 0 on turret 1, and 0 for
    // the new one.
    EXPECT_EQ(mgr->GetUseEnergy(), 1);  // its level 0 costs nothing yet
}

TEST_F(HangarTest, RefusedMountChangesNothingAndKeepsTheListOpen) {
    ShipLevel(5);
    ClsData::G_LevelMode = 210;
    mgr->IntShipPartsIdx = 0;
    auto parts = mgr->LstShipPartsData;
    mgr->SetWeaponDetailChange(0);  // the same weapon
    EXPECT_EQ(messages.Take(), "You chose the same weapon.");
    mgr->SetWeaponDetailChange(7);  // needs ship level 50
    EXPECT_EQ(messages.Take(), "The spacecraft level must be at least 50.");
    // An index outside the list is dropped without a message, unlike the two refusals above.
    mgr->SetWeaponDetailChange(8);  // no such weapon
    mgr->SetWeaponDetailChange(-1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(mgr->LstShipPartsData, parts);
    EXPECT_EQ(ClsData::G_LevelMode, 210);
}

// Once levelled, a weapon is not held back by the ship level again.
TEST_F(HangarTest, LevelledWeaponMountsAtAnyShipLevel) {
    ShipLevel(5);
    // Raises weapon 7 from 0 to 1. That lifts its ship level limit of 50, and the energy below
    // becomes 1 + 1 = 2.
    mgr->WeaponDataChange4(7);
    mgr->IntShipPartsIdx = 1;
    mgr->SetWeaponDetailChange(7);
    EXPECT_EQ(mgr->LstShipPartsData[1].WeaponIdx, 7);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(mgr->GetUseEnergy(), 2);
}

TEST_F(HangarTest, WeaponTilesTakeTheirKindFromTheName) {
    // The match is strict: the number must be in range and without a leading zero, and the prefix
    // must fit in upper case. Anything else gives -1.
    const std::pair<const char*, int> names[] = {{"W0", 0},   {"W7", 7},   {"W8", -1},
                                                 {"SP1", -1}, {"W01", -1}, {"", -1}};
    for (const auto& [name, kind] : names) EXPECT_EQ(ClsWeapon::KindFromName(name), kind) << name;
    const std::pair<const char*, int> parts[] = {
        {"SP0", 0}, {"SP10", 10}, {"SP11", -1}, {"W1", -1}, {"sp3", -1}};
    for (const auto& [name, kind] : parts) EXPECT_EQ(ClsShip::KindFromName(name), kind) << name;
}

// A weapon file may hold fewer weapons, or a turret an index beyond them.
TEST_F(HangarTest, ShortWeaponListNeverCrashes) {
    Rich();
    ShipLevel(20);
    player->PlayerInfoSetAttack();
    const double turretOne = ClsData::PlayerInfo.A1_;
    // A value the calculation cannot produce, so the later match with turretOne proves that turret
    // 1 was worked out again before turret 2 failed.
    ClsData::PlayerInfo.A1_ = -1;
    mgr->LstWeaponData.resize(3);
    // The index is stored although only weapons 0 to 2 are left, which is the mismatch the calls
    // below have to survive.
    mgr->PartsDataChangeWeaponIdx(1, 6);
    // On failure the sum is given up: the result is 0, not the 1 that turret 1 would already have
    // added.
    EXPECT_EQ(mgr->GetUseEnergy(), 0);
    EXPECT_TRUE(Logged("ClsShipMgr::GetUseEnergy Error="));
    EXPECT_FALSE(player->PlayerInfoSetAttack());
    EXPECT_TRUE(Logged("Player::PlayerInfoSetAttack="));
    EXPECT_EQ(ClsData::PlayerInfo.A1_, turretOne);  // turret 1, before the failing turret 2
    for (int turret : {0, 1, 2}) {
        mgr->SetShipPartsDetail(turret);
        mgr->ShipPartsLevelUP();
        mgr->OpenWeaponList();
        // Goes one past the usual range at both ends, -1 and 8, and through 3 to 7, which the
        // shortened list no longer holds. By the end the stray 6 on turret 2 has to be replaced by
        // a weapon that exists.
        for (int kind = -1; kind < 9; ++kind) mgr->SetWeaponDetailChange(kind);
    }
    mgr->SetShipInfo();
    EXPECT_GE(ClsData::PlayerInfo.Money, 0);
    for (const auto& part : mgr->LstShipPartsData)
        EXPECT_LT(part.WeaponIdx, 3);  // only weapons that exist were mounted
}

}  // namespace
}  // namespace starsail::test
