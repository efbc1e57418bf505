// The endless modes' waves and records with tables of cases: the start wave, the strength and
// rewards of a wave, endless 2's fixed strength, and the six best results with their file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "enemies/WaveNew.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

// Sets up a save directory, a platform with a fixed clock and a scene with one WaveNew. The
// platform and the debug sink are process-wide, so the fixture keeps the earlier ones and puts
// them back. The scene is a member and is destroyed only after the destructor's body, when the
// earlier platform and sink are already in place again.
struct EndlessWaves : ::testing::Test {
    EndlessWaves() {
        // The process id in the name keeps test processes that run side by side out of each
        // other's record files.
        dir = (std::filesystem::temp_directory_path() /
               ("starsail-endless-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir);
        platform->SetFixedNow(engine::DateTime{2026, 5, 6, 7, 8, 9});
        previous = engine::Platform::Set(std::move(platform));
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        // Set after the resets, so that they cannot overwrite the path with their own value.
        ClsData::G_RootPAthpersistentDataPath = dir;
        sink = engine::Debug::SetSink([](std::string_view, bool) {});
        waves = &scene.CreateObject("WaveNew").AddComponent<WaveNew>();
    }
    ~EndlessWaves() override {
        engine::Debug::SetSink(sink);
        engine::Platform::Set(std::move(previous));
        std::filesystem::remove_all(dir);
    }
    // Records of the given kill counts, best first; 0 an empty slot.
    static void Records(std::initializer_list<double> kills) {
        // The table gets as many slots as there are counts, so three counts make a three-slot
        // table. The wave is a tenth of the kills: 250 kills give wave 25.
        auto& t = ClsData::EndLessInfo;
        t.assign(kills.size(), {});
        int i = 0;
        for (double k : kills) {
            t[i].KillCount = k;
            t[i].Wave = static_cast<int>(k) / 10;
            ++i;
        }
    }
    static std::vector<double> Kills() {
        std::vector<double> out;
        for (const auto& r : ClsData::EndLessInfo) out.push_back(r.KillCount);
        return out;
    }
    std::string dir;
    std::unique_ptr<engine::Platform> previous;
    engine::Debug::Sink sink;
    engine::Scene scene;
    WaveNew* waves = nullptr;
};

TEST_F(EndlessWaves, TheBestRecordSetsTheStartWave) {
    // The expected values fit a share of the best wave that grows in bands: nothing below 20, then
    // 0.5 from 20, 0.6 from 40, 0.65 from 60, 0.7 from 80 and 0.75 from 100. Halves go to the even
    // number: 25 gives 12.5 and so 12, while 39 gives 19.5 and so 20.
    const std::pair<int, int> cases[] = {{0, 0},   {19, 0},  {20, 10},  {25, 12},  {39, 20},
                                         {40, 24}, {45, 27}, {59, 35},  {60, 39},  {79, 51},
                                         {80, 56}, {99, 69}, {100, 75}, {150, 112}};
    for (auto [best, start] : cases) EXPECT_EQ(WaveNew::StartEndLessWave(best), start) << best;
}

TEST_F(EndlessWaves, ARunStartsAfterTheBestRecordWithItsCountersAndStrength) {
    // A best wave of 40 gives start wave 24, and the run opens on the one after it, 25. Waves 1 to
    // 24 take 20 + w kills each, 480 + 300 = 780 together, which is where the counter starts. Wave
    // 25 needs 45 more, hence 825.
    ClsData::EndLessInfo[0] = {40, 900, {}};
    waves->EndLessStart();
    EXPECT_EQ(waves->EndLessWave, 25);
    EXPECT_EQ(ClsData::G_EndLessKillCount, 780);
    EXPECT_EQ(ClsData::G_EndLessNextKillCount, 825);
    EXPECT_TRUE(waves->IsCoroutineRunning("CreateEnemyWaveEndLess"));
    waves->EndLessEnd();
    EXPECT_FALSE(waves->IsCoroutineRunning("CreateEnemyWaveEndLess"));

    // A new player starts at wave 1.
    ClsData::EndLessInfo[0] = {};
    // The same component has just run wave 25, so this also shows that a start sets the strength
    // and rewards afresh instead of building on the last run.
    waves->EndLessStart();
    EXPECT_EQ(waves->EndLessWave, 1);
    EXPECT_EQ(waves->EAttack_, 24);
    EXPECT_EQ(waves->EHP_, 120);
    EXPECT_EQ(waves->EndLessGetMoney, 120);
    EXPECT_EQ(waves->EndLessGetExp, 4);
    EXPECT_EQ(waves->ESpeed, 4);
    EXPECT_EQ(waves->EFireRate_, 1);
    EXPECT_EQ(waves->EResponTime_, 1);
    EXPECT_EQ(waves->EResponCnt_, 3);
    EXPECT_EQ(ClsData::G_EndLessKillCount, 0);
    EXPECT_EQ(ClsData::G_EndLessNextKillCount, 21);
    waves->EndLessEnd();
}

TEST_F(EndlessWaves, EachWaveSetsItsColumnsByItsNumber) {
    // The cases sit on both sides of the steps in the columns, such as 4 and 5 for the speed or 19
    // and 20 for fire rate and spawn count. They must stay in rising order: the loop below only
    // moves the wave forward and carries one component through them all.
    const struct {
        int wave;
        float fire, speed;
        int spawn;
        double exp;
    } cases[] = {{4, 1, 4, 3, 4},        {5, 1, 6, 3, 4},        {9, 1, 6, 3, 4},
                 {10, 0.75f, 8, 4, 5},   {19, 0.75f, 8, 4, 5},   {20, 0.5f, 10, 5, 6},
                 {49, 0.5f, 10, 5, 8},   {50, 0.25f, 12, 6, 9},  {69, 0.25f, 12, 6, 10},
                 {70, 0.25f, 14, 6, 11}, {100, 0.25f, 14, 6, 11}};
    // The base values are set by hand because the waves are climbed from 0 without EndLessStart.
    waves->EndLessWave = 0;
    waves->EAttack_ = 20;
    waves->EHP_ = 100;
    waves->EndLessGetMoney = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        while (waves->EndLessWave < c.wave) waves->EndLessnextWave();
        EXPECT_EQ(waves->EFireRate_, c.fire);
        EXPECT_EQ(waves->ESpeed, c.speed);
        EXPECT_EQ(waves->EResponCnt_, c.spawn);
        EXPECT_EQ(waves->EndLessGetExp, c.exp);
        EXPECT_EQ(waves->EResponTime_, 1);
    }
    // Wave w takes 20 + w kills, and the kills beyond the threshold are dropped.
    const double next = ClsData::G_EndLessNextKillCount;
    // The loop has stopped at wave 100, so this call enters wave 101. Its threshold lies 20 + 101
    // = 121 above the old one, counted from the old threshold and not from the 7 surplus kills.
    ClsData::G_EndLessKillCount = next + 7;
    waves->EndLessnextWave();
    EXPECT_EQ(ClsData::G_EndLessKillCount, next);
    EXPECT_EQ(ClsData::G_EndLessNextKillCount, next + 20 + 101);
}

TEST_F(EndlessWaves, EndlessTwoStartsAtWaveZeroAndKeepsEveryEnemyAtTen) {
    waves->EndLess2Start();
    EXPECT_EQ(waves->EndLess2Wave, 0);
    EXPECT_EQ(waves->EAttack_, 10);
    EXPECT_EQ(waves->EHP_, 10);
    EXPECT_EQ(waves->EndLess2GetMoney, 100);
    EXPECT_EQ(waves->EndLess2GetExp, 3);
    EXPECT_EQ(ClsData::G_EndLess2NextKillCount, 20);
    EXPECT_EQ(waves->ESpeed, 4);
    EXPECT_TRUE(waves->IsCoroutineRunning("CreateEnemyWaveEndLess2"));
    // At wave 30 the spawn count has risen to 5, as in the first mode's waves 20 to 49, and the
    // money has grown too. Only attack and health are held at 10.
    for (int w = 1; w <= 30; ++w) waves->EndLess2nextWave();
    EXPECT_EQ(waves->EAttack_, 10);
    EXPECT_EQ(waves->EHP_, 10);
    EXPECT_EQ(waves->EResponCnt_, 5);
    EXPECT_GT(waves->EndLess2GetMoney, 100);
    waves->EndLess2End();
    EXPECT_FALSE(waves->IsCoroutineRunning("CreateEnemyWaveEndLess2"));
}

TEST_F(EndlessWaves, AKillPaysTheWavesMoneyAndExperience) {
    waves->EndLessGetMoney = 120;
    waves->EndLessGetExp = 4;
    waves->EndLess2GetMoney = 30;
    waves->EndLess2GetExp = 6;
    ClsData::PlayerInfo.Money = 0;
    // Each mode has its own kill counter, but both pay into the same purse and score: 120 + 30 =
    // 150 money and 4 + 6 = 10 experience.
    waves->EnemyKill();
    waves->EnemyKill2();
    EXPECT_EQ(ClsData::G_EndLessKillCount, 1);
    EXPECT_EQ(ClsData::G_EndLess2KillCount, 1);
    EXPECT_EQ(ClsData::PlayerInfo.Money, 150);
    EXPECT_EQ(ClsData::ShipCurrInfo.GetScore_, 10);
}

TEST_F(EndlessWaves, AResultGoesAmongTheSixBestOrNowhere) {
    // A recorded result moves the lower ones down and the last one out: 200 joins the equal 200 in
    // the full table, and the 50 falls off. The saved flag tells whether the check must write the
    // record file.
    const struct {
        std::initializer_list<double> before;
        double kills;
        std::vector<double> after;
        bool saved;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, 10, {0, 0, 0, 0, 0, 0}, false},  // 10 kills are not recorded
        {{0, 0, 0, 0, 0, 0}, 11, {11, 0, 0, 0, 0, 0}, true},
        {{300, 250, 200, 150, 100, 50}, 200, {300, 250, 200, 200, 150, 100}, true},
        {{300, 250, 200, 150, 100, 50}, 40, {300, 250, 200, 150, 100, 50}, false},
        {{300, 250, 200, 150, 100, 50}, 301, {301, 300, 250, 200, 150, 100}, true},
        {{300, 0, 0, 0, 0, 0}, 12, {300, 12, 0, 0, 0, 0}, true},
        // A record file of three slots: room below them, the table grows to six.
        {{30, 20, 15}, 12, {30, 20, 15, 12, 0, 0}, true},
    };
    for (const auto& c : cases) {
        Records(c.before);
        // With the old file gone, a file found after the check can only have been written by this
        // case.
        std::filesystem::remove(dir + std::string(SaveFiles::kEndLessFile));
        ClsData::EndLessInfoKillCountSave = 0;
        ClsData::G_EndLessKillCount = c.kills;
        waves->EndLessWave = 7;
        waves->EndLessDataCheck();
        EXPECT_EQ(Kills(), c.after) << c.kills;
        // A result below the line resets the counter as a recorded one does; 10 or fewer keep it.
        EXPECT_EQ(ClsData::G_EndLessKillCount, c.kills <= 10 ? c.kills : 0);
        EXPECT_EQ(std::filesystem::exists(dir + std::string(SaveFiles::kEndLessFile)), c.saved)
            << c.kills;
    }
    // The new record carries its wave and the time it was made, and reads back from its file.
    Records({0, 0, 0, 0, 0, 0});
    ClsData::G_EndLessKillCount = 55;
    waves->EndLessWave = 4;
    waves->EndLessDataCheck();
    // A copy, not a reference: the table is wiped next and filled again from the file, and the two
    // are then compared.
    const auto kept = ClsData::EndLessInfo;
    EXPECT_EQ(kept[0].Wave, 4);
    EXPECT_EQ(kept[0].WDate.ticks, (engine::DateTime{2026, 5, 6, 7, 8, 9}.Ticks()));
    ClsData::EndLessInfo.assign(6, {});
    SaveFiles::FileSetEndLessLoad();
    EXPECT_EQ(ClsData::EndLessInfo, kept);
    // The checks of one run's end record it once.
    waves->EndLessDataCheck();
    // The first check has set the counter back to 0, which is under the limit for a record, so the
    // second one adds no duplicate 55.
    EXPECT_EQ(Kills(), (std::vector<double>{55, 0, 0, 0, 0, 0}));
}

TEST_F(EndlessWaves, EndlessTwoKeepsItsOwnTable) {
    ClsData::G_EndLess2KillCount = 25;
    waves->EndLess2Wave = 3;
    // The second mode's result goes to EndLessInfo2 and its own file, and the first mode's table
    // stays empty.
    waves->EndLess2DataCheck();
    EXPECT_EQ(ClsData::EndLessInfo2[0].KillCount, 25);
    EXPECT_EQ(ClsData::EndLessInfo2[0].Wave, 3);
    EXPECT_EQ(ClsData::EndLessInfo[0].KillCount, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + std::string(SaveFiles::kEndLess2File)));
}

}  // namespace
}  // namespace starsail
