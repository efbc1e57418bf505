// Training's rules with tables of cases: the growth rules and columns of a level, the window of
// five levels as it moves, a damaged window, the experience per kill, and the level-cleared
// pop-up's rewards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

// The flow alone in a scene, saving into a temporary folder, its trace and error lines kept.
struct TraningRules : ::testing::Test {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files. The platform with this folder is installed before the resets and before
    // ObjectMgr is made, so whatever they ask of the platform is answered by the temporary one.
    TraningRules() {
        dir = (std::filesystem::temp_directory_path() /
               ("starsail-traning-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir);
        // Set hands back the platform that was installed before; the fixture owns it until the
        // destructor returns it.
        previous = engine::Platform::Set(std::move(platform));
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        ClsData::G_RootPAthpersistentDataPath = dir;
        // The sink writes into this fixture's lines through the captured pointer, so it must not
        // stay installed longer than the fixture lives.
        sink = engine::Debug::SetSink(
            [this](std::string_view text, bool) { lines.emplace_back(text); });
        om = &scene.CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        // No test of this fixture steps the scene; the rules are called by hand, and the component
        // is switched off.
        om->SetEnabled(false);
        ObjectMgr::InitEnemyInfoTraning();
    }
    // The body runs before the members are destroyed, so the old sink is back while lines still
    // exists. The scene goes after the body, which means its objects end under the previous
    // platform.
    ~TraningRules() override {
        engine::Debug::SetSink(sink);
        engine::Platform::Set(std::move(previous));
        std::filesystem::remove_all(dir);
    }
    // Clears levels one by one from the level now played up to `level`, as the waves do.
    static void ClearUpTo(int level) {
        // Does nothing when the level is already reached, so a test can call it again with a
        // higher level and carry on from there.
        auto& ti = ClsData::TraningInfo;
        while (ti.TraningIdx_ < level) {
            // The level is raised first because SetEnemyInfoTraning places the window by
            // TraningIdx_.
            ti.TraningIdx_ += 1;
            // Row 2 is the middle of the window. From the fresh window 0 to 4, reaching level 2
            // moves nothing; reaching 3 passes the middle and gives 1 to 5. From then on the
            // window moves by one at each level and keeps the played level in the middle.
            if (ClsData::Enemy_Info_Traning[2].Level_ < ti.TraningIdx_)
                ObjectMgr::instance->SetEnemyInfoTraning();
        }
    }
    static std::vector<int> Levels() {
        std::vector<int> out;
        for (const auto& e : ClsData::Enemy_Info_Traning) out.push_back(e.Level_);
        return out;
    }
    bool Logged(const std::string& prefix) const {
        // Searching backwards from position 0 can match nowhere but at the start, so this tests
        // for a prefix without scanning the whole line.
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::string dir;
    std::unique_ptr<engine::Platform> previous;
    engine::Debug::Sink sink;
    std::vector<std::string> lines;
    engine::Scene scene;
    ObjectMgr* om = nullptr;
};

TEST_F(TraningRules, TheFreshWindowHoldsLevelsZeroToFour) {
    // The fresh rows do not come from the growth rules. Level 0 asks for 10 kills although
    // GetEnemyInfoTraningCount(0) gives 20, and the items stay at 330 and 22 from level 1 to level
    // 4.
    const struct {
        double hp, attack, money, count, item1, item2;
    } rows[5] = {{10, 2, 3, 10, 300, 20},
                 {12, 3, 4, 20, 330, 22},
                 {14, 4, 5, 30, 330, 22},
                 {17, 5, 6, 30, 330, 22},
                 {20, 6, 7, 30, 330, 22}};
    const auto& w = ClsData::Enemy_Info_Traning;
    // Stops the test on a wrong size, since the loop below indexes five rows.
    ASSERT_EQ(w.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i].Level_, i);
        EXPECT_EQ(w[i].HP_, rows[i].hp);
        EXPECT_EQ(w[i].Attack_, rows[i].attack);
        EXPECT_EQ(w[i].Getmoney_, rows[i].money);
        EXPECT_EQ(w[i].Count_, rows[i].count);
        EXPECT_EQ(w[i].item01_cnt, rows[i].item1);
        EXPECT_EQ(w[i].item02_cnt, rows[i].item2);
        EXPECT_EQ(w[i].item03_cnt, 0);
        EXPECT_EQ(w[i].FireRate_, 7);
        EXPECT_EQ(w[i].EnemyK_, 1);
    }
}

TEST_F(TraningRules, KillsAndColumnsFollowTheLevelBands) {
    // Many cases stand on both sides of a band's edge, such as 4 and 5, 9 and 10, 34 and 35, 449
    // and 450. Kills go by band up to level 89 and by level plus 10 from 90, and the two rules
    // meet there: 89 and 90 both ask for 100. The columns do not change together: at level 35 the
    // bombs alone go up, from 6 to 7.
    const struct {
        int level;
        double kills;
        float speed, fireRate, responTime;
        int responCnt, bombs, enemyK;
    } cases[] = {
        {0, 20, 2, 7, 2, 1, 5, 1},          {1, 20, 2, 7, 2, 1, 5, 1},
        {2, 30, 2, 7, 2, 1, 5, 1},          {4, 30, 2, 7, 2, 1, 5, 1},
        {5, 40, 2, 7, 2, 1, 5, 2},          {9, 40, 2, 7, 2, 1, 5, 2},
        {10, 50, 2, 5, 2, 2, 6, 3},         {19, 50, 2, 5, 2, 2, 6, 3},
        {20, 60, 2, 5, 2, 2, 6, 4},         {30, 60, 2, 5, 2, 2, 6, 7},
        {34, 60, 2, 5, 2, 2, 6, 7},         {35, 60, 2, 5, 2, 2, 7, 7},
        {49, 60, 2, 5, 2, 2, 7, 7},         {50, 70, 2.5f, 4, 1.5f, 3, 8, 7},
        {60, 80, 2.5f, 4, 1.5f, 3, 8, 7},   {70, 90, 2.5f, 4, 1.5f, 3, 8, 7},
        {89, 100, 2.5f, 4, 1.5f, 3, 8, 7},  {90, 100, 2.5f, 4, 1.5f, 3, 8, 7},
        {120, 130, 2.5f, 4, 1.5f, 3, 8, 7}, {150, 160, 3, 3, 1, 4, 8, 7},
        {250, 260, 3.5f, 2, 1, 5, 8, 7},    {350, 360, 4, 1, 1, 5, 8, 7},
        {449, 459, 4, 1, 1, 5, 8, 7},       {450, 460, 4.5f, 1, 1, 5, 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningCount(c.level), c.kills);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningSpeed_(c.level), c.speed);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningFireRate_(c.level), c.fireRate);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningResponTime_(c.level), c.responTime);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningResponCnt_(c.level), c.responCnt);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningBombCnt_(c.level), c.bombs);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningEnemyK_(c.level), c.enemyK);
    }
}

TEST_F(TraningRules, GrowthRatesChangeAtTheirBands) {
    // Grow(1000, r): the rate shows as the growth of 1000.
    const struct {
        // The two results are for attack (a) and the first item (b), whose rates part at some
        // bands: at level 70 attack grows by 4 percent and the item by 5. With 1000 as the base,
        // one percent shows as 10 and a tenth of a percent as 1, so 1009 means 0.9 percent.
        int level;
        double a, b;
    } cases[] = {{9, 1120, 1100},   {10, 1100, 1100},  {19, 1100, 1100},  {20, 1090, 1090},
                 {30, 1080, 1080},  {40, 1070, 1070},  {50, 1060, 1060},  {60, 1050, 1050},
                 {70, 1040, 1050},  {80, 1040, 1040},  {100, 1030, 1030}, {150, 1030, 1020},
                 {200, 1020, 1010}, {300, 1010, 1009}, {400, 1009, 1008}, {500, 1009, 1007},
                 {600, 1009, 1006}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningAttack(c.level, 1000), c.a);
        EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningItem01Cnt(c.level, 1000), c.b);
    }
    // A value too small to grow by its rate still rises by 1.
    EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningAttack(400, 5), 6);
    // The Diamonds: none below level 20, 20 at it, growing from there.
    EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningItem03Cnt(19, 50), 0);
    // A previous count of 0 could not grow to anything useful, so level 20 sets the starting
    // amount itself.
    EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningItem03Cnt(20, 0), 20);
    // 20 x 1.09 = 21.8, which rounds to 22.
    EXPECT_EQ(ObjectMgr::GetEnemyInfoTraningItem03Cnt(21, 20), 22);
}

TEST_F(TraningRules, TheWindowMovesWithTheLevelReachedAndIsSaved) {
    ClearUpTo(2);  // levels 0 and 1 cleared: the fresh window stays
    EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 3, 4}));
    // No file yet: the window is written when it moves, not at each level cleared.
    EXPECT_FALSE(std::filesystem::exists(dir + std::string(SaveFiles::kEnemyInfoTraningFile)));
    ClearUpTo(3);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 2, 3, 4, 5}));
    const auto& w = ClsData::Enemy_Info_Traning;
    // Row 0 takes level 1 as it was, with its kills for level 1 and the old row 0's fire rate.
    EXPECT_EQ(w[0].HP_, 12);
    EXPECT_EQ(w[0].Attack_, 3);
    EXPECT_EQ(w[0].Count_, 20);
    // Level 2 grows from it by 12 percent: 13.44, 3.36 -> 4 (at least one more), 4.48 -> 5.
    EXPECT_EQ(w[1].HP_, 13);
    EXPECT_EQ(w[1].Attack_, 4);
    EXPECT_EQ(w[1].Getmoney_, 5);
    // The items grow by 10 percent: 330 x 1.1 = 363, and 22 x 1.1 = 24.2, which rounds to 24.
    EXPECT_EQ(w[1].item01_cnt, 363);
    EXPECT_EQ(w[1].item02_cnt, 24);
    EXPECT_EQ(w[1].Count_, 30);
    // Row 4 now holds level 5, the first level whose EnemyK_ is 2.
    EXPECT_EQ(w[4].EnemyK_, 2);
    ClearUpTo(4);
    EXPECT_EQ(Levels(), (std::vector<int>{2, 3, 4, 5, 6}));
    // The window read back is the one in play.
    const auto kept = ClsData::Enemy_Info_Traning;
    // Puts the fresh window back first, so the levels 2 to 6 compared below can have come from
    // nowhere but the file.
    ObjectMgr::InitEnemyInfoTraning();
    SaveFiles::FileEnemyInfoTraningLoad();
    EXPECT_EQ(ClsData::Enemy_Info_Traning, kept);
}

TEST_F(TraningRules, LevelTwentyPaysDiamondsAndLevelNinetyAsksForItsNumberPlusTen) {
    ClearUpTo(20);
    const auto& w = ClsData::Enemy_Info_Traning;
    EXPECT_EQ(Levels(), (std::vector<int>{18, 19, 20, 21, 22}));
    // Row 1 is level 19, the last level without Diamonds, and row 2 is level 20.
    EXPECT_EQ(w[1].item03_cnt, 0);
    EXPECT_EQ(w[2].item03_cnt, 20);
    EXPECT_GT(w[3].item03_cnt, 20);
    // The reference w still names the live list, so after these hundred further levels it shows
    // the window 118 to 122.
    ClearUpTo(120);
    EXPECT_EQ(w[2].Level_, 120);
    EXPECT_EQ(w[2].Count_, 130);
    // Rounding must not leave two neighbouring levels with the same hull.
    for (int i = 1; i < 5; ++i) EXPECT_GT(w[i].HP_, w[i - 1].HP_);
}

TEST_F(TraningRules, ADamagedWindowStartsFreshOrIsMadeAgain) {
    // All zero, read from a damaged file, with level 1 reached: fresh again, back to level 0.
    for (auto& e : ClsData::Enemy_Info_Traning) e = {};
    // Level 1 would not move a sound window, so the fresh start comes from the zeroed rows and not
    // from the level reached.
    ClsData::TraningInfo.TraningIdx_ = 1;
    om->SetEnemyInfoTraning();
    EXPECT_EQ(Levels(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ClsData::TraningInfo.TraningIdx_, 0);
    // A window with a gap where level t - 2 should be is made again as the levels up to t make
    // it, and the repair is said in the error log.
    const int gapped[5] = {0, 1, 5, 6, 7};
    // Just the level numbers are changed; the other columns keep their values. For level 6 the
    // window has to start at 6 - 2 = 4, which is not among 0, 1, 5, 6 and 7.
    for (int i = 0; i < 5; ++i) ClsData::Enemy_Info_Traning[i].Level_ = gapped[i];
    ClsData::TraningInfo.TraningIdx_ = 6;
    om->SetEnemyInfoTraning();
    EXPECT_EQ(Levels(), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_TRUE(Logged("ObjectMgr::SetEnemyInfoTraning=no level 4"));
    // The window is now built the ordinary way, by clearing levels 1 to 6 in turn, and kept as the
    // pattern. The repaired window must equal it in all columns, not just in its level numbers.
    ObjectMgr::InitEnemyInfoTraning();
    ClsData::TraningInfo.TraningIdx_ = 0;
    ClearUpTo(6);
    const auto grown = ClsData::Enemy_Info_Traning;
    for (int i = 0; i < 5; ++i) ClsData::Enemy_Info_Traning[i].Level_ = gapped[i];
    ClsData::TraningInfo.TraningIdx_ = 6;
    om->SetEnemyInfoTraning();
    EXPECT_EQ(ClsData::Enemy_Info_Traning, grown);
}

TEST_F(TraningRules, ExperiencePerKillFollowsTheLevel) {
    // The cases take the first and last level of each band. From 150 on the experience stays at 9,
    // as 5000 shows.
    const std::pair<int, int> cases[] = {{0, 2},   {9, 2},   {10, 3},  {19, 3},  {20, 4}, {39, 4},
                                         {40, 5},  {59, 5},  {60, 6},  {79, 6},  {80, 7}, {99, 7},
                                         {100, 8}, {149, 8}, {150, 9}, {5000, 9}};
    for (auto [level, exp] : cases) {
        // GetExpTraning takes no argument and reads the live level, so it is set anew for each
        // case.
        ClsData::TraningInfo.TraningIdx_ = level;
        EXPECT_EQ(ObjectMgr::GetExpTraning(), exp) << level;
    }
}

TEST_F(TraningRules, TheClearedPopupPaysExactlyTheLevelJustCleared) {
    auto& pop = scene.CreateObject("PanPopupNextWave");
    // Hidden beforehand, so that finding it active later shows that the call opened it.
    pop.SetActive(false);
    om->popups.PanPopupNextWave = &pop;
    om->popups.PanPopupNextWaveTitle = &scene.CreateObject("Title").AddComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) {
        om->popups.PanPopupNextWaveImg[i] =
            &scene.CreateObject("Img" + std::to_string(i)).AddComponent<engine::Image>();
        om->popups.PanPopupNextWaveTxt[i] =
            &scene.CreateObject("Txt" + std::to_string(i)).AddComponent<engine::Text>();
    }
    // Mode 2 is training; the rewards then come from the training window.
    ClsData::G_GameMode = 2;
    // TraningIdx_ is already the next level to play when the pop-up opens. Level 1 of the fresh
    // window pays 330, 22 and 0, which go to Money, Res1 and Dia.
    ClsData::TraningInfo.TraningIdx_ = 2;  // level 1 just cleared
    auto& p = ClsData::PlayerInfo;
    p.Money = p.Res1 = p.Dia = 0;
    const double score = ClsData::ShipCurrInfo.GetScore_;
    om->SetPanPopupNextWave(1);
    EXPECT_TRUE(pop.activeSelf());
    EXPECT_EQ(om->popups.PanPopupNextWaveTitle->text, "WAVE COMPLETED");
    EXPECT_EQ(p.Money, 330);
    EXPECT_EQ(p.Res1, 22);
    EXPECT_EQ(p.Dia, 0);
    EXPECT_EQ(om->popups.PanPopupNextWaveTxt[0]->text, "330");
    EXPECT_EQ(ClsData::ShipCurrInfo.GetScore_, score);  // no experience in training
    // Closing goes through the same method with 0 and must not pay a second time, so the money
    // stays at 330.
    om->SetPanPopupNextWave(0);
    EXPECT_FALSE(pop.activeSelf());
    EXPECT_EQ(p.Money, 330);
}

}  // namespace
}  // namespace starsail
