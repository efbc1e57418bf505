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
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail {
namespace {

using testing::GameHarness;

bool Saved(std::string_view file) {
    SaveFiles::FinishWrites();
    return std::filesystem::exists(SaveFiles::PathOf(file));
}

// Steers with the pilot until `done` or `seconds` of frames have passed, restarting after a
// loss as the pilot does; false on time out.
template <class F>
bool FlyUntil(GameHarness& g, app::Autopilot& pilot, double seconds, F done,
              int* losses = nullptr) {
    engine::InputFrame input;
    for (int i = 0; i < static_cast<int>(seconds / GameHarness::kStep); ++i) {
        input.axis = pilot.FrameAxis();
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
        g, pilot, 900,
        [] { return ClsData::Enemy_Info_Sail.GetCount_ >= ClsData::Enemy_Info_Sail.Count_; },
        &losses))
        << "mission " << ClsData::Enemy_Info_Sail.GetCount_ << "/"
        << ClsData::Enemy_Info_Sail.Count_ << " playing " << ClsData::G_IsPlay << " hull "
        << ClsData::PlayerInfo.HPrest_ << " at " << ClsData::RoadCurr.CPosX << ","
        << ClsData::RoadCurr.CPosY;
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
    const auto dir =
        (std::filesystem::temp_directory_path() / ("starsail-quit-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    ClsData::RoadInfoS road;
    {
        GameHarness g("English", dir);
        g.ToMenu();
        ASSERT_TRUE(g.Click("BtnPlayStart"));
        ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
        g.Run(2);
        ClsData::G_TotalKillCount += 1;  // the kill count file is written only when it grew
        SaveFiles::FinishWrites();
        for (auto f : {SaveFiles::kPlayerInfoFile, SaveFiles::kKillCountFile,
                       SaveFiles::kRoadInfoFile, SaveFiles::kADInfoFile})
            std::filesystem::remove(SaveFiles::PathOf(f));
        g.scene().SendApplicationPause(true);
        for (auto f :
             {SaveFiles::kPlayerInfoFile, SaveFiles::kKillCountFile, SaveFiles::kRoadInfoFile,
              SaveFiles::kShipDataFile, SaveFiles::kEnemyInfoSailFile, SaveFiles::kADInfoFile})
            EXPECT_TRUE(Saved(f)) << f;
        g.scene().SendApplicationPause(false);
        g.Run(1);
        SaveFiles::FinishWrites();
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

// A save that fails while the game runs is told to the player once: a short message on screen;
// later failures of the run add lines to the log but no second message.
TEST(VoyagePilot, AFailedSaveShowsAMessageOnceARun) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnPlayStart"));
    ASSERT_TRUE(g.Click("BtnPanPopupSailStart"));
    g.Run(2);
    SaveFiles::FinishWrites();
    std::filesystem::remove(SaveFiles::PathOf(SaveFiles::kPlayerInfoFile));
    std::filesystem::create_directories(SaveFiles::PathOf(SaveFiles::kPlayerInfoFile) +
                                        "/in-the-way");
    EXPECT_FALSE(g.Active("PanPopupMessage"));
    g.scene().SendApplicationPause(true);
    SaveFiles::FinishWrites();  // the writer thread is done with the save
    g.Run(0.1);
    ASSERT_TRUE(g.Active("PanPopupMessage"));
    EXPECT_EQ(g.Object("PanPopupMessageTxt").GetComponent<engine::Text>()->text,
              "Cannot save: progress may be lost.");
    EXPECT_EQ(SaveFiles::FailedSaves(), 1);
    g.scene().SendApplicationPause(false);
    g.Run(5);
    EXPECT_FALSE(g.Active("PanPopupMessage"));
    g.scene().SendApplicationPause(true);
    SaveFiles::FinishWrites();
    g.Run(0.1);
    EXPECT_EQ(SaveFiles::FailedSaves(), 2);
    EXPECT_FALSE(g.Active("PanPopupMessage"));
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
            if (next() % 2 && b->activeInHierarchy())
                b->GetComponent<engine::Button>()->onClick.Invoke();
            ++pressed;
        }
        g.scene().Step(GameHarness::kStep, {});
        if (step % 100 == 0) g.Run(1);
    }
    EXPECT_GT(pressed, 1000);
    const int mode = ClsData::G_LevelMode;
    const int known[] = {80, 90, 100, 200, 210, 300, 400, 500, 600, 650, 700, 810};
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

#include <sstream>

#include "app/GameHost.h"
#include "engine/backends/null/NullBackend.h"
#include "player/Player.h"
#include "progress/ClsShipMgr.h"

namespace starsail {
namespace {

using testing::GameHarness;

ClsShipMgr& Hangar() {
    return *ClsShipMgr::instance;
}

// The ship made level `level` the way experience makes it, one level at a time.
void RaiseShipTo(int level) {
    for (int l = ClsData::ShipCurrInfo.Level_ + 1; l <= level; ++l) ClsShipMgr::SetShipData(l);
    Player::instance->PlayerInfoSet(false);
}

double WalletOf(int kind) {
    const auto& p = ClsData::PlayerInfo;
    return kind == 1 ? p.Money : kind == 2 ? p.Res1 : kind == 3 ? p.Dia : 0;
}

bool Payable(int kind) {
    auto& h = Hangar();
    const int k1 = h.GetResource1Idx(kind), k2 = h.GetResource2Idx(kind);
    const double c1 = h.GetShipPartsCond1(kind), c2 = h.GetShipPartsCond2(kind);
    if (k1 >= 1 && k1 <= 3 && WalletOf(k1) < c1) return false;
    if (k2 >= 1 && k2 <= 3 && WalletOf(k2) < c2 + (k2 == k1 ? c1 : 0)) return false;
    return true;
}

// The new game's 10,000 go as the tables' model spends them: Laser 1 four times, then Attack
// and Armor once each (the cheapest first, Attack before Armor at the same price), 236 left.
TEST(VoyagePilot, AHangarVisitSpendsTheStartingMoneyCheapestFirst) {
    GameHarness g;
    g.ToMenu();
    app::Autopilot pilot(g.scene(), std::cout);
    ASSERT_DOUBLE_EQ(ClsData::PlayerInfo.Money, 10000);
    // Every reward slot resting: the visit has the starting wallet alone.
    for (auto& slot : ClsData::ADInfo) slot.timeRest_ = 1000;
    pilot.Upgrade();
    auto& h = Hangar();
    EXPECT_EQ(h.GetShipPartsLevel(0), 5);
    EXPECT_EQ(h.GetShipPartsLevel(ClsShipMgr::kPartAttack), 1);
    EXPECT_EQ(h.GetShipPartsLevel(ClsShipMgr::kPartArmor), 1);
    EXPECT_EQ(h.GetShipPartsLevel(ClsShipMgr::kPartShield), 0);
    EXPECT_EQ(h.GetShipPartsLevel(ClsShipMgr::kPartAttackSpeed), 0);
    EXPECT_NEAR(ClsData::PlayerInfo.Money, 236, 1);
    EXPECT_DOUBLE_EQ(ClsData::PlayerInfo.Res1, 100);
    // The visit ends where it began: the menu, ready to sail, and the purchases are on disk.
    EXPECT_EQ(ClsData::G_LevelMode, 100);
    EXPECT_TRUE(g.Active("BtnPlayStart"));
    EXPECT_FALSE(g.Active("PanShip"));
    EXPECT_TRUE(Saved(SaveFiles::kShipPartsFile));
    EXPECT_TRUE(Saved(SaveFiles::kWeaponFile));
}

// Turret 2 takes Laser 3 from ship level 5 and turret 3 the swirling pair from 15; below that
// the pilot does not knock on the closed turret (no refusal message).
TEST(VoyagePilot, WeaponsGoOnTheTurretsAtTheLevelsTheHangarAllows) {
    struct Case {
        int level, turret2, turret3;
    };
    for (const Case c : {Case{4, -1, -1}, Case{5, 1, -1}, Case{14, 1, -1}, Case{15, 1, 2}}) {
        SCOPED_TRACE(c.level);
        GameHarness g;
        g.ToMenu();
        RaiseShipTo(c.level);
        ClsData::PlayerInfo.Money = 0;
        app::Autopilot pilot(g.scene(), std::cout);
        pilot.Upgrade();
        EXPECT_EQ(Hangar().GetWeaponIdx(0), 0);
        EXPECT_EQ(Hangar().GetWeaponIdx(1), c.turret2);
        EXPECT_EQ(Hangar().GetWeaponIdx(2), c.turret3);
        EXPECT_FALSE(g.Active("PanPopupMessage"));
        EXPECT_FALSE(g.Active("PanWeaponList"));
        EXPECT_EQ(ClsData::G_LevelMode, 100);
    }
}

// A rich wallet: the pilot buys until the energy is used up, then Energy, and leaves only when
// nothing on offer can be paid.
TEST(VoyagePilot, AHangarVisitBuysEnergyWhenItIsUsedUpAndStopsWhenNothingIsPayable) {
    GameHarness g;
    g.ToMenu();
    RaiseShipTo(6);
    ClsData::PlayerInfo.Money = 2'000'000;
    ClsData::PlayerInfo.Res1 = 400;
    ClsData::PlayerInfo.Dia = 0;
    app::Autopilot pilot(g.scene(), std::cout);
    pilot.Upgrade();
    auto& h = Hangar();
    EXPECT_GT(h.GetShipPartsLevel(ClsShipMgr::kPartEnergy), 1);
    EXPECT_GT(h.GetShipPartsLevel(1), 1);  // Laser 3, mounted and levelled
    const bool energyLeft = ClsData::PlayerInfo.Energy - h.GetUseEnergy() >= 1;
    if (energyLeft) {
        for (int kind :
             {0, 1, ClsShipMgr::kPartAttack, ClsShipMgr::kPartArmor, ClsShipMgr::kPartShield})
            EXPECT_FALSE(Payable(kind)) << kind;
    } else {
        EXPECT_FALSE(Payable(ClsShipMgr::kPartEnergy));
    }
    // Only the parts of the policy were bought.
    for (int kind : {ClsShipMgr::kPartGain, ClsShipMgr::kPartRepair, ClsShipMgr::kPartFlightSpeed,
                     ClsShipMgr::kPartAttackSpeed})
        EXPECT_EQ(h.GetShipPartsLevel(kind), 0) << kind;
}

// A visit first collects every ready reward slot, the video ones through the advert card, and
// says so; the slots then rest.
TEST(VoyagePilot, AHangarVisitCollectsTheReadyRewardsFirst) {
    GameHarness g;
    g.ToMenu();
    std::ostringstream report;
    app::Autopilot pilot(g.scene(), report);
    pilot.Upgrade();
    for (int k = 0; k < 6; ++k) EXPECT_GT(ClsData::ADInfo[k].timeRest_, 0) << k;
    EXPECT_NE(report.str().find("rewards collected 6"), std::string::npos) << report.str();
    EXPECT_GT(Hangar().GetShipPartsLevel(0), 5);  // the rewards bought more than the new wallet
}

// The pilot on its own for a simulated hour from a fresh folder, pressing the buttons as a
// player does: at least five roads flown, the second turret armed, and after leaving the app a
// new launch in the same folder finds the road, the ship and the hangar as they were.
TEST(VoyagePilot, AnHourOfAutoplayFliesTheRoadsAndItsSavesLoadAgain) {
    const auto dir = (std::filesystem::temp_directory_path() /
                      ("starsail-autoplay-" + std::to_string(::getpid())))
                         .string();
    std::filesystem::remove_all(dir);
    std::ostringstream report;
    int road = -1, shipLevel = -1;
    double money = -1;
    std::vector<int> weaponLevels, partLevels, turrets;
    {
        GameHarness g("English", dir);
        engine::NullBackend backend({1080, 1920});
        app::GameHost host(g.scene(), backend, dir);
        app::Autopilot pilot(g.scene(), report);
        engine::InputFrame input;
        for (int i = 0; i < static_cast<int>(3600 / GameHarness::kStep); ++i) {
            input = {};
            pilot.Tick(input, host);
            g.scene().Step(GameHarness::kStep, input);
        }
        EXPECT_GE(pilot.roadsFlown(), 5) << report.str();
        EXPECT_EQ(Hangar().GetWeaponIdx(1), 1);
        EXPECT_GT(Hangar().GetShipPartsLevel(1), 0);
        g.scene().SendApplicationQuit();
        road = ClsData::RoadCurr.RIdx;
        shipLevel = ClsData::ShipCurrInfo.Level_;
        money = ClsData::PlayerInfo.Money;
        for (const auto& w : ClsShipMgr::LstWeaponData) weaponLevels.push_back(w.Level);
        for (const auto& p : ClsShipMgr::LstShipPartsData) {
            partLevels.push_back(p.Level);
            turrets.push_back(p.WeaponIdx);
        }
    }
    {
        GameHarness again("English", dir);
        again.ToMenu();
        EXPECT_EQ(ClsData::RoadCurr.RIdx, road);
        EXPECT_EQ(ClsData::ShipCurrInfo.Level_, shipLevel);
        EXPECT_DOUBLE_EQ(ClsData::PlayerInfo.Money, money);
        std::vector<int> w, p, t;
        for (const auto& x : ClsShipMgr::LstWeaponData) w.push_back(x.Level);
        for (const auto& x : ClsShipMgr::LstShipPartsData) {
            p.push_back(x.Level);
            t.push_back(x.WeaponIdx);
        }
        EXPECT_EQ(w, weaponLevels);
        EXPECT_EQ(p, partLevels);
        EXPECT_EQ(t, turrets);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace starsail
