// Renders real scenes with the SDL software renderer into pictures and checks their pixels:
// panels, English and Korean text (real Hangul glyphs, not boxes), sprites under a camera, the
// minimap's second camera, and the PNG written from it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"

using namespace engine;

namespace {

// The two colours are 11 + 16 + 34 = 61 apart as Distance measures it, so the limits of 12 and 6
// used below cannot take one for the other.
const Color kPanel = Color::Hex(0x101840);
const Color kBackground = Color::Hex(0x05081E);

// The folder is relative to the working directory and is not removed afterwards, so the pictures
// can be looked at after a run.
std::string OutputDir() {
    std::string dir = "e2e-output";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rgb {
    int r, g, b;
};

// Pixels lie row by row with four bytes each: in a picture 540 wide, (2, 1) starts at byte (540 +
// 2) * 4 = 2168. Nothing checks the range, so x and y must lie inside the picture.
Rgb At(const FrameCapture& f, int x, int y) {
    const uint8_t* p = &f.rgba[(size_t(y) * f.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Sums the differences of the three channels, from 0 for equal colours to 765 for black against
// white. Adding 0.5 rounds the colour's fractions to the nearest byte; alpha is left out.
int Distance(Rgb a, Color c) {
    return std::abs(a.r - int(c.r * 255 + 0.5f)) + std::abs(a.g - int(c.g * 255 + 0.5f)) +
           std::abs(a.b - int(c.b * 255 + 0.5f));
}

// Which pixels of a window rectangle differ clearly from a plain colour (the ink).
std::vector<bool> Ink(const FrameCapture& f, const Rect& r, Color plain) {
    // The flags run row by row, so two results for the same rectangle can be compared index by
    // index. The rectangle must lie inside the picture, because At does not check.
    std::vector<bool> ink;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x)
            ink.push_back(Distance(At(f, x, y), plain) > 120);
    return ink;
}

// The fraction of flags that are set; an empty list gives 0 instead of a division by zero.
double Share(const std::vector<bool>& v) {
    size_t n = 0;
    for (bool b : v) n += b;
    return v.empty() ? 0 : double(n) / v.size();
}

// On failure this records the error and still returns null, so the caller has to stop by itself,
// as SetUp does.
std::unique_ptr<SdlBackend> Offscreen(int w, int h) {
    std::string error;
    SdlBackend::Options o;
    o.mode = SdlBackend::Mode::Offscreen;
    o.width = w;
    o.height = h;
    auto b = SdlBackend::Create(o, error);
    EXPECT_NE(b, nullptr) << error;
    return b;
}

// A radius of 24 around the middle of a 64 pixel square leaves 8 pixels free on each side. The
// inner block ends the painter before WithGlow reads the sprite.
std::shared_ptr<Sprite> Disc(Color c) {
    auto s = Sprite::Create(64, 64, 64);
    {
        SpritePainter p(*s);
        p.FillCircle({32, 32}, 24, c);
    }
    return SpritePainter::WithGlow(*s, 8, 0.8f);
}

}  // namespace

// Gives each test its own 540 by 960 offscreen backend and an empty scene. A fatal failure in
// SetUp makes GoogleTest skip the test body, so the tests use both pointers unchecked.
class OffscreenRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = Offscreen(540, 960);
        ASSERT_NE(backend, nullptr);
        scene = std::make_unique<Scene>();
    }
    void TearDown() override {
        scene.reset();
        backend.reset();
    }
    // A missing rectangle marks the test as failed but does not end it; the caller goes on with
    // whatever r holds.
    Rect ScreenRectOf(const GameObject& obj) {
        Rect r;
        EXPECT_TRUE(ui::ScreenRect(obj, r));
        return r;
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Scene> scene;
};

TEST_F(OffscreenRenderTest, CanvasTextsAndWorldSpritesReachThePicture) {
    // Checked first, so that a machine without a font fails with this message and not with a
    // puzzling lack of ink further down.
    ASSERT_FALSE(backend->fontPath().empty()) << "no interface font was found";

    GameObject& camObj = scene->CreateObject("Main Camera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = kBackground;
    cam.orthographicSize = 5;
    GameObject& ship = scene->CreateObject("Ship");
    ship.AddComponent<SpriteRenderer>(Disc(Color::Hex(0x4FE3FF))).sortingOrder = 5;
    ship.transform().localPosition = {1, -2, 0};

    GameObject& canvas = ui::CreateCanvas(*scene);
    GameObject& panel =
        ui::CreateRoundedPanel(*scene, &canvas, "PanInfo", ui::kTop, {0, -400}, {1300, 600},
                               kPanel.WithAlpha(1), 32, 4, {1, 1, 1, 0.8f});
    GameObject& en = ui::CreateText(*scene, &panel, "TxtEnglish", ui::kTop, {0, -120}, {1200, 160},
                                    "The journey begins now.", 64);
    GameObject& ko = ui::CreateText(*scene, &panel, "TxtKorean", ui::kBottom, {0, 140}, {1200, 160},
                                    "지금부터 그 여정이 시작된다", 64);

    backend->PollInput(*std::make_unique<InputFrame>());
    backend->Render(*scene);
    FrameCapture f;
    ASSERT_TRUE(backend->Capture(f));
    ASSERT_EQ(f.width, 540);
    ASSERT_EQ(f.height, 960);

    // The panel's middle is the panel's colour; its border is light.
    Rect pr = ScreenRectOf(panel);
    // The texts hang from the panel's top and bottom edges, which leaves its middle free for this
    // check.
    EXPECT_LT(Distance(At(f, int(pr.center().x), int(pr.center().y)), kPanel), 12);
    // The panel's own red is 16 and the background's is 5, so a red above 120 has to come from the
    // border.
    EXPECT_GT(At(f, int(pr.center().x), int(pr.y) + 1).r, 120) << "the light border along the top";

    // Both texts leave ink in their rectangles.
    double enInk = Share(Ink(f, ScreenRectOf(en), kPanel));
    double koInk = Share(Ink(f, ScreenRectOf(ko), kPanel));
    EXPECT_GT(enInk, 0.03);
    EXPECT_GT(koInk, 0.03);

    // The ship: its centre is cyan, the sky far from it the camera's background.
    Vector2 at = cam.WorldToScreenPoint({1, -2, 0});
    Rgb c = At(f, int(at.x), int(at.y));
    // The disc was painted with red 79, green 227 and blue 255; the limits leave some room around
    // those values.
    EXPECT_LT(c.r, 120);
    EXPECT_GT(c.g, 180);
    EXPECT_GT(c.b, 200);
    // This point is 3 units left of the ship and 1.5 below it, to keep clear of the disc and its
    // glow.
    Vector2 far = cam.WorldToScreenPoint({-2, -3.5f, 0});
    EXPECT_LT(Distance(At(f, int(far.x), int(far.y)), kBackground), 6);

    // The picture is written as PNG and reads back the same.
    std::string path = OutputDir() + "/canvas-and-world.png";
    // Removes the picture of an earlier run, so that the reading below cannot succeed on an old
    // file.
    std::filesystem::remove(path);
    ASSERT_TRUE(backend->SaveScreenshot(path));
    FrameCapture back;
    ASSERT_TRUE(SdlBackend::LoadPng(path, back));
    EXPECT_EQ(back.width, f.width);
    EXPECT_EQ(back.height, f.height);
    EXPECT_EQ(back.rgba, f.rgba);
}

TEST_F(OffscreenRenderTest, KoreanTextShowsRealGlyphs) {
    // Boxes for missing glyphs look alike whatever the text; real Hangul differs from string to
    // string. Two strings of the same length must leave clearly different ink.
    GameObject& canvas = ui::CreateCanvas(*scene);
    // A plain backdrop in the colour that Ink compares with, so that what counts as ink comes from
    // the text.
    ui::CreatePanel(*scene, &canvas, "Back", ui::kStretch, {}, {}, kPanel);
    GameObject& t =
        ui::CreateText(*scene, &canvas, "Txt", ui::kCenter, {}, {1400, 240}, "가나다라마바사", 120);
    backend->Render(*scene);
    FrameCapture a;
    ASSERT_TRUE(backend->Capture(a));
    // Only the string changes between the two pictures, so one rectangle serves for both and their
    // flags line up.
    t.GetComponent<Text>()->text = "훈민정음해례본";
    backend->Render(*scene);
    FrameCapture b;
    ASSERT_TRUE(backend->Capture(b));
    backend->SaveScreenshot(OutputDir() + "/korean.png");

    Rect r = ScreenRectOf(t);
    std::vector<bool> ia = Ink(a, r, kPanel), ib = Ink(b, r, kPanel);
    // Besides catching blank pictures, these two checks make sure that inked is not zero in the
    // division below.
    ASSERT_GT(Share(ia), 0.05);
    ASSERT_GT(Share(ib), 0.05);
    size_t differ = 0, inked = 0;
    for (size_t i = 0; i < ia.size(); ++i) {
        // Counts pixels inked in just one picture against those inked in either. Flags 1100 and
        // 0110 differ in 2 of 3 inked places, about 0.67; equal shapes give 0.
        differ += ia[i] != ib[i];
        inked += ia[i] || ib[i];
    }
    EXPECT_GT(double(differ) / inked, 0.4)
        << "the two strings draw (nearly) the same shapes: glyph boxes?";
}

TEST_F(OffscreenRenderTest, MinimapCameraDrawsOnlyIntoItsRectangle) {
    GameObject& mainObj = scene->CreateObject("Main Camera");
    mainObj.AddComponent<Camera>().backgroundColor = kBackground;
    // Far away, a red marker that only the minimap camera looks at.
    GameObject& marker = scene->CreateObject("Marker");
    marker.AddComponent<SpriteRenderer>(Disc(Color::Hex(0xFF3030)));
    marker.transform().localPosition = {500, 500, 0};
    marker.transform().localScale = {30, 30, 1};
    GameObject& miniObj = scene->CreateObject("MiniMapCamera");
    auto& mini = miniObj.AddComponent<Camera>();
    mini.orthographicSize = 200;
    // This green is 5 + 24 + 30 = 59 away from the main background, so a limit of 6 tells which
    // camera drew a pixel.
    mini.backgroundColor = Color::Hex(0x002000);
    miniObj.transform().localPosition = {500, 500, 0};

    GameObject& canvas = ui::CreateCanvas(*scene);
    GameObject& view = ui::CreateCameraView(*scene, &canvas, "PanMiniMap", ui::kBottomRight,
                                            {-230, 230}, {360, 360}, &mini);
    backend->Render(*scene);
    FrameCapture f;
    ASSERT_TRUE(backend->Capture(f));
    backend->SaveScreenshot(OutputDir() + "/minimap.png");

    Rect r = ScreenRectOf(view);
    Rgb centre = At(f, int(r.center().x), int(r.center().y));
    // The marker's colour has red 255 and green 48, while both backgrounds have almost no red.
    EXPECT_GT(centre.r, 200) << "the marker at the minimap's centre";
    EXPECT_LT(centre.g, 90);
    // Two pixels inside the corner, away from the marker in the middle; the next sample lies four
    // pixels outside the left edge.
    Rgb edge = At(f, int(r.x) + 2, int(r.y) + 2);
    EXPECT_LT(Distance(edge, Color::Hex(0x002000)), 6) << "the minimap's own background";
    Rgb outside = At(f, int(r.x) - 4, int(r.center().y));
    EXPECT_LT(Distance(outside, kBackground), 6) << "the main camera everywhere else";
    Rgb top = At(f, 270, 100);
    EXPECT_LT(Distance(top, kBackground), 6) << "the minimap camera does not draw full screen";
}
