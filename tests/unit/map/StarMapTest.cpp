// The star map on small tables of its own: a sector's stars and roads given to the panel's icons
// and lines in table order, a road ending in another sector's star, sectors without roads or
// without stars, and a sector larger than the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/ClsMapLine.h"
#include "map/ClsMapMgr.h"
#include "map/ClsMapPlanet.h"
#include "state/ClsData.h"

namespace starsail::testing {
namespace {

// Checks what ClsMapMgr::SetPlanet makes of the static ClsData tables: which icons and lines it
// switches on, where a line runs, and where the ship's marker sits. SetUp fills the tables,
// collects the debug output in lines, and builds a scene by hand with three icons and two lines,
// so that the sectors leave the panel partly filled, exactly filled or overfilled. Each test then
// calls SetPlanet and reads the components back through mgr, which points into scene. The tables
// and the debug sink outlive a test, so TearDown resets the one and puts back the other.
class StarMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClsData::ResetAll();
        sink_ = engine::Debug::SetSink([this](std::string_view t, bool) { lines.emplace_back(t); });
        auto star = [](const char* name, int x, int y, int sector) {
            ClsData::city_i c;
            c.city_nm = std::string(name);
            c.x = x;
            c.y = y;
            c.Sactor = sector;
            c.PlanetKind = sector * 10;
            return c;
        };
        // Sector 1: three stars and two roads; 2: two stars, no road; 3: no star, one road back
        // into sector 1; 4: more stars than the panel has icons.
        ClsData::city_a = {star("A", 0, 0, 1),     star("B", 300, 0, 1),  star("C", 300, 400, 1),
                           star("D", -200, 50, 2), star("E", 100, 90, 2), star("F", 0, 0, 4),
                           star("G", 1, 1, 4),     star("H", 2, 2, 4),    star("I", 3, 3, 4)};
        // The ends are indexes into the whole of city_a, not into the stars of one sector. That is
        // how road(2, 4, 3) can belong to sector 3 and still join C of sector 1 to E of sector 2.
        auto road = [](int from, int to, int sector) {
            ClsData::road_i r;
            r.city_1 = from;
            r.city_2 = to;
            r.Sactor = sector;
            return r;
        };
        ClsData::road_a = {road(0, 1, 1), road(1, 2, 1), road(2, 4, 3)};
        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        auto& content = scene->CreateObject("MapContent");
        content.AddComponent<engine::RectTransform>();
        marker = engine::Template{
            "MapShip", [](engine::GameObject& o) { o.AddComponent<engine::RectTransform>(); }};
        mgr = &scene->CreateObject("ClsMapMgr").AddComponent<ClsMapMgr>();
        mgr->ScrollViewCont = &content;
        mgr->m_MapShip = &marker;
        mgr->SactorName = &scene->CreateObject("Title").AddComponent<engine::Text>();
        // The icon count is what the tables are built against: three stars in sector 1 fill it
        // exactly, two in sector 2 leave one icon over, and four in sector 4 are one too many.
        for (int i = 0; i < 3; ++i) {
            auto& o = scene->CreateObject("MapPlanet" + std::to_string(i), &content);
            o.AddComponent<engine::RectTransform>();
            auto& p = o.AddComponent<ClsMapPlanet>();
            auto& label = scene->CreateObject("Name", &o);
            label.AddComponent<engine::RectTransform>();
            p.PlanetName = &label.AddComponent<engine::Text>();
            mgr->LstMapScript.push_back(&p);
        }
        for (int i = 0; i < 2; ++i) {
            auto& o = scene->CreateObject("MapLine" + std::to_string(i), &content);
            auto& line = o.AddComponent<ClsMapLine>();
            line.rect = &o.AddComponent<engine::RectTransform>();
            mgr->LstLineScript.push_back(&line);
        }
        scene->EndBuild();
    }
    void TearDown() override {
        // The scene goes first, while the tables and the sink its components may use are still in
        // place. The sink has to be swapped back before the fixture dies, because its lambda holds
        // this.
        scene.reset();
        engine::Debug::SetSink(std::move(sink_));
        ClsData::ResetAll();
    }

    std::vector<bool> Shown(bool icons) const {
        std::vector<bool> out;
        if (icons)
            for (auto* p : mgr->LstMapScript) out.push_back(p->gameObject().activeSelf());
        else
            for (auto* l : mgr->LstLineScript) out.push_back(l->gameObject().activeSelf());
        return out;
    }
    // Matches the start of a line only, so a test can name the reporting method without fixing the
    // rest of the message.
    bool Logged(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<engine::Scene> scene;
    // A member rather than a local of SetUp, because mgr keeps its address for as long as the
    // tests run.
    engine::Template marker;
    ClsMapMgr* mgr = nullptr;
    std::vector<std::string> lines;

  private:
    std::function<void(std::string_view, bool)> sink_;
};

TEST_F(StarMapTest, EachSectorShowsItsOwnStarsAndRoads) {
    const struct {
        int sector;
        std::vector<bool> icons, roads;
        std::vector<std::string> names;
    } cases[] = {
        {1, {true, true, true}, {true, true}, {"A", "B", "C"}},
        {2, {true, true, false}, {false, false}, {"D", "E"}},
        {3, {false, false, false}, {true, false}, {}},
    };
    // The sectors run one after another on the same panel, so each call must also switch off what
    // the last one left on: going from sector 1 to 2 hides the third icon and both lines, and
    // sector 3 hides the icons again.
    for (const auto& c : cases) {
        SCOPED_TRACE("sector " + std::to_string(c.sector));
        mgr->SetPlanet(c.sector);
        EXPECT_EQ(ClsData::G_SactorShow, c.sector);
        EXPECT_EQ(mgr->SactorName->text, "SACTOR " + std::to_string(c.sector));
        EXPECT_EQ(Shown(true), c.icons);
        EXPECT_EQ(Shown(false), c.roads);
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(mgr->LstMapScript[i]->PlanetName->text, c.names[i]);
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(StarMapTest, ALineRunsFromItsFirstStarToItsSecondEvenInAnotherSector) {
    mgr->SetPlanet(1);
    auto& second = *mgr->LstLineScript[1];  // B (300, 0) to C (300, 400)
    EXPECT_EQ(second.transform().localPosition.x, 300);
    EXPECT_EQ(second.transform().localPosition.y, 0);
    // From B to C the step is (0, 400), which gives an angle of 90 degrees and a length of 400.
    // Both come out of float arithmetic, hence the tolerance.
    EXPECT_NEAR(second.transform().localEulerZ, 90, 1e-3);
    EXPECT_NEAR(second.rect->sizeDelta.x, 400, 1e-3);
    EXPECT_EQ(second.rect->sizeDelta.y, 5);
    mgr->SetPlanet(3);  // C to E, whose icon belongs to sector 2
    auto& back = *mgr->LstLineScript[0];
    EXPECT_EQ(back.pointA.x, 300);
    EXPECT_EQ(back.pointB.x, 100);
    EXPECT_EQ(back.pointB.y, 90);
}

TEST_F(StarMapTest, ASectorLargerThanThePanelIsLoggedAndFilledAsFarAsItGoes) {
    mgr->SetPlanet(4);
    EXPECT_EQ(Shown(true), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(Logged("ClsMapMgr::SetPlanet="));
}

TEST_F(StarMapTest, TheMarkerShowsOnlyOnTheShipsSectorAtItsPosition) {
    ClsData::G_SactorCurr = 1;
    ClsData::RoadCurr.RIdx = 0;
    ClsData::RoadCurr.RoadFlag = 1;
    ClsData::RoadCurr.CPosX = 120;
    // Road 0 runs from A to B along y = 0, so a marker at y = 7 shows that the stored position is
    // used as it stands and not worked out from the road.
    ClsData::RoadCurr.CPosY = 7;
    mgr->SetPlanet(1);
    ASSERT_NE(mgr->m_MapShip_, nullptr);
    EXPECT_TRUE(mgr->m_MapShip_->activeSelf());
    EXPECT_EQ(mgr->m_MapShip_->transform().localPosition.x, 120);
    EXPECT_EQ(mgr->m_MapShip_->transform().localPosition.y, 7);
    mgr->SetPlanet(2);
    EXPECT_FALSE(mgr->m_MapShip_->activeSelf());
}

}  // namespace
}  // namespace starsail::testing
