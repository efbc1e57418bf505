/*
 * Checks how a wave turns its strength records into enemy values, releases enemies and meteors
 * from the object pool at fixed intervals, and stops again. The records are static ClsData fields
 * shared with the wave, so a test writes them first, then starts the sail or training wave, and
 * moves simulated time on with Run and Step. Results are read from the wave's own fields, from the
 * names and active flags of the pooled objects, and from error lines caught by a debug sink.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "state/ClsComFun.h"

namespace starsail::test {

namespace {
const char* const kKindNames[4] = {"EnemyDart(Clone)", "EnemyBomber(Clone)", "EnemyHunter(Clone)",
                                   "EnemyFollow(Clone)"};
}

class WaveTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The wave doubles the speed of this record and halves its fire rate and release time: 0.5
        // becomes ESpeed 1, 200 becomes EFireRate_ 100, and 2 becomes EResponTime_ 1. Changing a
        // value here shifts the expected numbers of the tests that start a sail.
        auto& e = ClsData::Enemy_Info_Sail;
        e.HP_ = 1000;
        e.Attack_ = 10;
        e.Speed_ = 0.5f;  // ESpeed 1: path enemies of kind 0 stand still
        e.FireRate_ = 200;
        e.ResponTime_ = 2;  // a tick every second
        e.ResponCnt_ = 3;
        e.Getmoney_ = 25;
        e.BombCnt_ = 4;
        e.PlayerAutoTarget_ = "Y";
        e.EnemyK_ = 2;
        e.IsBos_ = "N";
    }

    // Kinds made active since the last call, in the pool's order of instances.
    std::vector<int> NewlyActive() {
        std::vector<int> out;
        for (auto* o : pool->pooledObjectsList) {
            // An inactive instance loses its mark, so one that the pool hands out again counts as
            // new. That takes a call while it is inactive: an instance switched off and on again
            // between two calls is not reported.
            if (!o->activeSelf()) seen_[o] = false;
            for (int k = 0; k < 4; ++k)
                if (o->name == kKindNames[k] && o->activeSelf() && !seen_[o]) {
                    seen_[o] = true;
                    out.push_back(k);
                }
        }
        return out;
    }
    // Sorts a copy, because the order of instances in the pool need not be the order of release.
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

  private:
    // Instances already reported while active, keyed by address. One not met before reads as false
    // through operator[].
    std::map<engine::GameObject*, bool> seen_;
};

TEST_F(WaveTest, SailStrengthComesFromTheRoadsLevelAndGrowsWithEachCompletion) {
    // The count matters only once the game is completed: false with 3 leaves 10 and 1000 as they
    // are, and so does true with 0. A count of 2 corresponds to a rate argument of 10.
    struct Case {
        bool completed;
        int count;
        double attack, hp;
    } cases[] = {
        {false, 0, 10, 1000},
        {false, 3, 10, 1000},
        {true, 0, 10, 1000},
        {true, 2, ClsComFun::GetValueRate(10, 10), ClsComFun::GetValueRate(1000, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " " << c.count);
        ClsData::PlaySetting.IsGameCompleted = c.completed;
        ClsData::G_IsGameCompletedCount = c.count;
        wave->GetSailEAttack();
        EXPECT_EQ(wave->EAttack_, c.attack);
        EXPECT_EQ(wave->EHP_, c.hp);
    }
    // These do not depend on the completion count, so one check after the loop is enough.
    EXPECT_EQ(wave->EFireRate_, 100);
    EXPECT_EQ(wave->ESpeed, 1);
    EXPECT_EQ(wave->EResponTime_, 1);
    EXPECT_EQ(wave->EResponCnt_, 3);
    EXPECT_EQ(ClsData::RoadCurr.GetMoney_, 25);
    // RoadCurr keeps the raw 0.5 of the record, while ESpeed holds the doubled value.
    EXPECT_EQ(ClsData::RoadCurr.Speed_, 0.5f);
    EXPECT_EQ(ClsData::RoadCurr.BombCnt_, 4);
    EXPECT_EQ(ClsData::RoadCurr.PlayerAutoTarget_, std::optional<std::string>("Y"));
    EXPECT_EQ(ClsData::RoadCurr.EnemyK_, 2);
    // The read-out shows the plain numbers, however large.
    const struct {
        double value;
        const char* text;
    } texts[] = {{10, "10"}, {1234567, "1234567"}, {2.5, "2.5"}};
    for (const auto& t : texts) {
        wave->EAttack_ = wave->EHP_ = t.value;
        EXPECT_EQ(wave->GetSailAttack(), t.text);
        EXPECT_EQ(wave->GetSailHP(), t.text);
    }
}

TEST_F(WaveTest, EarlyRoadsCycleThePathKindsAndLaterRoadsAddTheFollower) {
    // Each release takes the next kind, and the cycle runs on from tick to tick. With three
    // releases a tick, road 2 has three kinds and repeats 0 1 2. Road 5 has four, so its ticks are
    // 0 1 2, then 3 0 1, then 2 3 0, listed here sorted.
    struct Case {
        int rIdx;
        std::vector<std::vector<int>> ticks;
    } cases[] = {
        {2, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
        {5, {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rIdx);
        ClsData::RoadCurr.RIdx = c.rIdx;
        wave->PlaySailStart();
        for (size_t t = 0; t < c.ticks.size(); ++t) {
            SCOPED_TRACE(t);
            // PlaySailStart releases the first tick itself, so time moves on only before the later
            // ones.
            if (t > 0) Run(1.0f);
            EXPECT_EQ(Sorted(NewlyActive()), c.ticks[t]);
        }
        wave->PlaySailEnd();
        // Three more intervals go by, enough to show a tick that survived PlaySailEnd.
        Run(3);
        EXPECT_TRUE(NewlyActive().empty());
        ClsData::G_IsPlay = false;  // clear the field for the next case
        Step(2);
        // Besides checking that nothing new came, this call clears the marks of the instances that
        // have just left. Without it, the next case would miss those the pool uses again.
        EXPECT_TRUE(NewlyActive().empty());
        ClsData::G_IsPlay = true;
    }
}

TEST_F(WaveTest, EachKindGetsItsOwnPaceAndTheFollowerHitsHarder) {
    ClsData::RoadCurr.RIdx = 5;
    // Four releases in the first tick give exactly one enemy of each of the four kinds.
    ClsData::Enemy_Info_Sail.ResponCnt_ = 4;
    wave->PlaySailStart();
    std::array<engine::GameObject*, 4> made{};
    for (auto* o : pool->pooledObjectsList)
        for (int k = 0; k < 4; ++k)
            if (o->name == kKindNames[k] && o->activeSelf()) made[k] = o;
    // Stops the test before a missing kind is dereferenced below.
    for (auto* o : made) ASSERT_NE(o, nullptr);
    const auto* e0 = made[0]->GetComponent<Enemy>();
    const auto* e1 = made[1]->GetComponent<Enemy>();
    const auto* e2 = made[2]->GetComponent<Enemy>();
    const auto* f = made[3]->GetComponent<EnemyFollow>();
    // With ESpeed at 1 the paces are 0 for kind 0, 1 for kinds 1 and 2, and 1.35 for the follower.
    EXPECT_EQ(e0->speed, wave->ESpeed - 1);
    EXPECT_EQ(e1->speed, wave->ESpeed);
    EXPECT_EQ(e2->speed, wave->ESpeed);
    EXPECT_EQ(e0->fireRate_, wave->EFireRate_);
    EXPECT_EQ(e1->fireRate_, wave->EFireRate_ * 2);
    EXPECT_EQ(e2->fireRate_, wave->EFireRate_);
    EXPECT_EQ(f->attack_, wave->EAttack_ * 2);
    EXPECT_EQ(f->speed, wave->ESpeed * 1.35f);
    for (const auto* e : {e0, e1, e2}) EXPECT_EQ(e->health_, wave->EHP_);
    // Released at half an anchor's distance, on the edge of the spawn rectangle.
    for (int k = 0; k < 4; ++k) {
        // No time has run since the start, so these are still the positions of release.
        const auto p = made[k]->transform().position();
        const float hx = content::EnemyContent::kAnchorX / 2,
                    hy = content::EnemyContent::kAnchorY / 2;
        // One coordinate must lie on an edge, and the two checks below keep both within the
        // rectangle. Only together do they put the point on its outline: x on the edge with y far
        // outside would pass this check alone.
        EXPECT_TRUE(std::abs(std::abs(p.x) - hx) < 1e-3f || std::abs(std::abs(p.y) - hy) < 1e-3f)
            << k;
        EXPECT_LE(std::abs(p.x), hx + 1e-3f);
        EXPECT_LE(std::abs(p.y), hy + 1e-3f);
    }
}

// A kind whose template is missing, or makes no enemy of its kind, is skipped: it uses up its
// release, is said once in the error log, and nothing of it is left switched on in the field.
TEST_F(WaveTest, AKindThatMakesNoEnemyIsSkippedAndSaidOnce) {
    std::vector<std::string> errors;
    // The sink writes into the local vector by reference, so it is replaced before the assertions,
    // one of which can leave the test early.
    engine::Debug::SetSink([&](std::string_view text, bool) {
        if (text.find("WaveNew::CreateEnemy=") != std::string_view::npos) errors.emplace_back(text);
    });
    // Builds an object without components, so neither an Enemy nor an EnemyFollow can be found on
    // it.
    const engine::Template bare{"Bare", [](engine::GameObject&) {}};
    ClsData::RoadCurr.RIdx = 5;
    ClsData::Enemy_Info_Sail.ResponCnt_ = 4;
    // The wave holds plain pointers to its templates, so bare has to outlive the ticks.
    wave->enemy[1] = &bare;
    wave->enemy[2] = nullptr;
    wave->enemy[3] = &bare;
    wave->PlaySailStart();
    // Ticks fall at 0, 1, 2 and 3 seconds; the extra 0.1 keeps the last one clear of rounding.
    Run(3.1f);
    engine::Debug::SetSink([](std::string_view, bool) {});
    // Four ticks of four: only kind 0 comes, once a tick.
    EXPECT_EQ(ActiveWithName(kKindNames[0]), 4);
    EXPECT_EQ(ActiveWithName("Bare(Clone)"), 0);
    int bareMade = 0;
    for (auto* o : pool->pooledObjectsList)
        if (o->name == "Bare(Clone)") ++bareMade;
    // Kinds 1 and 3 share this template, so eight requests in four ticks are served by one
    // instance.
    EXPECT_EQ(bareMade, 1);  // taken again each time, never piling up
    // One line for each failing kind, although each of them failed in four ticks.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("kind 1 Bare makes no enemy"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("kind 2 has no template"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("kind 3 Bare makes no follower"), std::string::npos) << errors[2];
    wave->PlaySailEnd();
}

TEST_F(WaveTest, MeteorsFlyEveryFiveSecondsWhilePlayRuns) {
    const engine::Template meteor{"TestMeteor", [](engine::GameObject&) {}};
    wave->mBGUnit = &meteor;
    // Ticks then release no enemies, which leaves the meteors alone in the field.
    ClsData::Enemy_Info_Sail.ResponCnt_ = 0;
    const auto active = [&] {
        int n = 0;
        for (auto* o : pool->pooledObjectsList)
            if (o->name == "TestMeteor(Clone)" && o->activeSelf()) ++n;
        return n;
    };
    wave->PlaySailStart();
    EXPECT_EQ(active(), 1);
    // The first meteor comes with the start and the next at 5 seconds, so 4.9 and 5.1 seconds lie
    // on either side of it.
    Run(4.9f);
    EXPECT_EQ(active(), 1);
    Run(0.2f);
    EXPECT_EQ(active(), 2);
    // Each starts on one of the eight anchors of the ring, with its rotation.
    for (auto* o : pool->pooledObjectsList) {
        if (o->name != "TestMeteor(Clone)") continue;
        bool onAnchor = false;
        // The anchors are compared in slots 1 to 8; slot 0 is left out.
        for (int i = 1; i <= 8; ++i) {
            const auto a = wave->SPos[i]->transform().position();
            const auto p = o->transform().position();
            if (std::abs(a.x - p.x) < 1e-3f && std::abs(a.y - p.y) < 1e-3f &&
                std::abs(o->transform().eulerZ() - wave->SPos[i]->transform().eulerZ()) < 1e-3f)
                onAnchor = true;
        }
        EXPECT_TRUE(onAnchor);
    }
    ClsData::G_IsPlay = false;
    // This passes the 10 second mark, where a third meteor would be due if play were running.
    Run(5.1f);
    EXPECT_EQ(active(), 2);
    wave->PlaySailEnd();
    EXPECT_FALSE(wave->IsCoroutineRunning("CreateBGUnit"));
    EXPECT_FALSE(wave->IsCoroutineRunning("CreateEnemyWaveSail"));

    // Without a meteor template the routine says so once and sends nothing.
    std::vector<std::string> errors;
    engine::Debug::SetSink([&](std::string_view text, bool) {
        if (text.find("WaveNew::CreateBGUnit=") != std::string_view::npos)
            errors.emplace_back(text);
    });
    ClsData::G_IsPlay = true;
    wave->mBGUnit = nullptr;
    wave->PlaySailStart();
    // Three meteors would be due, at 0, 5 and 10 seconds, yet one error is expected. The two
    // counted afterwards are those of the first half.
    Run(10.1f);
    engine::Debug::SetSink([](std::string_view, bool) {});
    wave->PlaySailEnd();
    EXPECT_EQ(active(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "WaveNew::CreateBGUnit=no meteor template");
}

TEST_F(WaveTest, TrainingTakesItsLevelsStrengthOrTheFirstRecords) {
    auto& window = ClsData::Enemy_Info_Traning;
    for (int i = 0; i < 5; ++i) {
        window[i] = {};
        window[i].Level_ = 10 + i;
        window[i].HP_ = 100 * (i + 1);
        window[i].Attack_ = 10 * (i + 1);
        window[i].Count_ = 20 + i;
        window[i].Speed_ = 1.5f;
        window[i].FireRate_ = 4;
        window[i].ResponTime_ = 3;
        window[i].ResponCnt_ = 2;
        window[i].PlayerAutoTarget_ = i == 3 ? "Y" : "N";
    }
    // The level is looked up by Level_, not used as an index: 13 is found in record 3, which gives
    // 400, 40 and 23.
    struct Case {
        int level;
        double hp, attack, maxKills;
        const char* target;
    } cases[] = {
        {13, 400, 40, 23, "Y"},
        {10, 100, 10, 20, "N"},
        {99, 100, 10, 20, "N"},  // missing from the window: record 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ClsData::TraningInfo.TraningIdx_ = c.level;
        wave->GetTraningEAttack();
        EXPECT_EQ(wave->EHP_, c.hp);
        EXPECT_EQ(wave->EAttack_, c.attack);
        EXPECT_EQ(ClsData::TraningInfo.MaxKillCount, c.maxKills);
        EXPECT_EQ(ClsData::RoadCurr.PlayerAutoTarget_, std::optional<std::string>(c.target));
    }
    // All five records share these fields, so the last case does not matter: 1.5 doubled is 3, 4
    // halved is 2, and 3 halved is 1.5.
    EXPECT_EQ(wave->ESpeed, 3);
    EXPECT_EQ(wave->EFireRate_, 2);
    EXPECT_EQ(wave->EResponTime_, 1.5f);
    EXPECT_EQ(wave->EResponCnt_, 2);
}

TEST_F(WaveTest, AWonTrainingWaveEndsAtTheNextTickWhichStillReleases) {
    ClsData::G_GameMode = 2;
    auto& window = ClsData::Enemy_Info_Traning;
    for (int i = 0; i < 5; ++i) {
        window[i] = {};
        window[i].Level_ = i;
        window[i].HP_ = 1000;
        window[i].Count_ = 3;
        window[i].Speed_ = 0.5f;
        window[i].FireRate_ = 200;
        window[i].ResponTime_ = 2;
        window[i].ResponCnt_ = 2;
    }
    QuietFlow();
    ClsData::TraningInfo.TraningIdx_ = 2;
    wave->TraningStart();
    EXPECT_EQ(Sorted(NewlyActive()), (std::vector<int>{0, 1}));
    // Reaches the Count_ of 3 without any enemy being shot. The wave notices it only when its next
    // tick comes, one second after the start.
    ClsData::TraningInfo.KillCount = 3;  // won between ticks
    Run(1.0f);
    // The tick ends the wave and still releases its two, which leave as play has stopped.
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 3);
    // The window of levels moves on: level 3 in its middle row.
    EXPECT_EQ(window[0].Level_, 1);
    EXPECT_EQ(window[2].Level_, 3);
    EXPECT_EQ(window[4].Level_, 5);
    EXPECT_FALSE(wave->IsCoroutineRunning("CreateEnemyWaveTraning"));
    // Gives the enemies time to see that play has stopped and to switch themselves off.
    Step(2);
    int active = 0;
    for (auto* o : pool->pooledObjectsList)
        if ((o->GetComponent<Enemy>() || o->GetComponent<EnemyFollow>()) && o->activeSelf())
            ++active;
    EXPECT_EQ(active, 0);
}

}  // namespace starsail::test
