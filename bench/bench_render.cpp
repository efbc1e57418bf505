// One drawn frame of play: the backdrop tiles, a few hundred glowing sprites under the ship's
// camera, a full HUD
// (bars, counters, buttons, rounded panels) and the minimap's second camera, rendered offscreen
// on the CPU. Measured: composing the draw list alone, and the whole Render
// (compose and draw) at 1080 × 1920 and at the default window size; a sail's backdrop alone; and
// a menu screen over its starfield.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/FrameComposer.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

// Split evenly over the four shapes built in PlayScene, 100 sprites of each.
constexpr int kSprites = 400;

// The canvas is 48 pixels square at 48 pixels to the unit, so a shape fills one unit before
// scaling. The corners lie on a circle of radius 18 about (24, 24), which leaves 6 pixels free at
// the edge, the same 6 that WithGlow is given. If you enlarge the radius, keep that margin in
// mind.
std::shared_ptr<Sprite> Shape(Color c, int sides) {
    auto s = Sprite::Create(48, 48, 48);
    {
        SpritePainter p(*s);
        std::vector<Vector2> pts;
        for (int i = 0; i < sides; ++i) {
            // With 3 sides, i = 1 gives about 2.094 radians and the corner (15, 39.6). The loop
            // stops before i = sides because that corner would repeat the first.
            float a = 6.2831853f * i / sides;
            pts.push_back({24 + 18 * std::cos(a), 24 + 18 * std::sin(a)});
        }
        p.FillPolygon(pts, c);
    }
    return SpritePainter::WithGlow(*s, 6, 0.7f);
}

// The constructor builds the whole scene and Move then changes it in place. The pointers in movers
// belong to objects owned by scene, so they hold only while those objects exist.
struct PlayScene {
    Scene scene;
    std::vector<Transform*> movers;

    PlayScene() {
        // The fixed seed repeats the same layout in every run. The backdrop stars and the sprites
        // draw from this one generator in turn, so an extra draw up here shifts every sprite below
        // and makes timings hard to compare with earlier ones.
        Random rng(7);
        auto& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
        // Half the height of the view in units: 24 units high, and 13.5 wide at 1080 × 1920. The
        // sprites placed within 7 across and 12 up or down therefore fill the screen.
        cam.orthographicSize = 12;
        // The backdrop: four tiles of the 3 × 3 grid meet on screen, each larger than the view.
        auto tile = Sprite::Create(256, 256, 256 / 27.0f);
        {
            SpritePainter p(*tile);
            p.Clear(Color::Hex(0x070B24));
            for (int i = 0; i < 60; ++i)
                p.FillCircle({rng.Range(0.0f, 256.0f), rng.Range(0.0f, 256.0f)},
                             rng.Range(0.5f, 1.5f), {1, 1, 1, 0.8f});
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& t = scene.CreateObject("BG" + std::to_string(i));
            // Below the sprites, whose orders are 0 to 2.
            t.AddComponent<SpriteRenderer>(tile).sortingOrder = -10;
            // The low bit of i picks the side and the high bit the row: i = 2 gives (-10, 14).
            t.transform().localPosition = {(i % 2 ? 1 : -1) * 10.0f, (i / 2 ? 1 : -1) * 14.0f, 0};
        }
        std::shared_ptr<Sprite> kinds[] = {
            Shape(Color::Hex(0x4FE3FF), 3), Shape(Color::Hex(0xFF7A30), 5),
            Shape(Color::Hex(0xFF3060), 6), Shape(Color::Hex(0xFFD040), 16)};
        for (int i = 0; i < kSprites; ++i) {
            GameObject& o = scene.CreateObject("s" + std::to_string(i));
            auto& r = o.AddComponent<SpriteRenderer>(kinds[i % 4]);
            // Three orders against four shapes: shape 0 falls on orders 0, 1 and 2 at i = 0, 4 and
            // 8. Each order thus holds a mix of all four sprites, and sorting by order alone does
            // not group them by image.
            r.sortingOrder = i % 3;
            o.transform().localPosition = {rng.Range(-7.0f, 7.0f), rng.Range(-12.0f, 12.0f), 0};
            o.transform().localEulerZ = rng.Range(0.0f, 360.0f);
            float s = rng.Range(0.4f, 1.6f);
            o.transform().localScale = {s, s, 1};
            // Just the sprites go in; the tiles, cameras and HUD stay still.
            movers.push_back(&o.transform());
        }
        GameObject& miniObj = scene.CreateObject("MiniMapCamera");
        auto& mini = miniObj.AddComponent<Camera>();
        // A view 80 units high, which takes in the whole field of sprites, so they are composed a
        // second time for the minimap.
        mini.orthographicSize = 40;

        GameObject& canvas = ui::CreateCanvas(scene);
        // The anchors span the top edge, so the width of -96 is relative: 96 less than the canvas,
        // at a fixed height of 220.
        GameObject& top =
            ui::CreateRoundedPanel(scene, &canvas, "PanPlayerInfo", {{0, 1}, {1, 1}}, {0, -150},
                                   {-96, 220}, {0.02f, 0.03f, 0.1f, 0.85f});
        for (int i = 0; i < 4; ++i)
            ui::CreateText(scene, &top, "Wallet" + std::to_string(i), ui::kLeft,
                           {200.0f + 320 * i, 30}, {300, 80}, std::to_string(123456 * (i + 1)), 64);
        GameObject& bar = ui::CreatePanel(scene, &top, "ImgShipExpBar", ui::kBottom, {0, 40},
                                          {1200, 30}, Color::Hex(0x4FE3FF));
        bar.GetComponent<Image>()->fillAmount = 0.6f;
        GameObject& road =
            ui::CreateRoundedPanel(scene, &canvas, "PanRoadInfo", ui::kTop, {0, -400}, {1344, 160},
                                   {0.02f, 0.03f, 0.1f, 0.85f});
        // The middle label is in Hangul, so the text path handles more than Latin glyphs.
        for (int i = 0; i < 3; ++i)
            ui::CreateText(scene, &road, "Road" + std::to_string(i), ui::kLeft,
                           {220.0f + 450 * i, 0}, {420, 80}, i == 1 ? "안드로메다" : "Kills 12/30",
                           44);
        for (int i = 0; i < 12; ++i)
            ui::CreateButton(scene, &canvas, "Btn" + std::to_string(i), ui::kBottom,
                             {-600.0f + 110 * i, 600}, {100, 100}, Color::Hex(0x1A2250),
                             std::to_string(i), 44);
        ui::CreateCameraView(scene, &canvas, "PanMiniMap", ui::kBottomRight, {-230, 230},
                             {360, 360}, &mini);
        ui::CreateButton(scene, &canvas, "BtnPlayPause", ui::kTopRight, {-120, -400}, {140, 140},
                         Color::Hex(0x1A2250), "II", 64);
    }
    // Moves every sprite a little, as a frame of play does.
    void Move(int frame) {
        // Odd and even sprites drift in opposite directions and turn round every 30 frames. Each
        // strays at most about 0.3 from its start and is back after 60, so the load stays the same
        // however many iterations the library chooses to run.
        for (size_t i = 0; i < movers.size(); ++i) {
            movers[i]->localPosition.y += (i % 2 ? 0.01f : -0.01f) * (frame % 60 < 30 ? 1 : -1);
            movers[i]->localEulerZ += 1;
        }
    }
};

void BM_Compose(benchmark::State& state) {
    std::string error;
    SdlBackend::Options o;
    o.mode = SdlBackend::Mode::Offscreen;
    o.width = 1080;
    o.height = 1920;
    auto backend = SdlBackend::Create(o, error);  // sets the screen size
    PlayScene play;
    // Composer and list live outside the loop, so each iteration reuses them as successive frames
    // would.
    FrameComposer composer;
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // The move is inside the timing, here and in the other moving scenes.
        play.Move(frame++);
        composer.Compose(play.scene, list);
        // Makes the result count as used, so the composing cannot be optimized away.
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // The command count of the last composed frame.
    state.counters["commands"] = double(list.commands().size());
}
BENCHMARK(BM_Compose)->Unit(benchmark::kMicrosecond);

// An offscreen backend of the benchmark's size (its two arguments), or none, the run skipped.
std::unique_ptr<SdlBackend> Offscreen(benchmark::State& state) {
    std::string error;
    SdlBackend::Options o;
    o.mode = SdlBackend::Mode::Offscreen;
    o.width = int(state.range(0));
    o.height = int(state.range(1));
    auto backend = SdlBackend::Create(o, error);
    // SkipWithError marks the run but does not leave the function, so callers must test for null
    // and return before they render.
    if (!backend) state.SkipWithError(error.c_str());
    return backend;
}

void BM_RenderOffscreen(benchmark::State& state) {
    auto backend = Offscreen(state);
    if (!backend) return;
    PlayScene play;
    backend->Render(play.scene);  // first frame: textures and texts made
    int frame = 0;
    for (auto _ : state) {
        play.Move(frame++);
        backend->Render(play.scene);
    }
}
// Both sizes are 9:16 and show the same view, the second with a quarter of the pixels (518,400
// against 2,073,600). Comparing them separates the cost per pixel from the cost per command.
BENCHMARK(BM_RenderOffscreen)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The backdrop of a sail as the ship's camera shows it, all upright: two star layers (large,
// nearly empty sprites with scattered stars), a soft translucent tile over the whole view, and a
// column of tinted buttons over them.
struct BackdropScene {
    Scene scene;
    std::vector<Transform*> layers;

    BackdropScene() {
        Random rng(11);
        auto& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
        cam.orthographicSize = 12;
        for (int i = 0; i < 2; ++i) {
            // 30 units square, 6 more than the height of the view; Move uses up that spare height.
            auto stars = Sprite::Create(1024, 1024, 1024 / 30.0f);
            {
                SpritePainter p(*stars);
                // Even at the largest radius, 900 stars cover about 14,000 of the 1,048,576
                // pixels, a little over one percent.
                for (int k = 0; k < 900; ++k)
                    p.FillCircle({rng.Range(0.0f, 1024.0f), rng.Range(0.0f, 1024.0f)},
                                 rng.Range(0.6f, 2.2f), {1, 1, 1, rng.Range(0.4f, 1.0f)});
            }
            GameObject& o = scene.CreateObject("Stars" + std::to_string(i));
            o.AddComponent<SpriteRenderer>(stars).sortingOrder = -20 + i;
            layers.push_back(&o.transform());
        }
        auto tile = Sprite::Create(270, 385, 270 / 14.0f);
        {
            SpritePainter p(*tile);
            // An alpha of 0.3 leaves the tile translucent throughout, so the stars under it must
            // be blended with it.
            p.Clear({0.1f, 0.2f, 0.5f, 0.3f});
            for (int k = 0; k < 40; ++k)
                p.FillCircle({rng.Range(0.0f, 270.0f), rng.Range(0.0f, 385.0f)},
                             rng.Range(10.0f, 40.0f), {0.5f, 0.2f, 0.7f, 0.15f});
        }
        GameObject& t = scene.CreateObject("Nebula");
        t.AddComponent<SpriteRenderer>(tile).sortingOrder = -10;
        GameObject& canvas = ui::CreateCanvas(scene);
        for (int i = 0; i < 8; ++i)
            ui::CreateButton(scene, &canvas, "Btn" + std::to_string(i), ui::kRight,
                             {-90, -700.0f + 200 * i}, {140, 140}, Color::Hex(0x1A2250),
                             std::to_string(i), 44);
    }
    void Move(int frame) {
        // The offset runs from -3 to 2.99 and jumps back. At -3 a layer spans -18 to 12, just
        // reaching the top of the view, so a wider range would uncover an edge. The second layer
        // moves twice as fast: at frame 300 the first is at 0 while the second has already wrapped
        // to -3.
        for (size_t i = 0; i < layers.size(); ++i)
            layers[i]->localPosition.y = -3 + 0.01f * float((frame * (i + 1)) % 600);
    }
};

void BM_RenderBackdrop(benchmark::State& state) {
    auto backend = Offscreen(state);
    if (!backend) return;
    BackdropScene sail;
    // Untimed, so that first-frame work stays out of the figures.
    backend->Render(sail.scene);
    int frame = 0;
    for (auto _ : state) {
        sail.Move(frame++);
        backend->Render(sail.scene);
    }
}
BENCHMARK(BM_RenderBackdrop)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A menu screen: an opaque starfield as large as the canvas, under a dark opaque tint, with a
// title and a column of buttons over it.
struct StartScene {
    Scene scene;
    StartScene() {
        Random rng(5);
        auto stars = Sprite::Create(720, 1280, 100);
        {
            SpritePainter p(*stars);
            p.Clear(Color::Hex(0x05081E));
            for (int k = 0; k < 650; ++k)
                p.FillCircle({rng.Range(0.0f, 720.0f), rng.Range(0.0f, 1280.0f)},
                             rng.Range(0.5f, 1.2f), {1, 1, 1, rng.Range(0.35f, 1.0f)});
        }
        GameObject& canvas = ui::CreateCanvas(scene);
        // Stretched with zero offset and zero size, the image takes the size of the canvas.
        ui::CreateImage(scene, &canvas, "Stars", ui::kStretch, {0, 0}, {0, 0}, stars,
                        Color::Hex(0x05081E));
        ui::CreateText(scene, &canvas, "Title", ui::kTop, {0, -400}, {1200, 200}, "STARSAIL", 160);
        for (int i = 0; i < 5; ++i)
            ui::CreateButton(scene, &canvas, "Btn" + std::to_string(i), ui::kBottom,
                             {0, 300.0f + 200 * i}, {700, 160}, Color::Hex(0x1A2250),
                             "Button " + std::to_string(i), 64);
    }
};

// Nothing moves here: the timed frames draw an unchanged scene, which has no camera of its own,
// just the canvas.
void BM_RenderStartScreen(benchmark::State& state) {
    auto backend = Offscreen(state);
    if (!backend) return;
    StartScene start;
    backend->Render(start.scene);
    for (auto _ : state) backend->Render(start.scene);
}
BENCHMARK(BM_RenderStartScreen)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which reads the library's flags and runs the benchmarks registered above.
BENCHMARK_MAIN();
