#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/BackendChoice.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ScriptDriver.h"
#include "app/TablesCommand.h"
#include "content/GameScene.h"
#include "content/art/ShipPainter.h"
#include "engine/backends/Backend.h"
#include "engine/backends/QuitSignals.h"
#include "engine/backends/Runner.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "state/ClsData.h"
#include "state/Config.h"
#include "state/SaveFiles.h"
#include "state/SaveInspector.h"

#ifndef STARSAIL_VERSION
#define STARSAIL_VERSION "0.0.0"
#endif

namespace starsail::app {

namespace {

int Fail(const std::string& message) {
    std::cerr << "starsail: " << message << "\n";
    return 1;
}

constexpr size_t kMaxScriptBytes = 1024 * 1024;
constexpr double kPaintAheadMs = 3;  // a frame's time for painting pictures ahead

// The data folder and its save folder must exist, be this game's alone, and take a file that
// reaches the disk, or nothing the player does can be kept.
bool PrepareDataFolder(const std::string& dir, engine::FolderLock& lock, std::string& error) {
    const std::string saves = dir + "/Data";
    std::error_code ec;
    std::filesystem::create_directories(saves, ec);
    if (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_directory(saves, ec)) {
        error = "cannot create the save folder " + saves;
        return false;
    }
    if (!lock.Acquire(dir, error)) return false;
    // Only the holder of the lock may clear what an earlier game, killed mid-save, left.
    engine::Files::RemoveStaleTemporaries(dir);
    engine::Files::RemoveStaleTemporaries(saves);
    if (!engine::Files::ProbeWritable(saves, error)) {
        error = "cannot save in " + saves + " (" + error + ")";
        return false;
    }
    return true;
}

// Saves that failed in this run, the preferences' included.
int FailedSaves() {
    return SaveFiles::FailedSaves() + engine::Platform::Get().prefs().failedWrites();
}

int RunGame(const Options& opt, const std::string& argv0) {
    const auto started = std::chrono::steady_clock::now();
    auto platform = std::make_unique<engine::Platform>();
    std::string assets = opt.assetsDir.empty() ? engine::FindAssetsFolder(argv0) : opt.assetsDir;
    if (!std::filesystem::is_regular_file(std::filesystem::path(assets) / "data" / "SpaceMap.xml"))
        return Fail("assets folder not found or incomplete: " + assets +
                    " (expected data/SpaceMap.xml; use --assets DIR)");
    platform->SetAssetsPath(assets);

    std::string dataDir = opt.dataDir.empty() ? engine::DefaultDataFolder() : opt.dataDir;
    std::string error;
    engine::FolderLock lock;
    if (!PrepareDataFolder(dataDir, lock, error)) return Fail(error);
    // From here on a stop asked for by the system is a quit that saves.
    engine::QuitSignals::Install();
    platform->SetPersistentDataPath(dataDir);
    if (opt.lang == "ko")
        platform->SetSystemLanguage("Korean");
    else if (opt.lang == "en")
        platform->SetSystemLanguage("English");
    else
        platform->SetSystemLanguage(engine::LanguageFromEnvironment());
    engine::Platform::Set(std::move(platform));
    // The configuration beside the assets, overridden by one in the data folder.
    Config::Get().Load();
    Config::Get().ApplyToGameState();
    engine::Random::SeedAll(opt.seed);
    if (!opt.verbose) {
        // Trace lines stay out of the way of the pilot's report; errors still show.
        engine::Debug::SetSink([](std::string_view text, bool isError) {
            if (isError) std::cerr << "error: " << text << "\n";
        });
    }

    std::unique_ptr<engine::Backend> backend = ChooseBackend(opt, error);
    if (!backend) return Fail(error);
    engine::Platform::Get().SetScreenSize(backend->screenSize());

    ScriptDriver driver;
    if (!opt.script.empty()) {
        std::string text;
        if (engine::Files::ReadRegular(opt.script, kMaxScriptBytes, text, error) !=
            engine::Files::Read::Ok)
            return Fail("cannot read the script " + (error.empty() ? opt.script : error));
        if (!driver.Load(text, error)) return Fail(error);
    }

    // Saves in play go to the disk on the writer's thread: a flush never holds up a frame.
    engine::DurableWriter::Get().SetBackground(true);
    engine::Scene scene;
    content::GameSceneOptions sceneOptions;
    sceneOptions.artSeed = opt.seed;
    sceneOptions.adsCloseThemselves = opt.headless || opt.autoplay;
    content::GameScene::Build(scene, sceneOptions);
    // A speed for this run only: it replaces the stored one in memory, not on disk.
    if (opt.speed > 0) ClsData::SoundSetting.GameSpeed = opt.speed;

    GameHost host(scene, *backend, opt.screenshotDir);
    const PilotMode pilotMode = opt.mode == "training"   ? PilotMode::Training
                                : opt.mode == "boss"     ? PilotMode::Boss
                                : opt.mode == "endless"  ? PilotMode::Endless
                                : opt.mode == "endless2" ? PilotMode::Endless2
                                                         : PilotMode::Sail;
    // Real controllers in a window; a script's virtual one starts the support when it needs it.
    if (!opt.headless && !opt.offscreen && !host.pads().Start(error))
        std::cerr << "starsail: no game controllers (" << error << ")\n";
    Autopilot pilot(scene, std::cout, pilotMode, opt.level,
                    opt.pilot == "human" ? PilotStyle::Human : PilotStyle::Exact, opt.seed);
    pilot.SetSpends(!opt.noUpgrades);
    engine::Runner runner(scene, *backend);
    engine::Runner::Options run;
    if (opt.seconds) run.seconds = *opt.seconds;
    int rc = 0;
    // Pictures held back until first shown are painted a few at a time at the start of each
    // drawn frame after the first, while the logo and the menus leave time to spare, so that the
    // frame that first shows one does not stall. A run that never draws never paints them.
    const bool paintAhead = backend->drawsFrames();
    run.onInput = [&](engine::InputFrame& input) {
        if (paintAhead && runner.frames() > 0) engine::Sprite::DevelopWaiting(kPaintAheadMs);
        if (!opt.script.empty()) {
            if (!driver.Tick(host, input)) {
                std::cerr << "starsail: " << driver.error() << "\n";
                rc = 1;
                runner.RequestStop();
                return;
            }
            if (driver.finished() && !opt.seconds) runner.RequestStop();
        }
        if (opt.autoplay) pilot.Tick(input, host);
        host.pads().Poll(input);
    };
    // With --verbose, how evenly the frames came: a window should hold 60 a second.
    struct {
        float slowest = 0;
        int late = 0;  // frames that took longer than 20 ms
    } pacing;
    // Timed on the wall clock: offscreen and headless runs step by a fixed amount, which says
    // nothing of how long a frame took.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame, firstFrame;
    if (opt.verbose) {
        run.afterFrame = [&] {
            const Clock::time_point now = Clock::now();
            const float dt = std::chrono::duration<float>(now - lastFrame).count();
            lastFrame = now;
            if (scene.time().frameCount <= 1) {  // the first frame carries the loading
                firstFrame = now;
                return;
            }
            pacing.slowest = std::max(pacing.slowest, dt);
            if (dt > 0.020f) ++pacing.late;
        };
    }
    runner.Run(run);
    // The quit step has queued its saves: they reach the disk before the process ends.
    SaveFiles::FinishWrites();
    engine::DurableWriter::Get().SetBackground(false);
    if (opt.verbose && runner.frames() > 0) {
        const double seconds = std::chrono::duration<double>(lastFrame - firstFrame).count();
        const long long timed = static_cast<long long>(runner.frames()) - 1;
        std::printf(
            "first frame %.0f ms after start; then frames: %lld in %.2f s (%.1f a second), "
            "slowest %.1f ms, %d over 20 ms\n",
            std::chrono::duration<double, std::milli>(firstFrame - started).count(), timed, seconds,
            seconds > 0 ? timed / seconds : 0.0, pacing.slowest * 1000.0, pacing.late);
    }

    if (opt.autoplay && pilotMode == PilotMode::Sail) pilot.WriteSummary();
    if (opt.autoplay && !backend->drawsFrames()) {
        // Headless time is simulated: say so, and how the pilot's run went.
        std::printf(
            "autoplay: %.0f s of play simulated, not waited for; %d %s completed, %d %s, ship "
            "level %d, "
            "now on road %d\n",
            scene.time().realtime, pilot.roadsFlown(), pilot.roadsFlown() == 1 ? "road" : "roads",
            pilot.losses(), pilot.losses() == 1 ? "loss" : "losses", ClsData::ShipCurrInfo.Level_,
            ClsData::RoadCurr.RIdx);
    }
    if (!opt.dumpState.empty() && !WriteStateDump(opt.dumpState, error)) return Fail(error);
    if (const int failed = FailedSaves(); failed > 0)
        return Fail(std::to_string(failed) + (failed == 1 ? " save" : " saves") +
                    " failed in this run: progress may be lost (see above and " + dataDir +
                    "/Data/ErrorLog.log)");
    return rc;
}

}  // namespace

// The desktop icon: the logo's emblem, the ship under a ringed planet.
int IconCommand(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return Fail("usage: starsail icon FILE.png [SIZE]");
    int size = 256;
    if (args.size() == 2) {
        try {
            size = std::stoi(args[1]);
        } catch (const std::exception&) {
            size = 0;
        }
        if (size < 16 || size > 1024) return Fail("the icon size is 16 to 1024 pixels");
    }
    const auto sprite = content::ShipPainter::Emblem(size);
    engine::FrameCapture pixels;
    pixels.width = sprite->width();
    pixels.height = sprite->height();
    pixels.rgba.assign(sprite->pixels(),
                       sprite->pixels() + size_t(pixels.width) * pixels.height * 4);
    if (!engine::SdlBackend::WritePng(pixels, args[0])) return Fail("cannot write " + args[0]);
    return 0;
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options opt;
    std::string error;
    if (!ParseCommandLine(args, opt, error)) {
        std::cerr << "starsail: " << error << "\n";
        return 2;
    }
    switch (opt.command) {
        case Options::Command::Help:
            std::cout << UsageText();
            return 0;
        case Options::Command::Version:
            std::cout << "starsail " << STARSAIL_VERSION << "\n";
            return 0;
        case Options::Command::Save:
            return SaveCommand(opt.args, std::cout, std::cerr);
        case Options::Command::Tables:
            return TablesCommand(opt.args, std::cout, std::cerr);
        case Options::Command::Icon:
            return IconCommand(opt.args);
        case Options::Command::Play:
            break;
    }
    try {
        return RunGame(opt, argc > 0 ? argv[0] : "starsail");
    } catch (const std::exception& e) {
        return Fail(std::string("stopped by an unexpected error: ") + e.what());
    }
}

}  // namespace starsail::app
