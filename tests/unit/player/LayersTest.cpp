#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "player/BGParallax.h"
#include "player/HorDirectMoving.h"
#include "player/HorRepeatingBackground.h"
#include "player/MoveCloud.h"
#include "player/Planets_Parent.h"

namespace starsail::test {
namespace {

class LayersTest : public ::testing::Test {
  protected:
    static void ExpectCorner(const BGParallax& p, engine::Vector3 mid) {
        const engine::Vector3 tl = p.tiles[0]->transform().position(),
                              br = p.tiles[8]->transform().position();
        EXPECT_NEAR(tl.x, mid.x - 16, 1e-3f);
        EXPECT_NEAR(tl.y, mid.y + 16, 1e-3f);
        EXPECT_NEAR(br.x, mid.x + 16, 1e-3f);
        EXPECT_NEAR(br.y, mid.y - 16, 1e-3f);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(dt, {});
    }
    engine::Scene scene;
};

// Each direction moves the layer its way and jumps it back to the far side past its limit,
// zeroing the other coordinate.
TEST_F(LayersTest, CloudsScrollAndWrapByTheirArrow) {
    const struct {
        int arrow;
        engine::Vector3 start, moved, wrapped;
    } rows[] = {
        {0, {3, 34, 0}, {3, 34.5f, 0}, {0, -35, 0}},
        {1, {3, -34, 0}, {3, -34.5f, 0}, {0, 35, 0}},
        {2, {24, 5, 0}, {24.5f, 5, 0}, {-25, 0, 0}},
        {3, {-24, 5, 0}, {-24.5f, 5, 0}, {25, 0, 0}},
    };
    for (auto r : rows) {
        auto& obj = scene.CreateObject("Cloud");
        auto& cloud = obj.AddComponent<MoveCloud>();
        cloud.speed = 2;
        cloud.Arrow = r.arrow;
        obj.transform().localPosition = r.start;
        Step(0.25f);
        EXPECT_NEAR(obj.transform().localPosition.x, r.moved.x, 1e-4f) << r.arrow;
        EXPECT_NEAR(obj.transform().localPosition.y, r.moved.y, 1e-4f) << r.arrow;
        Step(0.3f);
        EXPECT_EQ(obj.transform().localPosition, r.wrapped) << r.arrow;
        scene.Destroy(&obj);
        Step(0);
    }
}

TEST_F(LayersTest, AStripMovesLeftAndRepeatsTwoWidthsOn) {
    auto& obj = scene.CreateObject("Strip");
    obj.AddComponent<HorDirectMoving>().speed = 4;
    obj.AddComponent<HorRepeatingBackground>().horizontalSize = 10;
    obj.transform().localPosition = {-9, 0, 0};
    Step(0.25f);  // moved to -10: not yet past it
    EXPECT_NEAR(obj.transform().localPosition.x, -10, 1e-4f);
    Step(0.25f);  // -11 past -10: two widths right on the next frame
    Step(0.0f);
    EXPECT_NEAR(obj.transform().localPosition.x, 9, 1e-4f);
}

TEST_F(LayersTest, AGroupDriftsAlongItsHeadingAndGoesWhenEmpty) {
    auto& group = scene.CreateObject("Planets");
    group.AddComponent<Planets_Parent>().speed = 2;
    group.transform().localEulerZ = -90;  // heading right
    auto& child = scene.CreateObject("Planet", &group);
    const auto ref = group.ref();
    Step(0.25f, 2);
    EXPECT_NEAR(group.transform().position().x, 1, 1e-4f);
    scene.Destroy(&child);
    Step(0.1f, 2);
    EXPECT_EQ(ref.Get(), nullptr);
}

// The far layer stays round the ship but slides across the screen at its share of the speed.
TEST_F(LayersTest, FarStarsKeepRoundTheShipAndPassSlower) {
    auto& ship = scene.CreateObject("Ship");
    auto& far = scene.CreateObject("Far");
    auto& p = far.AddComponent<BGParallax>();
    p.follow = &ship;
    p.factor = 0.25f;
    p.tileWidth = p.tileHeight = 16;
    for (auto*& t : p.tiles) t = &scene.CreateObject("FarTile", &far);
    float lastScreen = 0;
    for (int i = 0; i <= 200; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        ship.transform().SetPosition({x, -2 * x, 0});
        Step(0.1f);
        const engine::Vector3 mid = p.tiles[4]->transform().position();
        ASSERT_LE(std::fabs(mid.x - x), 8.001f) << i;
        ASSERT_LE(std::fabs(mid.y + 2 * x), 8.001f) << i;
        const float screen = mid.x - x;  // where the middle tile shows, from the ship
        if (i > 0) {
            const float d = screen - lastScreen;
            // A quarter of the ship's step, or a whole-tile jump that no one sees.
            ASSERT_TRUE(std::fabs(d + 0.125f) < 1e-3f ||
                        std::fabs(std::fabs(d + 0.125f) - 16) < 1e-3f)
                << i << " " << d;
        }
        lastScreen = screen;
        ExpectCorner(p, mid);
    }
}

}  // namespace
}  // namespace starsail::test
