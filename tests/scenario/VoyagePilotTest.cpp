// The real game flown headless: the pilot's steering takes the first road to its target star,
// the back key walks the screens, and leaving the app writes the saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "GameHarness.h"
#include "app/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

using testing::GameHarness;

bool Saved(std::string_view file) { return std::filesystem::exists(SaveFiles::PathOf(file)); }

// Steers with the pilot until `done` or `seconds` of frames have passed, restarting after a
// loss as the pilot does; false on time out.
template <class F>
bool FlyUntil(GameHarness& g, app::Autopilot& pilot, double seconds, F done, int* losses = nullptr) {
    engine::InputFrame input;
    for (int i = 0; i < static_cast<int>(seconds / GameHarness::kStep); ++i) {
        input.axis = pilot.SteerAxis();
        g.scene().Step(GameHarness::kStep, input);
        if (done()) return true;
        if (!ClsData::G_IsPlay && g.Active("PanPopUpBtnRestart")) {
            if (losses) ++*losses;
            g.Click("PanPopUpBtnRestart");
        }
    }
    return false;
}

TEST(VoyagePilot, FirstRoadFlownToArrivalWithItsMissionDone) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    ASSERT_TRUE(ClsData::G_IsPlay);
    const double money = ClsData::PlayerInfo.Money;
    const double totalKills = ClsData::G_TotalKillCount;
    app::Autopilot pilot(g.scene(), std::cout);
    // Kills first: the mission is done before the star is reached.
    int losses = 0;
    ASSERT_TRUE(FlyUntil(
        g, pilot, 900, [] { return ClsData::Enemy_Info_Sail.GetCount_ >= ClsData::Enemy_Info_Sail.Count_; },
        &losses))
        << "mission " << ClsData::Enemy_Info_Sail.GetCount_ << "/" << ClsData::Enemy_Info_Sail.Count_
         << " playing " << ClsData::G_IsPlay << " hull " << ClsData::PlayerInfo.HPrest_ << " at "
         << ClsData::RoadCurr.CPosX << "," << ClsData::RoadCurr.CPosY;
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 0);
    EXPECT_EQ(ClsData::RoadCurr.ReCount, losses);
    EXPECT_GT(ClsData::G_TotalKillCount, totalKills);
    EXPECT_GT(ClsData::PlayerInfo.Money, money);
    ASSERT_TRUE(FlyUntil(g, pilot, 900, [] { return ClsData::RoadCurr.RIdx == 1; }));

    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_TRUE(g.Active("PanPopupNextWave"));
    EXPECT_EQ(ClsData::RoadCurr.RoadFlag, 0);
    EXPECT_EQ(ClsData::Enemy_Info_Sail.GetCount_, 0);
    EXPECT_TRUE(Saved(SaveFiles::kEnemyInfoSailFile));
    EXPECT_TRUE(Saved(SaveFiles::kShipDataFile));
    // The enemies of the road are gone with it.
    g.Run(1);
    ASSERT_TRUE(g.Click("BtnPopupNextWave"));
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    EXPECT_TRUE(g.Active("PanPopupSailStart"));
}

TEST(VoyagePilot, BackKeyWalksTheMenuToTheQuitConfirmation) {
    GameHarness g;
    g.ToMenu();
    engine::InputFrame back;
    back.back = true;
    auto press = [&] {
        g.scene().Step(GameHarness::kStep, back);
        g.Run(0.25);
    };
    press();
    EXPECT_EQ(ClsData::G_LevelMode, 90);
    EXPECT_FALSE(g.Active("PanPopupGameEnd"));
    press();
    EXPECT_EQ(ClsData::G_LevelMode, 80);
    press();
    EXPECT_TRUE(g.Active("PanPopupGameEnd"));
    ASSERT_TRUE(g.Click("BtnGameEndNo"));
    press();
    EXPECT_TRUE(g.Active("PanPopupGameEnd"));

    // A sub-screen goes back to the menu; play ignores the key.
    ObjectMgr::instance->GoToMenuClick();
    ASSERT_TRUE(g.Click("BtnMap"));
    press();
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_TRUE(g.Active("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    press();
    EXPECT_EQ(ClsData::G_LevelMode, 700);
    EXPECT_TRUE(ClsData::G_IsPlay);
}

TEST(VoyagePilot, GoingToTheBackgroundAndQuittingWriteTheSaves) {
    const auto dir = (std::filesystem::temp_directory_path() / ("starsail-quit-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    ClsData::RoadInfoS road;
    {
        GameHarness g("English", dir);
        g.ToMenu();
        ASSERT_TRUE(g.Click("BtnPlayStart"));
        ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
        g.Run(2);
        ClsData::G_TotalKillCount += 1;  // the kill count file is written only when it grew
        for (auto f : {SaveFiles::kPlayerInfoFile, SaveFiles::kKillCountFile, SaveFiles::kRoadInfoFile,
                       SaveFiles::kADInfoFile})
            std::filesystem::remove(SaveFiles::PathOf(f));
        g.scene().SendApplicationPause(true);
        for (auto f : {SaveFiles::kPlayerInfoFile, SaveFiles::kKillCountFile, SaveFiles::kRoadInfoFile,
                       SaveFiles::kShipDataFile, SaveFiles::kEnemyInfoSailFile, SaveFiles::kADInfoFile})
            EXPECT_TRUE(Saved(f)) << f;
        g.scene().SendApplicationPause(false);
        g.Run(1);
        std::filesystem::remove(SaveFiles::PathOf(SaveFiles::kRoadInfoFile));
        g.scene().SendApplicationQuit();
        EXPECT_TRUE(Saved(SaveFiles::kRoadInfoFile));
        road = ClsData::RoadCurr;
    }
    // A later launch in the same folder resumes the road where it was.
    {
        GameHarness again("English", dir);
        again.ToMenu();
        EXPECT_EQ(ClsData::RoadCurr.RIdx, road.RIdx);
        EXPECT_EQ(ClsData::RoadCurr.RoadFlag, 1);
        EXPECT_EQ(ClsData::RoadCurr.CPosY, road.CPosY);
        EXPECT_GE(ClsData::G_TotalKillCount, 1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace starsail

namespace starsail {
namespace {

void CollectButtons(engine::GameObject& obj, std::vector<engine::GameObject*>& out) {
    if (obj.GetComponent<engine::Button>()) out.push_back(&obj);
    for (auto* child : obj.children()) CollectButtons(*child, out);
}

// Any button on screen, in any order, twice or during a pop-up, while the game runs on: the
// frame loop keeps going and the flow stays in a known state.
TEST(VoyagePilot, RandomPressesNeverBreakTheGame) {
    GameHarness g;
    g.ToMenu();
    std::vector<engine::GameObject*> buttons;
    CollectButtons(g.Object("Canvas"), buttons);
    ASSERT_GT(buttons.size(), 20u);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    int pressed = 0;
    for (int step = 0; step < 3000; ++step) {
        // Quitting would end the run; everything else on screen is fair.
        std::vector<engine::GameObject*> shown;
        for (auto* b : buttons)
            if (b->activeInHierarchy() && b->name != "BtnGameEndYes") shown.push_back(b);
        if (shown.empty()) {
            // Nothing to press: the back key is what a player has left.
            engine::InputFrame back;
            back.back = true;
            g.scene().Step(GameHarness::kStep, back);
            g.Run(0.25);
            continue;
        }
        {
            auto* b = shown[next() % shown.size()];
            b->GetComponent<engine::Button>()->onClick.Invoke();
            // A quick second tap lands only if the button is still there.
            if (next() % 2 && b->activeInHierarchy()) b->GetComponent<engine::Button>()->onClick.Invoke();
            ++pressed;
        }
        g.scene().Step(GameHarness::kStep, {});
        if (step % 100 == 0) g.Run(1);
    }
    EXPECT_GT(pressed, 1000);
    const int mode = ClsData::G_LevelMode;
    const int known[] = {80, 90, 100, 200, 210, 300, 400, 500, 600, 700, 810};
    EXPECT_NE(std::find(std::begin(known), std::end(known), mode), std::end(known)) << mode;
    // The time scale is one the flow sets.
    const float scale = g.scene().time().timeScale;
    EXPECT_TRUE(scale == 0 || scale == 0.5f || scale == 1 || scale == 1.5f) << scale;
    // And the game still plays: back to the menu, a sail starts.
    ObjectMgr::instance->GoToMenuClick();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    if (g.Active("PanPopupSailStart")) {
        ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    }
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::G_LevelMode, 700);
}

}  // namespace
}  // namespace starsail
