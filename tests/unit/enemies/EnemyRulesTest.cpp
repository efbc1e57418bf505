/*
 * Plays out the rules of single enemies in the fixture's scene: what a kill pays, how shots, beams
 * and rams do damage, how enemies aim, fire, turn back and leave, and how a homing shot is aimed.
 * The tests take enemies from the pool, act on them directly or step the scene, and then read the
 * result from ClsData, the pool and the sound log. Path enemies and followers are separate
 * components with partly different rules, so several tests put one of each through the same event.
 * The fixture starts play in mode 1, and tests that need another state set it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "enemies/EnemyHomingProjectile.h"
#include "player/Projectile.h"

namespace starsail::test {

using engine::Vector3;

namespace {
// A snapshot of the totals a kill can change, so that a case can check the difference between two
// moments. The values are filled by position: the field order must match Now, operator- and the
// expected rows of the kill test, or amounts land in the wrong column without a compile error.
struct Wallet {
    double money, kills, roadMoney, roadKills, missionKills, score, trainMoney, trainKills, total;
    static Wallet Now() {
        return {ClsData::PlayerInfo.Money,
                ClsData::PlayerInfo.KillCount,
                ClsData::RoadCurr.Money,
                ClsData::RoadCurr.KillCount,
                ClsData::Enemy_Info_Sail.GetCount_,
                ClsData::ShipCurrInfo.GetScore_,
                ClsData::TraningInfo.Money,
                ClsData::TraningInfo.KillCount,
                ClsData::G_TotalKillCount};
    }
    Wallet operator-(const Wallet& o) const {
        return {money - o.money,
                kills - o.kills,
                roadMoney - o.roadMoney,
                roadKills - o.roadKills,
                missionKills - o.missionKills,
                score - o.score,
                trainMoney - o.trainMoney,
                trainKills - o.trainKills,
                total - o.total};
    }
};
}  // namespace

TEST_F(EnemyTest, AKillPaysTheRunningModeExactlyOnce) {
    ClsData::RoadCurr.GetMoney_ = 40;
    ClsData::PlayerInfo.GetExp = 6;
    // Mode 1 pays the player, the road and the mission count, while modes 2 and 3 pay the training
    // totals in place of road and mission. In modes 9 and 99 a path enemy adds only to the total
    // and to that mode's own counter, but a follower still brings the player 40 money and one
    // kill.
    struct Case {
        int mode;
        bool follower;
        Wallet expected;  // money, kills, road money, road kills, mission, score, training money,
                          // training kills, total
        int endless, endless2;
    } cases[] = {
        {1, false, {40, 1, 40, 1, 1, 6, 0, 0, 1}, 0, 0},
        {1, true, {40, 1, 40, 1, 1, 6, 0, 0, 1}, 0, 0},
        {2, false, {40, 1, 0, 0, 0, 6, 40, 1, 1}, 0, 0},
        {2, true, {40, 1, 0, 0, 0, 6, 40, 1, 1}, 0, 0},
        {3, false, {40, 1, 0, 0, 0, 6, 40, 1, 1}, 0, 0},
        {9, false, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 0},
        {9, true, {40, 1, 0, 0, 0, 0, 0, 0, 1}, 1, 0},
        {99, false, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 1},
        {99, true, {40, 1, 0, 0, 0, 0, 0, 0, 1}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << (c.follower ? " follower" : " path enemy"));
        ClsData::G_GameMode = c.mode;
        ClsData::G_EndLessKillCount = ClsData::G_EndLess2KillCount = 0;
        // The totals run on from case to case, so each case is judged by its difference and not by
        // absolute values.
        const Wallet before = Wallet::Now();
        if (c.follower) {
            auto& f = Follower({5, 5, 0}, 4);
            f.GetDamage(4);
            f.GetDamage(4);  // a second shot in the same frame finds it gone
        } else {
            auto& e = PathEnemy(0, {5, 5, 0}, 4);
            e.GetDamage(4);
            e.GetDamage(4);
        }
        const Wallet d = Wallet::Now() - before;
        EXPECT_EQ(d.money, c.expected.money);
        EXPECT_EQ(d.kills, c.expected.kills);
        EXPECT_EQ(d.roadMoney, c.expected.roadMoney);
        EXPECT_EQ(d.roadKills, c.expected.roadKills);
        EXPECT_EQ(d.missionKills, c.expected.missionKills);
        EXPECT_EQ(d.score, c.expected.score);
        EXPECT_EQ(d.trainMoney, c.expected.trainMoney);
        EXPECT_EQ(d.trainKills, c.expected.trainKills);
        EXPECT_EQ(d.total, c.expected.total);
        // The endless kill counters of the run.
        EXPECT_EQ(ClsData::G_EndLessKillCount, c.endless);
        EXPECT_EQ(ClsData::G_EndLess2KillCount, c.endless2);
        Step();
    }
}

TEST_F(EnemyTest, DamageEqualToHealthKillsAndLessShowsAFlash) {
    auto& e = PathEnemy(1, {5, 5, 0}, 10);
    // 4 off 10 leaves 6 and a flash. The next hit of 6 equals what is left and must already kill,
    // so health never has to drop below zero.
    e.GetDamage(4);
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_EQ(e.health_, 6);
    EXPECT_EQ(ActiveWithName("HitFlash(Clone)"), 1);
    e.GetDamage(6);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(ClsData::G_TotalKillCount, 1);
    // The assertion ends the test here when no sound was logged, since back() on an empty log is
    // undefined.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), "explosion");
}

TEST_F(EnemyTest, ABeamHurtsOncePerIntervalAndItsKillsAreNotCountedInTheTotal) {
    auto& e = PathEnemy(2, {5, 5, 0}, 10);
    e.GetIndestructibleDamage(0.25f, 2);  // first contact always hurts
    EXPECT_EQ(e.health_, 8);
    // Ten frames are about 0.17 s, short of the 0.25 s interval, so repeated contact costs
    // nothing. Ten more make about 0.33 s, past one interval but not two, and exactly one further
    // hit of 2 is due: 8 becomes 6.
    for (int i = 0; i < 10; ++i) {  // a sixth of a second of contact
        Step();
        e.GetIndestructibleDamage(0.25f, 2);
    }
    EXPECT_EQ(e.health_, 8);
    for (int i = 0; i < 10; ++i) {
        Step();
        e.GetIndestructibleDamage(0.25f, 2);
    }
    EXPECT_EQ(e.health_, 6);
    // The first contact takes the follower's whole health. The kill goes to the player's count,
    // while G_TotalKillCount stays at 0.
    auto& f = Follower({-5, 5, 0}, 2);
    f.GetIndestructibleDamage(0.25f, 2);
    EXPECT_FALSE(f.gameObject().activeSelf());
    EXPECT_EQ(ClsData::PlayerInfo.KillCount, 1);
    EXPECT_EQ(ClsData::G_TotalKillCount, 0);
}

TEST_F(EnemyTest, RammingDealsRemainingHealthForPathEnemiesAndAttackForFollowers) {
    player->shootingIsActive = true;
    ClsData::PlayerInfo.HPrest_ = 1000;
    ClsData::PlayerInfo.Srest_ = 0;
    // Attack 99 and health 30 are far apart, so the loss shows which one the ram used. The hit of
    // 12 is dealt away from the ship and leaves 18, and 18 is what the ship loses.
    auto& e = PathEnemy(0, {6, 0, 0}, 30, 99);
    e.GetDamage(12);
    e.transform().SetPosition({0.2f, 0, 0});
    Step(2);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, 1000 - 18);
    EXPECT_FALSE(e.gameObject().activeSelf());
    // The follower is the other way round: the ship loses its attack of 7, not its health of 30.
    auto& f = Follower({-0.2f, 0, 0}, 30, 7);
    Step(2);
    EXPECT_EQ(ClsData::PlayerInfo.HPrest_, 1000 - 18 - 7);
    EXPECT_FALSE(f.gameObject().activeSelf());
    // Rams pay the kill but are not shots: the total stays.
    EXPECT_EQ(ClsData::PlayerInfo.KillCount, 2);
    EXPECT_EQ(ClsData::G_TotalKillCount, 0);
}

TEST_F(EnemyTest, HeadingPointsAtTheAimPointAndTheEnemyFliesStraightOn) {
    ClsData::RoadCurr.CPosX = 0;
    ClsData::RoadCurr.CPosY = 0;
    auto& obj = pool->GetPoolingObject(content::EnemyContent::Templates().enemy[0]);
    obj.transform().SetPosition({3, 3, 0});
    auto& e = *obj.GetComponent<Enemy>();
    e.SetPathNew();
    // From (3, 3) to the aim point (0, 0) the direction is (-3, -3), an angle of -135 degrees.
    // Eangle is 90 more, -45, because the enemy flies along its local down axis, and that is the
    // rotation it gets.
    EXPECT_NEAR(e.Bangle, -135, 1e-3f);
    EXPECT_NEAR(e.Eangle, -45, 1e-3f);
    EXPECT_NEAR(obj.transform().eulerZ(), -45, 1e-3f);
    e.SetData(10, 1, 100, 3);
    // Move the aim: the heading does not change by itself.
    ClsData::RoadCurr.CPosX = 50;
    // Half a second at speed 3 covers 1.5 units, about 1.06 on each axis. The tolerance of 0.06
    // leaves room for one frame of travel, 0.05.
    Run(0.5f);
    const Vector3 p = obj.transform().position();
    EXPECT_NEAR(p.x, 3 - 1.5f / std::sqrt(2.0f), 0.06f);
    EXPECT_NEAR(p.y, 3 - 1.5f / std::sqrt(2.0f), 0.06f);
}

TEST_F(EnemyTest, FarEnemiesAndEnemiesAfterPlayLeaveWithoutReward) {
    // One enemy is too far out along x and the other along y, so both axes are covered.
    auto& e = PathEnemy(0, {-15.5f, 0, 0});
    auto& f = Follower({0, 15.5f, 0});
    e.movingIsActive = true;
    Step();
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_FALSE(f.gameObject().activeSelf());
    auto& e2 = PathEnemy(1, {4, 4, 0});
    auto& f2 = Follower({-4, 4, 0});
    // The second pair is well within range, so only the end of play can remove it.
    ClsData::G_IsPlay = false;
    Step();
    EXPECT_FALSE(e2.gameObject().activeSelf());
    EXPECT_FALSE(f2.gameObject().activeSelf());
    EXPECT_EQ(ClsData::PlayerInfo.KillCount, 0);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(EnemyTest, AnEnemyShootsAtOnceThenEveryIntervalWithItsAttack) {
    auto& obj = pool->GetPoolingObject(content::EnemyContent::Templates().enemy[0]);
    obj.transform().SetPosition({4, 4, 0});
    auto& e = *obj.GetComponent<Enemy>();
    e.SetData(10, 7, 1.0f, 0);
    // No frame has run since SetData, so the first bolt comes from that call itself.
    EXPECT_EQ(ActiveWithName("EnemyBolt(Clone)"), 1);
    Run(0.5f);
    EXPECT_EQ(ActiveWithName("EnemyBolt(Clone)"), 1);
    // This makes 1.05 s in all, just past the interval of 1 s, so one more bolt is due.
    Run(0.55f);
    EXPECT_EQ(ActiveWithName("EnemyBolt(Clone)"), 2);
    for (auto* o : pool->pooledObjectsList)
        if (o->name == "EnemyBolt(Clone)" && o->activeSelf()) {
            EXPECT_EQ(o->GetComponent<Projectile>()->damage, 7);
        }
    // Gone quietly: its shooting stops with it.
    e.DestructionEnd();
    // Had the shooting gone on, 2.5 s would have added at least two bolts.
    Run(2.5f);
    EXPECT_LE(ActiveWithName("EnemyBolt(Clone)"), 2);
}

TEST_F(EnemyTest, TheBoundsTurnAPathEnemyBackAtTheShip) {
    // Aimed beside the ship, so that it does not ram it on the way.
    ClsData::RoadCurr.CPosX = 3;
    ClsData::RoadCurr.CPosY = 0;
    auto& obj = pool->GetPoolingObject(content::EnemyContent::Templates().enemy[0]);
    obj.transform().SetPosition({3, 3, 0});
    auto& e = *obj.GetComponent<Enemy>();
    e.SetPathNew();  // heading straight down
    // High health, no attack and a firing interval of 100 s leave the flight as the only thing
    // that matters.
    e.SetData(1000, 0, 100, 4);
    float lowest = 0;
    // Six seconds at speed 4 are 24 units. Without a turn the enemy would end near y = -21, so the
    // lowest point has to be tracked on the way: it must come close to the lower bound yet stay
    // short of the leave distance.
    for (int i = 0; i < 60 * 6; ++i) {
        Step();
        lowest = std::min(lowest, obj.transform().position().y);
    }
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_LT(lowest, -content::EnemyContent::kBoundY + 1);
    EXPECT_GT(lowest, -Enemy::kLeaveDistance);
}

TEST_F(EnemyTest, AHomingShotTurnsAtTheShipOnlyWhenTheRoadSaysSo) {
    const auto& tmpl = content::EnemyContent::Templates().homing;
    for (const char* flag : {"Y", "N"}) {
        SCOPED_TRACE(flag);
        ClsData::RoadCurr.PlayerAutoTarget_ = flag;
        auto& shot = pool->GetPoolingObject(tmpl);
        // Position and rotation are set before activation, because the shot takes its aim as it is
        // switched on; no frame is stepped here. With Y it ends up pointing along -x, with N it
        // keeps the 10 degrees.
        shot.transform().SetPosition({3, 0, 0});
        shot.transform().SetEulerZ(10);
        shot.SetActive(true);
        if (flag[0] == 'Y') {
            // It flies along its local down, now pointing at the ship.
            const engine::Vector2 down = -shot.transform().up();
            EXPECT_NEAR(down.x, -1, 1e-3f);
            EXPECT_NEAR(down.y, 0, 1e-3f);
        } else {
            EXPECT_NEAR(shot.transform().eulerZ(), 10, 1e-3f);
        }
        shot.SetActive(false);
    }
}

}  // namespace starsail::test
