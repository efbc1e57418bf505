// The sail waves in the real scene: enemies released round the ship at the road's pace, coming
// at it, turned back by the bounds, shot for the mission's kills, and gone when the road ends.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>

#include "GameHarness.h"
#include "app/Autopilot.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFollow.h"
#include "enemies/WaveNew.h"
#include "engine/core/Random.h"
#include "player/Player.h"
#include "player/PoolingController.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

using testing::GameHarness;

// The first road from a fresh game, with the hull full (a new game's ship starts low and is
// repaired over time; the waves are what these tests look at).
void StartRoad(GameHarness& g, uint64_t seed = 1) {
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    engine::Random::SeedAll(seed);
    ClsData::PlayerInfo.HPrest_ = ClsData::PlayerInfo.HP_;
}

struct Field {
    int enemies = 0;   // active path enemies and followers
    int nearShip = 0;  // of them, inside the view round the ship
};

Field Look() {
    Field f;
    if (!PoolingController::instance || !Player::instance) return f;
    const auto ship = Player::instance->GetPlayerPosition();
    for (auto* o : PoolingController::instance->pooledObjectsList) {
        if (!o->activeSelf() || (!o->GetComponent<Enemy>() && !o->GetComponent<EnemyFollow>()))
            continue;
        ++f.enemies;
        const auto p = o->transform().position();
        if (std::fabs(p.x - ship.x) < 4 && std::fabs(p.y - ship.y) < 6.5f) ++f.nearShip;
    }
    return f;
}

// Frames steered the way a player who keeps moving steers: at the nearest enemy.
void Fly(GameHarness& g, app::Autopilot& pilot, double seconds) {
    engine::InputFrame input;
    for (int i = 0; i < static_cast<int>(seconds / GameHarness::kStep + 0.5); ++i) {
        input.axis = pilot.FrameAxis();
        g.scene().Step(GameHarness::kStep, input);
    }
}

TEST(WaveSail, EnemiesComeAtTheShipAtTheRoadsPace) {
    GameHarness g;
    StartRoad(g);
    ASSERT_NE(WaveNew::instance, nullptr);
    const auto& w = *WaveNew::instance;
    EXPECT_TRUE(w.IsCoroutineRunning("CreateEnemyWaveSail"));
    EXPECT_EQ(w.EResponCnt_, ClsData::Enemy_Info_Sail.ResponCnt_);
    EXPECT_FLOAT_EQ(w.EResponTime_, ClsData::Enemy_Info_Sail.ResponTime_ * 0.5f);
    // Every enemy, from its release to its end: did it come into the ship's view?
    app::Autopilot pilot(g.scene(), std::cout);
    std::map<engine::GameObject*, bool> flying;
    int released = 0, cameInView = 0;
    engine::InputFrame input;
    // A minute: the first road's enemies come one every few seconds.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        input.axis = pilot.FrameAxis();
        g.scene().Step(GameHarness::kStep, input);
        const auto ship = Player::instance->GetPlayerPosition();
        for (auto* o : PoolingController::instance->pooledObjectsList) {
            const bool enemy = o->GetComponent<Enemy>() || o->GetComponent<EnemyFollow>();
            if (!enemy) continue;
            auto it = flying.find(o);
            if (o->activeSelf()) {
                if (it == flying.end()) it = flying.emplace(o, false).first, ++released;
                const auto p = o->transform().position();
                if (std::fabs(p.x - ship.x) < 3.6f && std::fabs(p.y - ship.y) < 6.4f)
                    it->second = true;
            } else if (it != flying.end()) {
                cameInView += it->second;
                flying.erase(it);
            }
        }
    }
    const double ticks = 60 / w.EResponTime_;
    EXPECT_NEAR(released, ticks * w.EResponCnt_, 2);
    const int ended = released - static_cast<int>(flying.size());
    ASSERT_GT(ended, 10);
    EXPECT_GE(cameInView, ended * 9 / 10) << cameInView << " of " << ended << " came into view";
}

// Enemies, their shots and the drops are made before the first wave, so that the first road's
// fight takes everything from the pool.
TEST(WaveSail, TheFirstRoadTakesEveryEnemyShotAndDropFromThePool) {
    GameHarness g;
    StartRoad(g);
    auto& pool = *PoolingController::instance;
    std::map<std::string, int> made;
    for (auto* o : pool.pooledObjectsList) ++made[o->name];
    for (const char* name :
         {"EnemyDart(Clone)", "EnemyFollow(Clone)", "EnemyBolt(Clone)", "EnemyBomb(Clone)",
          "EnemyHoming(Clone)", "Drop1(Clone)", "Drop2(Clone)", "Drop3(Clone)"})
        EXPECT_GE(made[name], 16) << name;
    const size_t before = pool.pooledObjectsList.size();
    app::Autopilot pilot(g.scene(), std::cout);
    Fly(g, pilot, 40);
    EXPECT_GT(ClsData::Enemy_Info_Sail.GetCount_, 0);
    EXPECT_EQ(pool.pooledObjectsList.size(), before);
}

TEST(WaveSail, KillsCountForTheMissionAndTheRoadsEndStopsTheWaves) {
    GameHarness g;
    StartRoad(g);
    const double before = ClsData::PlayerInfo.Money;
    app::Autopilot pilot(g.scene(), std::cout);
    Fly(g, pilot, 40);
    const auto& e = ClsData::Enemy_Info_Sail;
    EXPECT_GT(e.GetCount_, 0);
    EXPECT_EQ(ClsData::RoadCurr.KillCount, e.GetCount_);
    EXPECT_GE(ClsData::PlayerInfo.Money - before, e.GetCount_ * ClsData::RoadCurr.GetMoney_);
    // The road ends: no more releases, and those in play leave.
    ClsData::G_IsPlay = false;
    WaveNew::instance->PlaySailEnd();
    g.Run(0.2);
    EXPECT_EQ(Look().enemies, 0);
    g.Run(5);
    EXPECT_EQ(Look().enemies, 0);
}

// The mission of road 0 takes one to two minutes; the flight to the star follows.
TEST(WaveSail, AShipThatKeepsMovingFinishesTheFirstMissionInOneToTwoMinutes) {
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        GameHarness g;
        StartRoad(g, seed);
        app::Autopilot pilot(g.scene(), std::cout);
        const auto& e = ClsData::Enemy_Info_Sail;
        const double count = e.Count_;
        double t = 0, missionAt = -1;
        bool lost = false;
        while (ClsData::RoadCurr.RIdx == 0 && t < 300) {
            Fly(g, pilot, 0.5);
            t += 0.5;
            // An arrival in the same step empties the counter: the mission was done by then.
            if (missionAt < 0 && (e.GetCount_ >= count || ClsData::RoadCurr.RIdx != 0))
                missionAt = t;
            lost = lost || ClsData::PlayerInfo.HPrest_ <= 0;
        }
        EXPECT_FALSE(lost);
        // The mission waits on the releases: one every tick.
        EXPECT_GE(missionAt, (count - 1) * WaveNew::instance->EResponTime_);
        EXPECT_LE(missionAt, 120);
        EXPECT_EQ(ClsData::RoadCurr.RIdx, 1);
        EXPECT_GE(t, 60);
        EXPECT_LE(t, 240);
    }
}

}  // namespace
}  // namespace starsail
