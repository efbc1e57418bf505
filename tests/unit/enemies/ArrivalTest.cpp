/*
 * Checks what happens when the ship reaches a star: which marker reacts, which popup opens, and
 * how road, sector and completion move on. The fixture fills the static ClsData tables with a
 * small voyage and builds a scene in which ClsPlanetMgr makes the markers and ObjectMgr holds the
 * popups. A test calls OnRoad to choose the road and lay out its sector, then calls Arrived on a
 * marker and reads the result from ClsData, the popups and the log. Since that state is static, it
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <memory>
#include <string>

#include "enemies/ClsPlanet.h"
#include "enemies/ClsPlanetMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail::test {

// A tiny voyage of two sectors: stars 0-2 in sector 1 (2 ends it), 3-4 in sector 2 (4 ends
// the voyage), and the roads 0-1, 1-2, 2-3, 3-4.
class ArrivalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        // Set before the scene is built, so its lines are caught from the start. The sink holds a
        // pointer to this fixture and must be taken out again in TearDown.
        previousSink_ = engine::Debug::SetSink(
            [this](std::string_view text, bool) { logLines.emplace_back(text); });
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("starsail-arrival-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Saves made during an arrival go to the temporary folder, and TheCompletion test reads
        // one back from there.
        ClsData::G_RootPAthpersistentDataPath = dir_.string();
        ClsData::city_a.assign(5, {});
        // Star 2 carries 99 and star 4 carries 999: these kinds mark the end of a sector and the
        // end of the voyage.
        const int kinds[5] = {0, 1, 99, 1, 999};
        for (int i = 0; i < 5; ++i) {
            auto& c = ClsData::city_a[i];
            c.city_nm = "Star" + std::to_string(i);
            c.x = 10 * i;
            c.y = -5 * i;
            c.Sactor = i < 3 ? 1 : 2;
            c.PlanetKind = kinds[i];
            // 77 is far past the three pictures loaded below, to exercise the fallback picture.
            c.PlanetIdx = i == 3 ? 77 : i;
        }
        ClsData::road_a.assign(4, {});
        for (int i = 0; i < 4; ++i) {
            // Road i runs from star i to star i + 1, so a road's index is also that of its start
            // star.
            ClsData::road_a[i].city_1 = i;
            ClsData::road_a[i].city_2 = i + 1;
        }
        ClsData::Enemy_Info_Sail_Default.assign(4, {});
        ClsData::G_SactorMax = 2;
        ClsData::G_GameMode = 1;
        ClsData::G_IsPlay = true;

        scene = std::make_unique<engine::Scene>();
        auto& om = scene->CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        message = &scene->CreateObject("PanPopupMessage");
        result = &scene->CreateObject("PanPopupNextWave");
        complete = &scene->CreateObject("PanPopupGameComplete");
        // All closed at the start, so a popup found open later was opened by an arrival.
        for (auto* p : {message, result, complete}) p->SetActive(false);
        om.popups.PanPopupMessage = message;
        om.popups.PanPopupNextWave = result;
        om.popups.PanPopupGameComplete = complete;
        auto& mgrObj = scene->CreateObject("ClsPlanetMgr");
        mgr = &mgrObj.AddComponent<ClsPlanetMgr>();
        for (int i = 0; i < 3; ++i) mgr->PlanetSpr.push_back(engine::Sprite::Create(4, 4));
        // Builds one marker: the icon on the object itself and a child "Dot" for the mini map. The
        // manager keeps only the template's address, so the template is a member of the fixture
        // and not a local.
        markerTemplate = {"Marker", [](engine::GameObject& r) {
                              auto& icon = r.AddComponent<engine::SpriteRenderer>();
                              auto& dotObj = r.scene().CreateObject("Dot", &r);
                              auto& p = r.AddComponent<ClsPlanet>();
                              p.PlanetIcon = &icon;
                              p.PlanetMiniMap = &dotObj.AddComponent<engine::SpriteRenderer>();
                          }};
        mgr->m_Planet = &markerTemplate;
        mgr->ScrollViewCont = &scene->CreateObject("GOPlanet");
        // Must come last: it builds the markers from the template, the parent and the pictures set
        // above.
        mgr->CreatePlanet();
    }

    void TearDown() override {
        // The scene goes first, while the log sink and the static tables its objects may use are
        // still in place.
        scene.reset();
        engine::Debug::SetSink(previousSink_);
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        std::filesystem::remove_all(dir_);
    }

    // The marker that shows star idx once the sector is laid out.
    ClsPlanet* Marker(int idx) {
        // There are more markers than stars in a sector, so a matching index counts only on an
        // active marker. Gives null when the star is not shown, hence OnRoad has to be called
        // first.
        for (auto* p : mgr->LstPlanetScript)
            if (p->CityIdx == idx && p->gameObject().activeSelf()) return p;
        return nullptr;
    }
    // Places the ship on a road and lays out the sector of its start star. Play is switched on
    // again at the end because an earlier arrival may have stopped it.
    void OnRoad(int rIdx, bool missionDone) {
        ClsData::RoadCurr.RIdx = rIdx;
        ClsData::Enemy_Info_Sail.Count_ = 25;
        // 24 of 25 is one short, the closest a mission can come without being done.
        ClsData::Enemy_Info_Sail.GetCount_ = missionDone ? 25 : 24;
        ClsData::G_SactorCurr = ClsData::city_a[ClsData::road_a[rIdx].city_1].Sactor;
        mgr->SetPlanet(ClsData::G_SactorCurr);
        ClsData::G_IsPlay = true;
    }

    std::unique_ptr<engine::Scene> scene;
    ClsPlanetMgr* mgr = nullptr;
    engine::GameObject *message = nullptr, *result = nullptr, *complete = nullptr;
    engine::Template markerTemplate;

    std::vector<std::string> logLines;
    // Counts the lines that begin with the prefix; rfind from position 0 looks nowhere else. A
    // prefix without its bracket matches any argument, one with "(6)" that argument alone.
    int Traced(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : logLines) n += l.rfind(prefix, 0) == 0;
        return n;
    }

  private:
    std::filesystem::path dir_;
    engine::Debug::Sink previousSink_;
};

TEST_F(ArrivalTest, ASectorShowsItsStarsWithTheirRolesPlacesAndPictures) {
    EXPECT_EQ(mgr->LstPlanetScript.size(), 12u);
    OnRoad(3, false);
    int shown = 0;
    for (auto* p : mgr->LstPlanetScript) shown += p->gameObject().activeSelf();
    // Sector 2 has just the stars 3 and 4; the other ten markers stay hidden.
    EXPECT_EQ(shown, 2);
    struct Case {
        int idx, role;
    } cases[] = {{3, ClsPlanet::kStart}, {4, ClsPlanet::kDestination}};
    for (const auto& c : cases) {
        auto* m = Marker(c.idx);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->PlanetKind2, c.role);
        EXPECT_EQ(m->PlanetKind, ClsData::city_a[c.idx].PlanetKind);
        EXPECT_EQ(m->transform().localPosition, engine::Vector3(10.f * c.idx, -5.f * c.idx, 0));
    }
    // Star 3's picture index is past the list: picture 1.
    EXPECT_EQ(Marker(3)->PlanetIcon->sprite, mgr->PlanetSpr[1]);
    // Index 4 is past the three pictures as well, so this comes to picture 1.
    EXPECT_EQ(Marker(4)->PlanetIcon->sprite, mgr->PlanetSpr[4 < 3 ? 4 : 1]);
    struct RoleCase {
        // On a road from 5 to 6, star 2 lies before the start and is behind, while 9 lies past the
        // destination and is neither.
        int idx, c1, c2, role;
    } roles[] = {
        {5, 5, 6, ClsPlanet::kStart},
        {6, 5, 6, ClsPlanet::kDestination},
        {2, 5, 6, ClsPlanet::kBehind},
        {9, 5, 6, ClsPlanet::kOther},
    };
    for (const auto& r : roles) EXPECT_EQ(ClsPlanet::RoleOf(r.idx, r.c1, r.c2), r.role);
}

TEST_F(ArrivalTest, OnlyTheDestinationWithTheMissionDoneEndsTheRoad) {
    OnRoad(0, false);
    Marker(0)->Arrived();  // the start star
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_FALSE(message->activeSelf());
    Marker(1)->Arrived();  // mission not done: a message only
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 0);
    // The mission is finished in place, without OnRoad, so the same marker is reached again on the
    // same road.
    ClsData::Enemy_Info_Sail.GetCount_ = 25;
    Marker(1)->Arrived();
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 1);
    EXPECT_TRUE(result->activeSelf());
    // Star 1 does not end its sector, so only the road moves on.
    EXPECT_EQ(ClsData::G_SactorCurr, 1);
}

TEST_F(ArrivalTest, TheLastStarOfASectorOpensTheNextSector) {
    OnRoad(1, true);
    Marker(2)->Arrived();
    // Star 2 ends sector 1. Road 2 starts from that same star, yet the sector is already 2.
    EXPECT_EQ(ClsData::G_SactorCurr, 2);
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 2);
    EXPECT_FALSE(ClsData::G_IsPlay);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(ClsData::PlaySetting.IsGameCompleted);
}

TEST_F(ArrivalTest, TheFinalStarCompletesTheVoyageAndCountsEachCompletion) {
    OnRoad(3, true);
    Marker(4)->Arrived();
    EXPECT_TRUE(ClsData::PlaySetting.IsGameCompleted);
    EXPECT_EQ(ClsData::G_IsGameCompletedCount, 1);
    // There is no sector after the last, so the number stays at 2.
    EXPECT_EQ(ClsData::G_SactorCurr, ClsData::G_SactorMax);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(ClsData::G_IsPlay);
    // Flown again after the completion: each arrival with the mission done counts once more.
    complete->SetActive(false);
    // One short again: once the voyage is completed, such an arrival neither counts nor opens the
    // message that road 0 shows in the same case.
    OnRoad(3, false);
    Marker(4)->Arrived();
    EXPECT_EQ(ClsData::G_IsGameCompletedCount, 1);
    EXPECT_FALSE(message->activeSelf());
    ClsData::Enemy_Info_Sail.GetCount_ = 25;
    Marker(4)->Arrived();
    EXPECT_EQ(ClsData::G_IsGameCompletedCount, 2);
    EXPECT_TRUE(complete->activeSelf());
}

TEST_F(ArrivalTest, ASectorEndBeyondTheLastSectorCompletesTheGameOnce) {
    // Star 2 would open sector 2, but the last one is now 1. The game is completed instead and the
    // sector stays at 1.
    ClsData::G_SactorMax = 1;
    OnRoad(1, true);
    Marker(2)->Arrived();
    EXPECT_EQ(ClsData::G_SactorCurr, 1);
    EXPECT_TRUE(ClsData::PlaySetting.IsGameCompleted);
    EXPECT_TRUE(complete->activeSelf());
    // The completion is stored: a later start reads it back.
    ClsData::PlaySetting.IsGameCompleted = false;
    // The flag was cleared just above, so it can be true again only if the file says so.
    ASSERT_TRUE(SaveFiles::FilePlaySettingLoad());
    EXPECT_TRUE(ClsData::PlaySetting.IsGameCompleted);
}

TEST_F(ArrivalTest, TheSailBossSwitchTurnsAnArrivalIntoABossFight) {
    ClsData::G_IsBossPlay = true;
    ClsData::Enemy_Info_Sail.Level_ = 6;
    OnRoad(0, true);
    Marker(1)->Arrived();
    EXPECT_EQ(ClsData::G_GameMode, 11);
    EXPECT_EQ(Traced("ObjectMgr::PlanetArrivedBossStart"), 1);
    // The road does not move on yet, though the mission is done: the boss comes first.
    EXPECT_EQ(ClsData::RoadCurr.RIdx, 0);
    // The fight starts after a delay: not yet at 80 frames (1.33 s), but by 100 frames (1.67 s),
    // once and with the level 6 set above.
    for (int i = 0; i < 80; ++i) scene->Step(1.0f / 60, {});
    EXPECT_EQ(Traced("ObjectMgr::PlayBossSailSet"), 0);
    for (int i = 0; i < 20; ++i) scene->Step(1.0f / 60, {});
    EXPECT_EQ(Traced("ObjectMgr::PlayBossSailSet(6)"), 1);
}

}  // namespace starsail::test
