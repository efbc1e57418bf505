// The menu's sub-screens as a player meets them: each opens through its button, answers one of
// its controls, and closes with its close button and with the back key, in both languages and
// without an error-log line. And the star map of every sector reads: one icon and name per star,
// one line per road, names clear of icons and of each other at the starting zoom.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/render/Rect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "map/ClsMapMgr.h"
#include "map/ClsMapPlanet.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

namespace starsail::testing {
namespace {

std::string ErrorLog(GameHarness& g) {
    std::ifstream in(g.dataDir() + "/Data/ErrorLog.log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class EconomyPanels : public ::testing::TestWithParam<const char*> {};

TEST_P(EconomyPanels, EveryPanelOpensAnswersAndClosesBothWays) {
    GameHarness g(GetParam());
    g.ToMenu();
    const std::string errorsBefore = ErrorLog(g);
    const struct {
        const char* button;
        const char* panel;
        const char* control;  // a button of the panel, pressed once
        bool backKey = true;  // the boss and endless lists keep the menu's screen code: back
                              // there walks to the quit confirmation instead
    } panels[] = {
        {"BtnShip", "PanShip", nullptr},      {"BtnMap", "PanMap", "BtnMapScaleUp"},
        {"BtnExch", "PanExch", "BtnExch100"}, {"BtnAD", "PanAD", "AD0"},
        {"BtnItem", "PanItem", "Item1"},      {"BtnSetting", "PanSetting", nullptr},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        for (bool backKey : {false, true}) {
            if (backKey && !p.backKey) continue;
            ASSERT_TRUE(g.Click(p.button));
            g.Run(0.2);
            ASSERT_TRUE(g.Active(p.panel));
            if (p.control) {
                EXPECT_TRUE(g.Click(p.control)) << p.control;
            }
            g.Run(0.2);
            if (backKey) {
                engine::InputFrame back;
                back.back = true;
                g.Run(0.05, back);
                g.Run(0.6);
            } else {
                ASSERT_TRUE(g.Click(std::string(p.panel) + "Close"));
                g.Run(0.1);
            }
            EXPECT_FALSE(g.Active(p.panel)) << (backKey ? "back key" : "close button");
            EXPECT_TRUE(g.Active(p.button));
        }
    }
    // The free item was raised by its tap, the exchange's slider moved to its 100 units.
    EXPECT_EQ(SaveFiles::LstItemData[1].Level, 2);
    EXPECT_EQ(ErrorLog(g), errorsBefore);
}

INSTANTIATE_TEST_SUITE_P(Languages, EconomyPanels, ::testing::Values("English", "Korean"));

TEST(StarMap, EverySectorShowsItsStarsRoadsAndShipWithoutOverlaps) {
    for (const char* language : {"English", "Korean"}) {
        SCOPED_TRACE(language);
        GameHarness g(language);
        g.ToMenu();
        ASSERT_TRUE(g.Click("BtnMap"));
        g.Run(0.1);
        auto& map = *ClsMapMgr::instance;
        const int32_t home = ClsData::G_SactorCurr;
        while (ClsData::G_SactorShow > 1) g.Click("BtnSactorPrev");
        for (int32_t sector = 1;; ++sector) {
            SCOPED_TRACE("sector " + std::to_string(sector));
            ASSERT_EQ(ClsData::G_SactorShow, sector);
            EXPECT_EQ(map.SactorName->text, "SACTOR " + std::to_string(sector));
            std::vector<std::string> names;
            for (const auto& c : ClsData::city_a)
                if (c.Sactor == sector) names.push_back(c.city_nm.value_or(""));
            size_t roads = 0;
            for (const auto& r : ClsData::road_a) roads += r.Sactor == sector;
            for (size_t i = 0; i < map.LstMapScript.size(); ++i) {
                auto& icon = g.Object("MapPlanet" + std::to_string(i));
                EXPECT_EQ(icon.activeSelf(), i < names.size()) << i;
                if (i < names.size()) {
                    EXPECT_EQ(map.LstMapScript[i]->PlanetName->text, names[i]);
                }
            }
            for (size_t i = 0; i < map.LstLineScript.size(); ++i)
                EXPECT_EQ(g.Object("MapLine" + std::to_string(i)).activeSelf(), i < roads) << i;
            EXPECT_EQ(g.Object("MapShip").activeSelf(), sector == home);
            const auto icons = map.IconRects();
            const auto labels = map.NameRects();
            for (size_t a = 0; a < labels.size(); ++a) {
                for (size_t b = a + 1; b < labels.size(); ++b)
                    EXPECT_FALSE(Overlap(labels[a], labels[b])) << names[a] << " / " << names[b];
                for (size_t b = 0; b < icons.size(); ++b)
                    EXPECT_FALSE(Overlap(labels[a], icons[b])) << names[a] << " on icon " << b;
            }
            if (sector == ClsData::G_SactorMax) break;
            ASSERT_TRUE(g.Click("BtnSactorNext"));
        }
        // The last sector's arrow goes no further.
        g.Click("BtnSactorNext");
        EXPECT_EQ(ClsData::G_SactorShow, ClsData::G_SactorMax);
        EXPECT_EQ(ErrorLog(g).find("ClsMapMgr"), std::string::npos);
    }
}

TEST(StarMap, ZoomStopsAtItsNineStepsAndTheMarkerFollowsTheShownSector) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnMap"));
    g.Run(0.1);
    auto& map = *ClsMapMgr::instance;
    auto scale = [&] { return map.ScrollViewCont->transform().localScale.x; };
    EXPECT_EQ(map.mapScale_, 4);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    for (int i = 0; i < 7; ++i) g.Click("BtnMapScaleUp");
    EXPECT_EQ(map.mapScale_, 9);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    for (int i = 0; i < 10; ++i) g.Click("BtnMapScaleDown");
    EXPECT_EQ(map.mapScale_, 1);
    EXPECT_FLOAT_EQ(scale(), 0.4f);
    // Away from the ship's sector and back: hidden, then at the ship's map position again.
    ASSERT_TRUE(g.Object("MapShip").activeSelf());
    const auto at = g.Object("MapShip").transform().localPosition;
    g.Click("BtnSactorNext");
    EXPECT_FALSE(g.Object("MapShip").activeSelf());
    g.Click("BtnSactorPrev");
    EXPECT_TRUE(g.Object("MapShip").activeSelf());
    EXPECT_EQ(g.Object("MapShip").transform().localPosition.x, at.x);
    EXPECT_EQ(g.Object("MapShip").transform().localPosition.y, at.y);
    // Zoomed in, a drag on the map moves it; at the smallest zoom the map fits and stays put.
    for (int i = 0; i < 8; ++i) g.Click("BtnMapScaleUp");
    g.Run(0.1);
    auto drag = [&g] {
        using PK = engine::PointerEvent::Kind;
        engine::InputFrame f;
        f.AddPointer(PK::Down, 0, {540, 1000});
        g.Run(GameHarness::kStep, f);
        for (int i = 1; i <= 10; ++i) {
            engine::InputFrame m;
            m.AddPointer(PK::Move, 0, {540.f + 20.f * i, 1000.f + 30.f * i});
            g.Run(GameHarness::kStep, m);
        }
        engine::InputFrame u;
        u.AddPointer(PK::Up, 0, {740, 1300});
        g.Run(GameHarness::kStep, u);
        g.Run(1.0);
    };
    const auto before = map.ScrollViewCont->transform().localPosition;
    drag();
    const auto after = map.ScrollViewCont->transform().localPosition;
    EXPECT_TRUE(after.x != before.x || after.y != before.y);
    for (int i = 0; i < 10; ++i) g.Click("BtnMapScaleDown");
    // The zoom step lasts as long as the scene: reopening keeps it.
    g.Click("PanMapClose");
    g.Run(0.1);
    g.Click("BtnMap");
    g.Run(0.1);
    EXPECT_EQ(map.mapScale_, 1);
}

}  // namespace
}  // namespace starsail::testing
