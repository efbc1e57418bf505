/*
 * Exercises the scenery round the ship: a grid of nine tiles that re-centres on whichever tile the
 * ship enters, the three planets each tile carries, the minimap zoom, and the drifting meteors.
 * The grid tests call SetBG9Init to lay the tiles out round the ship, then enter a tile either
 * directly through SetBG9 or by moving the ship and stepping the scene, and compare positions with
 * offsets worked out here. Planet tests need InitBGPlanet first, since the unit list holds no
 * planets before it. A re-roll is recognised by a planet's changed place within its tile.
 */
#include <array>
#include <cmath>

#include <stdexcept>
#include "SceneryFixture.h"
#include "enemies/ClsPlanetMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSource.h"
#include "player/ClsBGMeteor.h"

namespace starsail::test {
namespace {

// Distance between neighbouring tile centres, across and up.
constexpr float kPx = 27, kPy = 38.5f;

// Row and column of tile k in the starting layout.
int RowOf(int k) {
    // Tiles count from 1, left to right and then downwards, so tile 6 is row 1, column 2. Row 0 is
    // the top one, which is why the position sums below subtract rows from y.
    return (k - 1) / 3;
}
int ColOf(int k) {
    return (k - 1) % 3;
}
int Wrap(int d) {
    // Brings a row or column difference of -2 to 2 into -1 to 1, as the tile two away is the one
    // that moves to the other side. Entering tile 1, tile 3 has a column difference of 2, which
    // becomes -1: it ends up on the left.
    return d > 1 ? d - 3 : (d < -1 ? d + 3 : d);
}

void ExpectAt(const engine::Vector3& got, float x, float y, const std::string& what) {
    EXPECT_NEAR(got.x, x, 1e-3f) << what;
    EXPECT_NEAR(got.y, y, 1e-3f) << what;
}

// Takes local positions, so a tile that moves with its planets changes nothing here and only a new
// place on the tile shows. Entries 0 to 2 belong to tile 1, 3 to 5 to tile 2, and so on; none may
// be null.
std::array<engine::Vector3, 27> PlanetPlaces(const Backdrop& b) {
    std::array<engine::Vector3, 27> out{};
    for (int i = 0; i < 27; ++i)
        out[static_cast<size_t>(i)] =
            b.ClsBGUnitScript[static_cast<size_t>(i)]->transform().localPosition;
    return out;
}

TEST_F(SceneryTest, TheGridIsLaidOutRoundTheShip) {
    // Away from the origin, so a layout that ignored the ship would fail: tile 1 belongs at (73,
    // -1.5) and tile 9 at (127, -78.5).
    Ship().transform().SetPosition({100, -40, 0});
    backdrop->SetBG9Init();
    for (int k = 1; k <= 9; ++k)
        ExpectAt(TilePos(k), 100 + (ColOf(k) - 1) * kPx, -40 + (1 - RowOf(k)) * kPy,
                 "BG" + std::to_string(k));
}

TEST_F(SceneryTest, PlayStartLaysTheGridOutThroughTheShip) {
    // Puts the middle tile far off, so that it can only be back under the ship if PlayStart laid
    // the grid out itself.
    backdrop->Tile(5)->transform().SetPosition({-900, -900, 0});
    player->PlayStart();
    const engine::Vector3 at = Ship().transform().position();
    ExpectAt(TilePos(5), at.x, at.y, "BG5");
    ExpectAt(TilePos(9), at.x + kPx, at.y - kPy, "BG9");
}

// Entering each tile from the starting layout: it stays, the others wrap round it.
TEST_F(SceneryTest, EnteringEachTileReCentresTheGridOnIt) {
    for (int n = 1; n <= 9; ++n) {
        backdrop->SetBG9Init();
        // Read before the call, because the entered tile is the fixed point the other eight are
        // measured from.
        const engine::Vector3 at = TilePos(n);
        backdrop->SetBG9(n);
        EXPECT_EQ(backdrop->centreTile(), n);
        for (int m = 1; m <= 9; ++m) {
            const int dc = Wrap(ColOf(m) - ColOf(n)), dr = Wrap(RowOf(m) - RowOf(n));
            ExpectAt(TilePos(m), at.x + dc * kPx, at.y - dr * kPy,
                     "entering BG" + std::to_string(n) + ", BG" + std::to_string(m));
        }
    }
}

TEST_F(SceneryTest, EnteringTheTopLeftTileMatchesTheWorkedExample) {
    backdrop->SetBG9Init();
    const engine::Vector3 p = TilePos(1);
    backdrop->SetBG1SET();
    // Offsets written out by hand, without Wrap, as a check on the rule the loop above relies on.
    // Tile 9 starts two columns right and two rows down of tile 1 and ends one left and one up.
    const struct {
        int tile;
        float dx, dy;
    } rows[] = {{9, -kPx, kPy}, {7, 0, kPy},     {8, kPx, kPy}, {3, -kPx, 0},
                {2, kPx, 0},    {6, -kPx, -kPy}, {4, 0, -kPy},  {5, kPx, -kPy}};
    for (auto r : rows)
        ExpectAt(TilePos(r.tile), p.x + r.dx, p.y + r.dy, "BG" + std::to_string(r.tile));
}

TEST_F(SceneryTest, OtherTileNumbersChangeNothing) {
    backdrop->SetBG9Init();
    const engine::Vector3 before = TilePos(1);
    backdrop->SetBG9(0);
    backdrop->SetBG9(10);
    backdrop->SetBG9(-3);
    ExpectAt(TilePos(1), before.x, before.y, "BG1");
    EXPECT_EQ(backdrop->centreTile(), 5);
}

TEST_F(SceneryTest, PlanetsAreMadeOnceThreeToATile) {
    backdrop->InitBGPlanet();
    for (int i = 0; i < 27; ++i) {
        auto* unit = backdrop->ClsBGUnitScript[static_cast<size_t>(i)];
        ASSERT_NE(unit, nullptr) << i;
        EXPECT_EQ(unit->gameObject().parent(), backdrop->Tile(i / 3 + 1)) << i;
        EXPECT_TRUE(unit->gameObject().activeInHierarchy());
        const auto& tf = unit->transform();
        // Offsets are in the tile's own space, so the bound holds wherever the tile stands and
        // whatever its scale.
        EXPECT_LE(std::fabs(tf.localPosition.x), 0.55f);
        EXPECT_LE(std::fabs(tf.localPosition.y), 0.55f);
        const float sx = tf.localScale.x;
        EXPECT_TRUE(sx == 0.05f || sx == 0.035f || sx == 0.04f || sx == 0.065f) << sx;
    }
    const auto first = backdrop->ClsBGUnitScript;
    backdrop->InitBGPlanet();  // the game start: a second call makes nothing new
    EXPECT_EQ(backdrop->ClsBGUnitScript, first);
}

TEST_F(SceneryTest, WithoutAPlanetTemplateTheGridStaysBareAndSaysSo) {
    const engine::Template none{"Nothing", {}};
    backdrop->mBGUnitPlanet = &none;
    backdrop->InitBGPlanet();
    EXPECT_EQ(backdrop->ClsBGUnitScript[0], nullptr);
    EXPECT_TRUE(Logged("Backdrop::InitBGPlanet="));
    backdrop->SetBG9(6);  // nothing to re-roll, nothing breaks
    EXPECT_EQ(backdrop->centreTile(), 6);
}

TEST_F(SceneryTest, APlanetPictureOfAnySizeIsFittedToTheSameWidth) {
    backdrop->InitBGPlanet();
    auto* unit = backdrop->ClsBGUnitScript[4];
    auto big = engine::Sprite::Create(300, 200, 50);  // 6 x 4 units
    // The pictures come from the route stars' manager.
    auto& planets = scene->CreateObject("ClsPlanetMgr").AddComponent<ClsPlanetMgr>();
    // With a single picture in the list, the pick cannot vary.
    planets.PlanetSpr = {big};
    unit->SetClsBGUnit();
    EXPECT_EQ(unit->PlanetIcon->sprite, big);
    // The picture is 6 units wide, so a scale of 2/6 brings it to a width of 2.
    EXPECT_NEAR(unit->PlanetIcon->transform().localScale.x, 2.f / 6.f, 1e-5f);
}

// Throws in place of giving a picture, to reach the path where a roll fails part way.
struct FailingPictures final : engine::SpriteSource {
    std::shared_ptr<engine::Sprite> PickSprite() override {
        throw std::runtime_error("no pictures");
    }
};

// A failing picture source leaves each planet as it was and says so, whether the planet is rolled
// alone or by the grid moving on.
TEST_F(SceneryTest, AFailingPictureSourceLeavesThePlanetsAsTheyWereAndSaysSo) {
    backdrop->InitBGPlanet();
    FailingPictures failing;
    // Swapped in after InitBGPlanet, so every planet already has a picture and a place that a
    // failed roll could spoil.
    for (auto* unit : backdrop->ClsBGUnitScript) unit->pictures = &failing;
    auto* unit = backdrop->ClsBGUnitScript[4];
    const auto sprite = unit->PlanetIcon->sprite;
    const auto place = unit->transform().localPosition;
    unit->SetClsBGUnit();
    EXPECT_EQ(unit->transform().localPosition, place);
    EXPECT_EQ(unit->PlanetIcon->sprite, sprite);
    EXPECT_TRUE(Logged("ClsBGUnit::SetClsBGUnit=no pictures"));
    const auto before = PlanetPlaces(*backdrop);
    backdrop->SetBG9Init();
    // Tile 6 would re-roll entries 0 to 7. The failure must not stop the grid itself from moving
    // on, so the centre changes while all 27 places stay.
    backdrop->SetBG9(6);
    EXPECT_EQ(backdrop->centreTile(), 6);
    EXPECT_EQ(PlanetPlaces(*backdrop), before);
}

TEST_F(SceneryTest, EachEnteredTileReRollsItsPlanets) {
    backdrop->InitBGPlanet();
    for (int n = 1; n <= 9; ++n) {
        backdrop->SetBG9Init();
        const auto before = PlanetPlaces(*backdrop);
        backdrop->SetBG9(n);
        const auto after = PlanetPlaces(*backdrop);
        // Both ends are inclusive, and every entry outside them must keep its place, so the loop
        // looks at all 27 and not just at the range.
        const auto [first, last] = Backdrop::RerollRange(n);
        for (int i = 0; i < 27; ++i) {
            const bool rolled = !(before[static_cast<size_t>(i)] == after[static_cast<size_t>(i)]);
            EXPECT_EQ(rolled, i >= first && i <= last) << "tile " << n << " entry " << i;
        }
    }
    // Entries 18 to 25 are the planets of tiles 7 and 8 and the first two of tile 9.
    EXPECT_EQ(Backdrop::RerollRange(1), (std::array<int, 2>{18, 25}));
    EXPECT_EQ(Backdrop::RerollRange(2), (std::array<int, 2>{9, 16}));
    EXPECT_EQ(Backdrop::RerollRange(6), (std::array<int, 2>{0, 7}));
    // A first entry above the last makes the range empty: entering the middle tile re-rolls
    // nothing.
    EXPECT_GT(Backdrop::RerollRange(5)[0], Backdrop::RerollRange(5)[1]);
}

TEST_F(SceneryTest, CrossingIntoTheRightTileAndBackRestoresTheLayout) {
    backdrop->InitBGPlanet();
    backdrop->SetBG9Init();
    // Ten places, so that a tile's number is its index; place 0 is unused.
    std::array<engine::Vector3, 10> layout{};
    for (int k = 1; k <= 9; ++k) layout[static_cast<size_t>(k)] = TilePos(k);
    const auto planets = PlanetPlaces(*backdrop);
    backdrop->SetBG9(6);
    const auto afterSix = PlanetPlaces(*backdrop);
    backdrop->SetBG9(5);
    for (int k = 1; k <= 9; ++k)
        ExpectAt(TilePos(k), layout[static_cast<size_t>(k)].x, layout[static_cast<size_t>(k)].y,
                 "BG" + std::to_string(k));
    EXPECT_EQ(PlanetPlaces(*backdrop), afterSix);  // entering the centre again re-rolls nothing
    // Shows that entering tile 6 did re-roll; without it, the comparison above would also hold if
    // nothing ever changed.
    EXPECT_FALSE(afterSix[0] == planets[0]);
}

// The ship flying on: the grid keeps a tile under it, whichever way it goes and turns.
TEST_F(SceneryTest, TheGridFollowsAFlyingShip) {
    Ship().transform().SetPosition({0, 0, 0});
    backdrop->SetBG9Init();
    Step();
    const engine::Vector2 legs[] = {{1, 0}, {-1, 0}, {-1, 0}, {0, 1}, {1, 1}, {-1, -1}};
    for (auto dir : legs) {
        // Each leg is 120 moves of 0.6, or 72 units along an axis, which is more than two tile
        // widths and nearly two tile heights. The later diagonal legs cross both kinds of edge.
        for (int i = 0; i < 120; ++i) {
            Ship().transform().Translate({dir.x * 0.6f, dir.y * 0.6f, 0});
            Step();
            const engine::Vector3 ship = Ship().transform().position();
            const engine::Vector3 c = TilePos(backdrop->centreTile());
            // The ship may pass the edge by one move of 0.6 before the grid reacts, so the bound
            // is half a tile plus 0.7: 14.2 across and 19.95 up.
            ASSERT_LE(std::fabs(ship.x - c.x), kPx / 2 + 0.7f) << i;
            ASSERT_LE(std::fabs(ship.y - c.y), kPy / 2 + 0.7f) << i;
        }
    }
}

TEST_F(SceneryTest, TheShipTouchingANeighbourTileReCentresOnIt) {
    Ship().transform().SetPosition({0, 0, 0});
    backdrop->SetBG9Init();
    Step();
    // At x = 14 the ship is just past the edge at 13.5. Tile 4 then goes from -27 to 54, one tile
    // beyond the new centre at 27.
    Ship().transform().SetPosition({kPx / 2 + 0.5f, 0, 0});
    Step(kStep, 2);
    EXPECT_EQ(backdrop->centreTile(), 6);
    ExpectAt(TilePos(4), 2 * kPx, 0, "BG4 moved ahead");
}

// Flown rather than called: the ship's contact with the next tile and the grid's own check on
// where the ship is must agree, so that a crossing re-rolls the planets ahead once, and flying
// back into the middle tile restores the layout and re-rolls nothing.
TEST_F(SceneryTest, FlyingIntoTheRightTileAndBackReRollsTheLeadingPlanetsOnce) {
    backdrop->InitBGPlanet();
    Ship().transform().SetPosition({0, 0, 0});
    backdrop->SetBG9Init();
    Step();
    std::array<engine::Vector3, 10> layout{};
    for (int k = 1; k <= 9; ++k) layout[static_cast<size_t>(k)] = TilePos(k);
    auto last = PlanetPlaces(*backdrop);
    int rolls = 0, otherRolls = 0;
    // Goes in 80 small moves, about 0.22 units each on the way to 17.5, and compares the places
    // after every one. Since last is renewed each time, a second roll of the same crossing would
    // be counted too.
    auto fly = [&](float from, float to) {
        const int n = 80;
        for (int i = 1; i <= n; ++i) {
            Ship().transform().SetPosition({from + (to - from) * i / n, 0, 0});
            Step();
            const auto now = PlanetPlaces(*backdrop);
            // Entry 0 stands for the range of tile 6, entries 0 to 7. The loop below watches all
            // the others, which neither crossing may touch.
            if (!(now[0] == last[0])) ++rolls;
            for (size_t e = 8; e < 27; ++e)
                if (!(now[e] == last[e])) ++otherRolls;
            last = now;
        }
    };
    fly(0, kPx / 2 + 4);
    EXPECT_EQ(backdrop->centreTile(), 6);
    EXPECT_EQ(rolls, 1);
    fly(kPx / 2 + 4, 0);
    EXPECT_EQ(backdrop->centreTile(), 5);
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(otherRolls, 0);
    for (int k = 1; k <= 9; ++k)
        ExpectAt(TilePos(k), layout[static_cast<size_t>(k)].x, layout[static_cast<size_t>(k)].y,
                 "BG" + std::to_string(k));
}

// What one camera size should give: the label, the arrow's radius on the player, the ship marker's
// scale (the same on both axes) and the arrow's separate x and y scales.
struct ZoomRow {
    float size;
    const char* label;
    float arrowR, ship, arrowX, arrowY;
};

TEST_F(SceneryTest, TheZoomTableFitsMarkersArrowAndLabel) {
    // The marker sizes do not grow evenly: the ship goes up by 30 a row, but is 160 at size 500,
    // 280 at 900 and 320 at 1000. A formula in place of the table would miss those rows.
    const ZoomRow rows[] = {{100, "1", 150, 30, 40, 30},     {200, "2", 300, 60, 80, 60},
                            {300, "3", 450, 90, 120, 90},    {400, "4", 600, 120, 160, 120},
                            {500, "5", 750, 160, 200, 160},  {600, "6", 900, 180, 240, 180},
                            {700, "7", 1050, 210, 280, 210}, {800, "8", 1200, 240, 320, 240},
                            {900, "9", 1350, 280, 370, 280}, {1000, "10", 1500, 320, 420, 320}};
    auto* cam = backdrop->MiniMapCamera;
    ASSERT_NE(cam, nullptr);
    cam->orthographicSize = 1000;
    // Zooming in from the widest view walks the table down, one row a press.
    for (int i = 9; i >= 0; --i) {
        const ZoomRow& r = rows[i];
        if (i < 9)
            backdrop->MiniMapPlusClick();
        else
            backdrop->MinaMapsetScale();
        EXPECT_EQ(cam->orthographicSize, r.size);
        EXPECT_EQ(stepLabel->text, r.label);
        EXPECT_EQ(player->ShowArrowR, r.arrowR);
        EXPECT_EQ(player->MiniMapShip_->transform().localScale,
                  (engine::Vector3{r.ship, r.ship, 1}));
        EXPECT_EQ(player->MiniMapArrow_->transform().localScale,
                  (engine::Vector3{r.arrowX, r.arrowY, 1}));
    }
    backdrop->MiniMapPlusClick();  // the closest view stays
    EXPECT_EQ(cam->orthographicSize, 100);
    // The label still reads "1" here. That it reads "10" after the press shows that a press at the
    // limit leaves the size alone but still fits the display to it.
    cam->orthographicSize = 1000;
    backdrop->MiniMapMinusClick();  // the widest too
    EXPECT_EQ(cam->orthographicSize, 1000);
    EXPECT_EQ(stepLabel->text, "10");
}

TEST_F(SceneryTest, AZoomOffTheTableKeepsTheLabelAndUsesTheDefaultRow) {
    auto* cam = backdrop->MiniMapCamera;
    backdrop->MinaMapsetScale();
    EXPECT_EQ(stepLabel->text, "1");  // the first size
    cam->orthographicSize = 250;
    // From 250 a press gives 150, which has no row: the label stays at "1", while the markers take
    // the default values, the same as those for size 200.
    backdrop->MiniMapPlusClick();
    EXPECT_EQ(cam->orthographicSize, 150);
    EXPECT_EQ(stepLabel->text, "1");
    EXPECT_EQ(player->ShowArrowR, 300);
    EXPECT_EQ(player->MiniMapShip_->transform().localScale, (engine::Vector3{60, 60, 1}));
    backdrop->MiniMapMinusClick();
    backdrop->MiniMapMinusClick();
    EXPECT_EQ(cam->orthographicSize, 350);
    EXPECT_EQ(player->MiniMapArrow_->transform().localScale, (engine::Vector3{80, 60, 1}));
}

TEST_F(SceneryTest, TheMinimapCameraDrawsInItsViewAndTheMainCameraSkipsTheMarkers) {
    auto* cam = backdrop->MiniMapCamera;
    EXPECT_FALSE(cam->targetsScreen());
    auto* main = Ship().FindChild("Main Camera")->GetComponent<engine::Camera>();
    // A camera draws a layer when that layer's bit is set in its mask. The markers are scaled for
    // the minimap and must not appear in the main view, and the minimap leaves out the tiles in
    // turn.
    EXPECT_EQ(main->cullingMask & (1u << content::SceneryContent::kMiniMapLayer), 0u);
    EXPECT_NE(cam->cullingMask & (1u << content::SceneryContent::kMiniMapLayer), 0u);
    EXPECT_EQ(cam->cullingMask & (1u << content::SceneryContent::kTileLayer), 0u);
}

// A meteor taken from the pool: its kind sets size and speed; it drifts along its heading and
// leaves beyond 20 units from the ship on either axis.
TEST_F(SceneryTest, MeteorsDriftAndLeaveFarFromTheShip) {
    const float scales[] = {0.5f, 0.7f, 1.0f, 0.8f, 0.65f}, speeds[] = {2.5f, 3, 5, 2, 4};
    for (int k = 1; k <= 5; ++k) {
        float s = 0, v = 0;
        ClsBGMeteor::KindValues(k, s, v);
        EXPECT_EQ(s, scales[k - 1]);
        EXPECT_EQ(v, speeds[k - 1]);
    }
    Ship().transform().SetPosition({0, 0, 0});
    const auto& tmpl = content::SceneryContent::Templates().meteor;
    struct Case {
        // The first case is about 28 units from the ship and still stays, so the limit of 20 holds
        // for each axis by itself and not for the distance.
        engine::Vector3 at;
        bool stays;
    } cases[] = {{{19.9f, 19.9f, 0}, true},
                 {{20.1f, 0, 0}, false},
                 {{0, -20.1f, 0}, false},
                 {{-19.9f, 5, 0}, true}};
    for (auto c : cases) {
        auto& m = pool->GetPoolingObject(tmpl);
        m.transform().SetPosition(c.at);
        m.transform().localEulerZ = 0;
        m.SetActive(true);
        auto* met = m.GetComponent<ClsBGMeteor>();
        // The cases lie only 0.1 units from the limit, so drifting during the step could carry a
        // meteor across it.
        met->speed = 0;  // hold it where it is placed
        Step();
        EXPECT_EQ(m.activeSelf(), c.stays) << c.at.x << "," << c.at.y;
        m.SetActive(false);
    }
    auto& m = pool->GetPoolingObject(tmpl);
    m.transform().SetPosition({0, 0, 0});
    m.transform().localEulerZ = 90;  // heading left
    m.SetActive(true);
    // The test does not choose the kind, so the speed is read from the meteor. Two steps of 0.25
    // make half a second: a speed of 2.5 would end at x = -1.25.
    const float v = m.GetComponent<ClsBGMeteor>()->speed;
    Step(0.25f, 2);
    EXPECT_NEAR(m.transform().position().x, -v * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace starsail::test
