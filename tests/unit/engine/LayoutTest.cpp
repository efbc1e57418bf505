/*
 * Checks where the canvas and the objects on it land in the window. Expected rectangles are in
 * window pixels with y growing downwards, while positions and sizes are given in canvas units with
 * y growing upwards. The reference canvas is 1440 × 2560 units, so a 540 × 960 window shows it at
 * 0.375 pixels per unit with its centre at (270, 480). Most expected numbers follow from those
 * values: anchors pick a place in the parent, position and pivot shift the rectangle from there,
 * and the scale turns it into pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasFitsWholeReferenceInsideTheWindow) {
    struct Case {
        Vector2 window;
        float scale;
        Rect area;  // window pixels covered by the canvas
    };
    // The scale is the smaller of width / 1440 and height / 2560. For 1080 × 2340 that is 0.75, so
    // the canvas is 1920 pixels high and (2340 − 1920) / 2 = 210 remain above and below.
    const Case cases[] = {
        {{540, 960}, 0.375f, {0, 0, 540, 960}},
        {{1080, 2340}, 0.75f, {0, 210, 1080, 1920}},  // taller phone: bars above and below
        {{1920, 1080}, 0.421875f, {656.25f, 0, 607.5f, 1080}},  // landscape: bars at the sides
    };
    auto& c = *canvas->GetComponent<Canvas>();
    for (const Case& k : cases) {
        // No frame runs between this and the checks, so the canvas has to answer for the new size
        // at once.
        Platform::Get().SetScreenSize(k.window);
        EXPECT_FLOAT_EQ(c.scaleFactor(), k.scale);
        ExpectRect(c.screenRect(), k.area);
        // Canvas units round-trip through window pixels.
        Vector2 p = c.ScreenToCanvas(c.canvasToScreen().Apply({-300, 1000}));
        EXPECT_NEAR(p.x, -300, 0.01f);
        EXPECT_NEAR(p.y, 1000, 0.01f);
    }
}

TEST_F(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;  // window pixels on 540 × 960 (0.375 px per unit)
    };
    // For the bottom-right case the anchor is pixel (540, 960). The pivot lies 330 units left and
    // 70 up, at (416.25, 933.75), and half of 135 pixels less gives (348.75, 866.25). With
    // stretched anchors the size is added to the parent's: 1440 − 96 = 1344 units, or 504 pixels.
    // The last case ends below the window, as rectangles are not clipped to it.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {232.5f, 461.25f, 75, 37.5f}},
        {"top-left corner inside the safe margin",
         {0, 1},
         {0, 1},
         {0, 1},
         {48, -48},
         {140, 140},
         {18, 18, 52.5f, 52.5f}},
        {"bottom-right, pivot at its centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-330, 70},
         {360, 360},
         {348.75f, 866.25f, 135, 135}},
        {"stretched with a 48 margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-96, -96},
         {18, 18, 504, 924}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 0, 540, 75}},
        {"story text moved through its transform",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, -1700},
         {1200, 800},
         {45, 967.5f, 450, 300}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& obj = scene->CreateObject("obj", canvas);
        auto& rt = obj.AddComponent<RectTransform>();
        rt.anchorMin = k.anchorMin;
        rt.anchorMax = k.anchorMax;
        rt.pivot = k.pivot;
        rt.sizeDelta = k.size;
        obj.transform().localPosition = {k.pos.x, k.pos.y, 0};
        Rect got;
        ASSERT_TRUE(ui::ScreenRect(obj, got));
        ExpectRect(got, k.want);
        // The position was set through the transform, so this requires both to be one value,
        // measured from the anchors.
        EXPECT_EQ(rt.anchoredPosition(), k.pos);
    }
}

TEST_F(LayoutTest, ParentScaleAndStretchReachChildren) {
    // A menu panel squeezed horizontally: its children and their offsets squeeze with it.
    GameObject& panel = ui::CreateRect(*scene, canvas, "PanShip", ui::kStretch, {}, {});
    // The child's offset of 100 units becomes 100 × 0.88 × 0.375 = 33 pixels and its width 66,
    // while its height stays 75.
    panel.transform().localScale = {0.88f, 1, 1};
    GameObject& child = ui::CreateRect(*scene, &panel, "Btn", ui::kCenter, {100, 0}, {200, 200});
    Rect r;
    ASSERT_TRUE(ui::ScreenRect(child, r));
    EXPECT_NEAR(r.center().x, 270 + 100 * 0.88f * 0.375f, 0.01f);
    EXPECT_NEAR(r.width, 200 * 0.88f * 0.375f, 0.01f);
    EXPECT_NEAR(r.height, 200 * 0.375f, 0.01f);

    // A child stretched inside a fixed-size parent takes the parent's size less its delta.
    GameObject& box = ui::CreateRect(*scene, canvas, "Box", ui::kCenter, {}, {400, 300});
    GameObject& fill = ui::CreateRect(*scene, &box, "Fill", ui::kStretch, {}, {-40, -20});
    // rect() is in the object's own units around its pivot: 400 − 40 = 360 wide, so it starts at
    // −180.
    EXPECT_EQ(fill.GetComponent<RectTransform>()->rect(), (Rect{-180, -140, 360, 280}));

    // Objects without a RectTransform fill their parent.
    GameObject& group = scene->CreateObject("Group", &box);
    ASSERT_TRUE(ui::ScreenRect(group, r));
    Rect boxRect;
    ui::ScreenRect(box, boxRect);
    ExpectRect(r, boxRect);
}

TEST_F(LayoutTest, RotationTurnsAboutThePivot) {
    GameObject& bar = ui::CreateRect(*scene, canvas, "Bar", ui::kCenter, {}, {400, 100});
    // After a quarter turn the 400 × 100 bar covers 100 × 400 units, and ScreenRect returns that
    // upright bounding box.
    bar.transform().localEulerZ = 90;
    Rect r;
    ASSERT_TRUE(ui::ScreenRect(bar, r));
    ExpectRect(r, {270 - 50 * 0.375f, 480 - 200 * 0.375f, 100 * 0.375f, 400 * 0.375f});
    Vector2 local;
    // A window point above the centre lies along the bar's own +x axis after the turn.
    ASSERT_TRUE(bar.GetComponent<RectTransform>()->ScreenToLocal({270, 480 - 150 * 0.375f}, local));
    EXPECT_NEAR(local.x, 150, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
}

TEST_F(LayoutTest, ObjectsOffTheCanvasHaveNoScreenRectangle) {
    // Created without a parent, so no canvas stands above it and even a RectTransform has nothing
    // to map it to the window.
    GameObject& loose = scene->CreateObject("World");
    loose.AddComponent<RectTransform>();
    Rect r;
    EXPECT_FALSE(ui::ScreenRect(loose, r));
}
