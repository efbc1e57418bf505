// Opens a real window on a private X server (Xvfb), draws an interface into it and reads the
// shown frame back. Skipped, with a message, only when Xvfb is not installed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "PrivateDisplay.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"

using namespace engine;
using e2e::kXvfb;
using e2e::PrivateDisplay;

// Brings up the SDL backend on a private X server and checks it from outside. One test plays the
// main loop by hand and reads pixels back; the other destroys and recreates backends over one
// preferences store to see which size each takes. DISPLAY and SDL_VIDEODRIVER have to be set
// before the backend is created, because SDL consults them when its video side starts. They belong
// to the whole process, so each test unsets them on its last lines.
TEST(WindowTest, OpensAPortraitWindowAndShowsTheInterface) {
    if (!std::filesystem::exists(kXvfb))
        GTEST_SKIP() << "Xvfb is not installed; the real-window test needs it";
    PrivateDisplay x;
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    // The renderer SDL picks (a GPU driver where there is one), then its software renderer, which
    // the backend replaces by its own rasterizer.
    for (const char* driver : {"", "software"}) {
        SCOPED_TRACE(*driver ? driver : "default renderer");
        // For the first pass the variable is removed, so that a value inherited from the shell
        // cannot choose the renderer.
        if (*driver)
            setenv("SDL_RENDER_DRIVER", driver, 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        SdlBackend::Options o;  // the defaults: a 540 × 960 window titled "starsail"
        auto backend = SdlBackend::Create(o, error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(backend->screenSize(), (Vector2{540, 960}));
        // The global platform must report the new size too, not just the backend object.
        EXPECT_EQ(Platform::Get().screenSize(), (Vector2{540, 960}));

        Scene scene;
        GameObject& canvas = ui::CreateCanvas(scene);
        GameObject& panel = ui::CreatePanel(scene, &canvas, "PanStart", ui::kCenter, {}, {800, 400},
                                            Color::Hex(0x20C060));
        ui::CreateText(scene, &panel, "IntroClickMsg", ui::kStretch, {}, {}, "Touch to start", 64);
        // Each turn is one whole frame in order: poll input, wait for the frame's time, step the
        // scene with both, draw. The capture below reads what the last turn drew.
        for (int i = 0; i < 3; ++i) {
            InputFrame f;
            backend->PollInput(f);
            EXPECT_FALSE(f.quit);
            float dt = backend->WaitNextFrame();
            EXPECT_GT(dt, 0.0f);
            EXPECT_LT(dt, 0.5f);
            scene.Step(dt, f);
            backend->Render(scene);
        }
        FrameCapture f;
        ASSERT_TRUE(backend->Capture(f));
        ASSERT_EQ(f.width, 540);
        Rect r;
        // The panel is sized in canvas units, so its place in window pixels is asked for instead
        // of being written down here.
        ui::ScreenRect(panel, r);
        // Rows follow each other with four bytes a pixel. With the panel's corner at (70, 380) the
        // sample is pixel (74, 384), at byte (384 * 540 + 74) * 4 = 829736. Four pixels inside
        // both edges keeps a blended border out of the reading.
        const uint8_t* p = &f.rgba[(size_t(r.y + 4) * f.width + size_t(r.x + 4)) * 4];
        EXPECT_NEAR(p[0], 0x20, 3);
        EXPECT_NEAR(p[1], 0xC0, 3);
        EXPECT_NEAR(p[2], 0x60, 3);
        // Green is the panel's strongest channel (0xC0), so a panel reaching this top-left pixel
        // would show clearly.
        const uint8_t* corner = &f.rgba[0];
        EXPECT_EQ(corner[1], 0) << "outside the panel the window is cleared black";
        std::filesystem::create_directories("e2e-output");
        EXPECT_TRUE(backend->SaveScreenshot(std::string("e2e-output/window-") +
                                            (*driver ? driver : "default") + ".png"));
        // Only the forced pass has a name to compare with; in the default pass the choice is
        // SDL's.
        if (*driver) {
            EXPECT_EQ(backend->rendererName(), driver);
        }
    }
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
}

TEST(WindowTest, TheWindowOpensAtTheSizeOfTheLastRunAndKeepsIt) {
    if (!std::filesystem::exists(kXvfb))
        GTEST_SKIP() << "Xvfb is not installed; the real-window test needs it";
    PrivateDisplay x;
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const auto dir =
        std::filesystem::temp_directory_path() / ("starsail-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A platform with its own preferences file keeps this test off the settings of the one it
    // replaces, which is held in `previous` until the end.
    auto platform = std::make_unique<Platform>();
    platform->prefs().Open((dir / "prefs.txt").string());
    auto previous = Platform::Set(std::move(platform));
    auto& prefs = Platform::Get().prefs();

    SdlBackend::Options o;
    o.rememberWindow = true;
    {
        // No earlier run: the size asked for, kept at the end.
        auto backend = SdlBackend::Create(o, error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(backend->screenSize(), (Vector2{540, 960}));
    }
    // Read after the block, when the backend has been destroyed, since the size is kept at its
    // end.
    EXPECT_EQ(prefs.GetInt("WindowWidth"), 540);
    EXPECT_EQ(prefs.GetInt("WindowHeight"), 960);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs.GetInt("WindowFullScreen", -1), 0);

    // Plays the part of an earlier run. Both numbers differ from the default 540 and 960, so a
    // backend that ignored the preferences would be noticed.
    prefs.SetInt("WindowWidth", 600);
    prefs.SetInt("WindowHeight", 1000);
    {
        auto backend = SdlBackend::Create(o, error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(backend->screenSize(), (Vector2{600, 1000})) << "the last run's size";
    }
    o.rememberWindow = false;  // a size given on the command line wins
    {
        auto backend = SdlBackend::Create(o, error);
        ASSERT_NE(backend, nullptr) << error;
        EXPECT_EQ(backend->screenSize(), (Vector2{540, 960}));
    }
    EXPECT_EQ(prefs.GetInt("WindowWidth"), 600) << "and it is not kept either";

    // Put back before the folder is deleted; `prefs` refers into the replaced platform and must
    // not be used after this.
    Platform::Set(std::move(previous));
    std::filesystem::remove_all(dir);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
}
