/*
 * Checks the ship's start, flight, damage, level-ups, heading and minimap marks through the live
 * player of the PlayerTest fixture. A test writes its starting values into the static ClsData,
 * then calls a player method or steps frames, and reads back the player, ClsData and the scene
 * objects. That data carries over from one table row to the next, so the loops set again what
 * their next row depends on. Play is switched with shootingIsActive, either directly or through
 * PlayStart and PlayEnd, and flight and damage count only while it is on.
 */
#include <cmath>

#include "enemies/WaveNew.h"
#include "unit/player/PlayerFixture.h"

namespace starsail::test {
namespace {

// The body angle starts at 12, so the -60 read afterwards must have been written by PlayStart,
// which also turns the ship body and its minimap mark. The road's C point becomes the position and
// its E point the target Epos, both with z 0.
TEST_F(PlayerTest, PlayStartPlacesTheShipAtTheRoadsPointHeadingUpRight) {
    ClsData::RoadCurr.CPosX = 3;
    ClsData::RoadCurr.CPosY = -4;
    ClsData::RoadCurr.EPosX = 30;
    ClsData::RoadCurr.EPosY = 40;
    ClsData::G_PlayerBodyangle = 12;
    player->PlayStart();
    EXPECT_TRUE(player->shootingIsActive);
    EXPECT_EQ(player->GetPlayerPosition(), (engine::Vector3{3, -4, 0}));
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, -60);
    EXPECT_FLOAT_EQ(player->PlayerBody->transform().localEulerZ, -60);
    EXPECT_FLOAT_EQ(miniShip->transform().localEulerZ, -60);
    EXPECT_EQ(player->Epos, (engine::Vector3{30, 40, 0}));
    player->PlayEnd();
    EXPECT_FALSE(player->shootingIsActive);
}

// Two steps of 0.25 s at speed 6 cover 3 units along the heading. Angle 0 points up and grows
// counter-clockwise, so -90 flies right and 90 left; at -45 each axis gains about 2.12.
TEST_F(PlayerTest, FlightFollowsTheBodyAngleAndRecordsTheRoadPointOnlyInSail) {
    Turrets(-1, -1, -1);
    player->shootingIsActive = true;
    player->moveSpeed = 6;
    struct Case {
        int mode;
        float body;
        engine::Vector2 dir;
        bool recorded;
    };
    const Case cases[] = {{1, 0, {0, 1}, true},
                          {1, -90, {1, 0}, true},
                          {1, 90, {-1, 0}, true},
                          {1, -180, {0, -1}, true},
                          {2, -45, {0.70710678f, 0.70710678f}, false}};
    for (const auto& c : cases) {
        ClsData::G_GameMode = c.mode;
        ClsData::G_PlayerBodyangle = c.body;
        // -999 lies far from the flight path, so a road point still holding it shows that the
        // frame did not record the position.
        ClsData::RoadCurr.CPosX = ClsData::RoadCurr.CPosY = -999;
        engine::Vector3 before = player->GetPlayerPosition();
        Step(0.25f, 2);
        engine::Vector3 after = player->GetPlayerPosition();
        EXPECT_NEAR(after.x - before.x, c.dir.x * 3, 1e-4) << c.body;
        EXPECT_NEAR(after.y - before.y, c.dir.y * 3, 1e-4) << c.body;
        if (c.recorded) {
            EXPECT_FLOAT_EQ(ClsData::RoadCurr.CPosX, after.x);
            EXPECT_FLOAT_EQ(ClsData::RoadCurr.CPosY, after.y);
        } else {
            EXPECT_FLOAT_EQ(ClsData::RoadCurr.CPosX, -999);
        }
    }
    // Out of play the ship stands still.
    player->PlayEnd();
    engine::Vector3 before = player->GetPlayerPosition();
    Step(0.25f, 2);
    EXPECT_EQ(player->GetPlayerPosition(), before);
}

// A hit is not split between shield and hull. With 10 left in the shield, a hit of 500 leaves -490
// there and the hull stays at 100; with 0 or -490 left, a hit of 30 takes the hull to 70. Repair
// starts only in the rows where the hull lost something, while the shield object shows on every
// positive hit.
TEST_F(PlayerTest, DamageGoesWholeToTheShieldThenToTheHull) {
    struct Case {
        const char* what;
        double shieldLeft, hull, hit;
        double shieldAfter, hullAfter;
        bool flashed, repairStarted;
    };
    const Case cases[] = {
        {"shield takes a larger hit whole", 10, 100, 500, -490, 100, true, false},
        {"empty shield lets it through", 0, 100, 30, 0, 70, true, true},
        {"overdrawn shield lets it through", -490, 100, 30, -490, 70, true, true},
        {"zero does nothing", 10, 100, 0, 10, 100, false, false},
        {"negative does nothing", 10, 100, -5, 10, 100, false, false},
    };
    for (const auto& c : cases) {
        auto& pi = ClsData::PlayerInfo;
        pi.Shield_ = 50;
        pi.HP_ = 100;
        pi.Srest_ = c.shieldLeft;
        pi.HPrest_ = c.hull;
        // Recovery and the shield object are switched off before each row; otherwise the zero and
        // negative hits would inherit the state left by the rows before them.
        om->StopRecovery();
        player->shield->SetActive(false);
        player->shootingIsActive = true;
        player->GetDamage(c.hit);
        EXPECT_DOUBLE_EQ(pi.Srest_, c.shieldAfter) << c.what;
        EXPECT_DOUBLE_EQ(pi.HPrest_, c.hullAfter) << c.what;
        EXPECT_EQ(player->shield->activeSelf(), c.flashed) << c.what;
        EXPECT_EQ(RepairStarted(), c.repairStarted) << c.what;
    }
}

// At 60 frames a second, 27 frames are 0.45 s and 31 are about 0.52 s, which brackets the half
// second from both sides. The shield is empty, so the hit of 1 reaches the hull and the bar reads
// 99 / 100.
TEST_F(PlayerTest, ShieldFlashHidesHalfASecondOfGameTimeLater) {
    auto& pi = ClsData::PlayerInfo;
    pi.Shield_ = 50;
    pi.Srest_ = 0;
    pi.HP_ = pi.HPrest_ = 100;
    Turrets(-1, -1, -1);
    player->shootingIsActive = true;
    player->GetDamage(1);
    EXPECT_TRUE(player->shield->activeSelf());
    Step(kStep, 27);  // 0.45 s
    EXPECT_TRUE(player->shield->activeSelf());
    Step(kStep, 4);
    EXPECT_FALSE(player->shield->activeSelf());
    EXPECT_FLOAT_EQ(player->HPBarFill, 0.99f);
    // Every hit hides it half a second after itself: a second hit does not hold it longer.
    player->GetDamage(1);
    Step(kStep, 12);  // 0.2 s
    player->GetDamage(1);
    Step(kStep, 20);  // 0.53 s after the first
    // The second hit is only about 0.33 s old here, so a timer restarted by it would still be
    // showing the shield.
    EXPECT_FALSE(player->shield->activeSelf());
}

// In mode 99 a hit of 0.01 is enough to end the run, and the hull stays as it was, so the loss
// does not come from an empty hull. The kill count and wave move into the first record and the
// running count returns to 0.
TEST_F(PlayerTest, AnyHitEndsAnEndlessTwoGame) {
    auto& waves = scene->CreateObject("WaveNew").AddComponent<WaveNew>();
    ASSERT_EQ(WaveNew::instance, &waves);
    ClsData::G_GameMode = 99;
    ClsData::G_EndLess2KillCount = 15;
    waves.EndLess2Wave = 2;
    player->PlayerInfoSet(true);
    player->shootingIsActive = true;
    const double hull = ClsData::PlayerInfo.HPrest_;
    player->GetDamage(0.01);
    EXPECT_TRUE(FailShown());
    // The run's record is kept, once.
    EXPECT_EQ(ClsData::EndLessInfo2[0].KillCount, 15);
    EXPECT_EQ(ClsData::EndLessInfo2[0].Wave, 2);
    EXPECT_EQ(ClsData::G_EndLess2KillCount, 0);
    // An empty second record shows that the single hit stored the run once.
    EXPECT_EQ(ClsData::EndLessInfo2[1].KillCount, 0);
    EXPECT_FALSE(player->shootingIsActive);
    EXPECT_DOUBLE_EQ(ClsData::PlayerInfo.HPrest_, hull);
}

// The shield is emptied first so that the hit reaches the hull, and the hit is 5 larger than the
// hull. The current road point then goes back from (50, 60) to the start point (1, 2), and the
// hull is filled to its maximum. On a road marked "N" the 7 kills stay.
TEST_F(PlayerTest, LosingTheHullInSailRestartsFromTheStartStarAndRefills) {
    player->PlayerInfoSet(true);
    auto& pi = ClsData::PlayerInfo;
    ASSERT_GT(pi.HP_, 0);
    auto& road = ClsData::RoadCurr;
    road.SPosX = 1;
    road.SPosY = 2;
    road.CPosX = 50;
    road.CPosY = 60;
    road.KillCount = 7;
    road.IsBos_ = "N";
    pi.Srest_ = 0;
    player->shootingIsActive = true;
    player->GetDamage(pi.HPrest_ + 5);
    EXPECT_TRUE(FailShown());
    EXPECT_FALSE(player->shootingIsActive);
    EXPECT_FLOAT_EQ(road.CPosX, 1);
    EXPECT_FLOAT_EQ(road.CPosY, 2);
    EXPECT_DOUBLE_EQ(pi.HPrest_, pi.HP_);
    EXPECT_DOUBLE_EQ(road.KillCount, 7);
    // The ship's explosion is on its way.
    EXPECT_EQ(Active("ShipExplosion").size(), 1u);
    // A hit later in the same frame does not eat into the refilled hull.
    player->GetDamage(10);
    EXPECT_DOUBLE_EQ(pi.HPrest_, pi.HP_);
}

// The counterpart of the test above: with the road marked "Y" the same loss clears the road's kill
// count and also the count kept in Enemy_Info_Sail. The hit of 1e9 is there to exceed whatever
// hull PlayerInfoSet gave.
TEST_F(PlayerTest, ABossRoadLosesItsKillsWithTheShip) {
    player->PlayerInfoSet(true);
    auto& road = ClsData::RoadCurr;
    road.IsBos_ = "Y";
    road.KillCount = 9;
    ClsData::Enemy_Info_Sail.GetCount_ = 9;
    ClsData::PlayerInfo.Srest_ = 0;
    player->shootingIsActive = true;
    player->GetDamage(1e9);
    EXPECT_DOUBLE_EQ(road.KillCount, 0);
    EXPECT_DOUBLE_EQ(ClsData::Enemy_Info_Sail.GetCount_, 0);
}

// A level-up of Armor or Shield keeps the fraction left of the new maximum, rounded half to
// even; a first Shield level (nothing to keep a fraction of) starts the new shield full.
TEST_F(PlayerTest, ALevelUpKeepsTheFractionLeftOfTheNewMaximum) {
    struct Case {
        const char* what;
        bool shield;
        double max, rest;  // before
        double base;       // the ship level's value
        double part;       // Value1 of the part (3 Shield, 5 Armor)
        double maxAfter, restAfter;
    };
    // In these rows the part's value works as a percentage on top of the base: 300 with 10 gives
    // 330, and 200 with 100 gives 400. With 0 the maximum still ends one above the base. Half of
    // 201 is 100.5 and becomes 100, half of 203 is 101.5 and becomes 102. For the shield, 20 of 80
    // is a quarter, hence 100 of 400.
    const Case cases[] = {
        {"half of 201 rounds down to even", false, 100, 50, 200, 0, 201, 100},
        {"half of 203 rounds up to even", false, 100, 50, 202, 0, 203, 102},
        {"a full hull stays full", false, 100, 100, 300, 10, 330, 330},
        {"shield: a quarter of 400", true, 80, 20, 200, 100, 400, 100},
        {"a first shield level starts full", true, 0, 0, 200, 1, 202, 202},
    };
    for (const auto& c : cases) {
        auto& pi = ClsData::PlayerInfo;
        auto& lvl = ClsData::ShipCurrInfo;
        // Shield and hull rows run the same checks on their own fields, part entry and method. The
        // bar is compared with rest / maximum after the change, so it must have been refreshed by
        // the same call.
        if (c.shield) {
            pi.Shield_ = c.max;
            pi.Srest_ = c.rest;
            lvl.Shield_ = c.base;
            mgr->LstShipPartsData[3].Value1 = c.part;
            ASSERT_TRUE(player->PlayerInfoSetShield(false, 1)) << c.what;
            EXPECT_DOUBLE_EQ(pi.Shield_, c.maxAfter) << c.what;
            EXPECT_DOUBLE_EQ(pi.Srest_, c.restAfter) << c.what;
            EXPECT_FLOAT_EQ(player->shieldBarFill, static_cast<float>(c.restAfter / c.maxAfter))
                << c.what;
        } else {
            pi.HP_ = c.max;
            pi.HPrest_ = c.rest;
            lvl.HP_ = c.base;
            mgr->LstShipPartsData[5].Value1 = c.part;
            ASSERT_TRUE(player->PlayerInfoSetHP(false, 1)) << c.what;
            EXPECT_DOUBLE_EQ(pi.HP_, c.maxAfter) << c.what;
            EXPECT_DOUBLE_EQ(pi.HPrest_, c.restAfter) << c.what;
            EXPECT_FLOAT_EQ(player->HPBarFill, static_cast<float>(c.restAfter / c.maxAfter))
                << c.what;
        }
    }
    // None of these level-ups may be taken for the loss of the ship.
    EXPECT_FALSE(FailShown());
}

// SetHPBar is also called when no fight is on. An empty hull then sets the bar to 0 without
// bringing up the fail screen, which belongs to a loss during play.
TEST_F(PlayerTest, AnEmptyHullOutsidePlayOnlyEmptiesTheBar) {
    ClsData::PlayerInfo.HPrest_ = 0;
    player->SetHPBar();
    EXPECT_FALSE(FailShown());
    EXPECT_FLOAT_EQ(player->HPBarFill, 0);
}

// The heading is the angle from ship to target minus 90, because 0 points up: (5, 5) gives 45 - 90
// = -45 and (-5, 0) gives 180 - 90 = 90. In modes 2 and 9 the button does nothing, so the 17 set
// before the call remains.
TEST_F(PlayerTest, TheArrowButtonTurnsTheShipAtItsTargetInWholeDegrees) {
    struct Case {
        int mode;
        engine::Vector3 target;
        float expected;
    };
    // atan2 of (1, tan(45.5°)) is 45.5°, minus 90 is -44.5, which rounds to the even -44.
    const float t455 = std::tan(45.5f * engine::kDeg2Rad);
    const Case cases[] = {{1, {5, 5, 0}, -45},    {1, {0, 5, 0}, 0},  {1, {-5, 0, 0}, 90},
                          {1, {1, t455, 0}, -44}, {2, {5, 5, 0}, 17}, {9, {5, 5, 0}, 17}};
    for (const auto& c : cases) {
        ClsData::G_GameMode = c.mode;
        ClsData::G_PlayerBodyangle = 17;
        player->Epos = c.target;
        player->SetPlayerArrow();
        EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, c.expected) << c.mode;
    }
    // Boss fights aim at the boss: (0, 0, 0) until one flies.
    player->Playertransform->transform().SetPosition({0, 3, 0});
    ClsData::G_GameMode = 3;
    player->SetPlayerArrow();
    EXPECT_FLOAT_EQ(ClsData::G_PlayerBodyangle, -180);
}

// The arrow is placed at radius ShowArrowR in the direction of Epos. Speed 0 keeps the ship where
// it is, so a target straight above gives (0, 300) and rotation 0. The ship mark takes the body
// angle of -30 instead, independent of the target.
TEST_F(PlayerTest, TheMinimapArrowSitsOnItsCircleTowardsTheTarget) {
    Turrets(-1, -1, -1);
    player->ShowArrowR = 300;
    player->Epos = {0, 10, 0};
    ClsData::G_PlayerBodyangle = -30;
    player->shootingIsActive = true;
    player->moveSpeed = 0;
    Step();
    EXPECT_NEAR(miniArrow->transform().localPosition.x, 0, 1e-3);
    EXPECT_NEAR(miniArrow->transform().localPosition.y, 300, 1e-3);
    EXPECT_NEAR(miniArrow->transform().localEulerZ, 0, 1e-4);
    EXPECT_FLOAT_EQ(miniShip->transform().localEulerZ, -30);
    // Outside sail and boss fights the arrow keeps its place.
    ClsData::G_GameMode = 2;
    // A target to the right would move the arrow to (300, 0), so a y still at 300 shows that it
    // was not updated.
    player->Epos = {10, 0, 0};
    Step();
    EXPECT_NEAR(miniArrow->transform().localPosition.y, 300, 1e-3);
}

}  // namespace
}  // namespace starsail::test
