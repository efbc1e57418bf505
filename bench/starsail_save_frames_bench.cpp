// Frames that save, in the real scene, headless: the pilot flies the voyage from a fresh data
// folder (road ends, level-ups, hangar purchases, each with its saves) while every frame step is
// timed. Prints one RESULT line: the worst frame of all, the worst frame that handed a save to
// the writer, how many frames saved, and the median. With --foreground the saves are written in
// the frame itself (as before the writer thread), for comparison.
//   starsail_save_frames_bench [--seconds GAME_SECONDS] [--foreground]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "content/GameScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/backends/null/NullBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/Platform.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"

int main(int argc, char** argv) {
    using namespace starsail;
    double seconds = 1800;
    bool foreground = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc)
            seconds = std::max(60.0, std::atof(argv[++i]));
        else if (a == "--foreground")
            foreground = true;
    }
    engine::Debug::SetSink([](std::string_view, bool) {});
    const auto dir = std::filesystem::temp_directory_path() /
                     ("starsail-save-frames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto platform = std::make_unique<engine::Platform>();
    platform->SetPersistentDataPath(dir.string());
    platform->SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
    platform->SetScreenSize({1080, 1920});
    engine::Platform::Set(std::move(platform));
    engine::Random::SeedAll(3);
    ClsData::ResetAll();
    SaveFiles::ResetAll();
    auto& writer = engine::DurableWriter::Get();
    writer.SetBackground(!foreground);

    auto scene = std::make_unique<engine::Scene>();
    content::GameScene::Build(*scene);
    engine::NullBackend backend({1080, 1920});
    app::GameHost host(*scene, backend, dir.string());
    std::ostringstream report;
    app::Autopilot pilot(*scene, report);

    constexpr float kDt = 1.0f / 60.0f;
    const int frames = static_cast<int>(seconds / kDt);
    std::vector<double> all;
    all.reserve(size_t(frames));
    double worstSaving = 0;
    int savingFrames = 0;
    uint64_t worstSavingWrites = 0;
    engine::InputFrame input;
    for (int i = 0; i < frames; ++i) {
        input = {};
        const uint64_t handed = writer.handed();
        const auto t0 = std::chrono::steady_clock::now();
        pilot.Tick(input, host);
        scene->Step(kDt, input);
        const auto t1 = std::chrono::steady_clock::now();
        engine::AudioBackend::Get().Update(kDt);
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        // The first frame builds the art and reads the tables: not a frame of play.
        if (i == 0) continue;
        all.push_back(ms);
        if (writer.handed() != handed) {
            ++savingFrames;
            if (ms > worstSaving) {
                worstSaving = ms;
                worstSavingWrites = writer.handed() - handed;
            }
        }
    }
    SaveFiles::FinishWrites();
    writer.SetBackground(false);
    std::vector<double> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "RESULT impl=starsail scene=voyage-saves writes=%s frames=%zu roads=%d saving_frames=%d "
        "worst_saving_frame_ms=%.2f (%llu writes) worst_frame_ms=%.2f median_frame_ms=%.3f "
        "failed_saves=%d\n",
        foreground ? "foreground" : "writer-thread", all.size(), pilot.roadsFlown(), savingFrames,
        worstSaving, static_cast<unsigned long long>(worstSavingWrites),
        sorted.empty() ? 0 : sorted.back(), sorted.empty() ? 0 : sorted[sorted.size() / 2],
        SaveFiles::FailedSaves());
    scene.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
