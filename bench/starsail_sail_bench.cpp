// A heavy sail in the real scene, headless: turret 1 Laser 3, turret 2 Barrage, turret 3
// Missile 3, all at the shortest interval of 0.04 s, six enemies a spawn tick with followers,
// the pilot steering. After a warm-up it times a few thousand frame steps (update, routines,
// contacts; no rendering), counts heap allocations per frame, and prints one RESULT line.
// --scene boss flies the same ship against boss level 49 and its three turrets, --scene endless
// in endless 1 from wave 100; the boss's hull and clock never give out either.
//   starsail_sail_bench [--scene sail|boss|endless] [--frames N] [--warmup N] [--scale K]
//                       [--trace-allocs]
// --scale K sends K times the enemies a spawn tick (six at 1), so that the cost of a step per
// active object can be followed as the work grows.
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "content/GameScene.h"
#include "enemies/WaveNew.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "flow/ObjectMgr.h"
#include "player/Player.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"
#include "ui/ClickMgr.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

// --trace-allocs: where the counted allocations come from, a call stack each.
bool g_tracing = false;
constexpr int kTraceDepth = 14;
struct AllocSite {
    void* frames[kTraceDepth];
    int depth;
};
AllocSite g_sites[4096];
int g_siteCount = 0;

void RecordSite() {
    static thread_local bool inside = false;
    if (inside || g_siteCount >= static_cast<int>(std::size(g_sites))) return;
    inside = true;
    AllocSite& site = g_sites[g_siteCount++];
    site.depth = ::backtrace(site.frames, kTraceDepth);
    inside = false;
}
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_tracing) RecordSite();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace starsail;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kShortest = 0.04f;

// The heavy ship: three turrets at the shortest interval and a hull that never gives out.
void ArmHeavyShip() {
    auto& p = ClsData::PlayerInfo;
    p.AKind1_ = Player::Laser3;
    p.AKind2_ = Player::Barrage;
    p.AKind3_ = Player::Missile3;
    p.AFireRate1_ = p.AFireRate2_ = p.AFireRate3_ = kShortest;
    p.HP_ = p.HPrest_ = 1e12;
    p.Shield_ = p.Srest_ = 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The barrage's field of shots takes 30 to 60 s of play to reach its steady size, and the
    // pool and the contact pass's buffers grow until then: the warm-up covers it.
    int frames = 3000, warmup = -1, scale = 1;
    std::string sceneName = "sail";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--trace-allocs")
            g_tracing = true;
        else if (a == "--frames" && hasValue)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup" && hasValue)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--scene" && hasValue)
            sceneName = argv[++i];
        else if (a == "--scale" && hasValue)
            scale = std::max(1, std::atoi(argv[++i]));
    }
    // The boss's volleys and the ship's shots that pass it fill the pool for longer.
    if (warmup < 0) warmup = sceneName == "boss" ? 4800 : 3600;
    if (sceneName != "sail" && sceneName != "boss" && sceneName != "endless") {
        std::fprintf(stderr, "starsail_sail_bench: --scene takes sail, boss or endless\n");
        return 2;
    }
    engine::Debug::SetSink([](std::string_view, bool) {});

    const auto dir =
        std::filesystem::temp_directory_path() / ("starsail-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto platform = std::make_unique<engine::Platform>();
    platform->SetPersistentDataPath(dir.string());
    platform->SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
    platform->SetScreenSize({1080, 1920});
    engine::Platform::Set(std::move(platform));
    engine::Random::SeedAll(7);
    ClsData::ResetAll();
    SaveFiles::ResetAll();

    auto scene = std::make_unique<engine::Scene>();
    content::GameScene::Build(*scene);
    engine::InputFrame none;
    for (int i = 0; i < 13 * 60; ++i) scene->Step(kDt, none);  // logo, intro, start screen
    if (ClickMgr::instance) ClickMgr::instance->GameStartClick();
    scene->Step(kDt, none);

    // A road late enough to send followers, six enemies a tick, a mission that never ends.
    const int road = std::min<int>(20, static_cast<int>(ClsData::road_a.size()) - 1);
    ClsData::RoadCurr.RIdx = road;
    ClsData::RoadCurr.RoadFlag = 0;
    auto& level = ClsData::Enemy_Info_Sail_Default[road];
    level.ResponCnt_ = 6 * scale;
    // A tick a second in play, whatever the shipped road's pace, so that the load stays heavy.
    level.ResponTime_ = 2.0f;
    level.Count_ = 1e12;
    ClsData::SoundSetting.GameSpeed = 2;
    auto* om = ObjectMgr::instance;
    if (sceneName == "boss" && om) {
        om->PlayBossSet(static_cast<int>(ClsData::Boss_Info_Default.size()) - 1);
    } else if (sceneName == "endless" && om) {
        om->PlayerEndLessStart();
        if (auto* waves = WaveNew::instance)
            while (waves->EndLessWave < 100) waves->EndLessnextWave();
    } else if (om) {
        om->PlayerSailStart();
    }
    ArmHeavyShip();
    // The boss's hull and clock never give out.
    const auto keepBoss = [] {
        ClsData::BossCurrInfo.HPRest_ = ClsData::BossCurrInfo.HP_;
        ClsData::BossRestTime = 300;
    };

    app::Autopilot pilot(*scene, std::cout);
    engine::InputFrame input;
    auto step = [&] {
        input.axis = pilot.SteerAxis();
        scene->Step(kDt, input);
        engine::AudioBackend::Get().Update(kDt);  // as the host does: one-shots end
        ClsData::PlayerInfo.HPrest_ = ClsData::PlayerInfo.HP_;
        keepBoss();
    };
    for (int i = 0; i < warmup; ++i) step();

    std::vector<double> us;
    us.reserve(frames);
    long allocs = 0;
    for (int i = 0; i < frames; ++i) {
        input.axis = pilot.SteerAxis();
        g_allocations.store(0);
        g_counting.store(true);
        const auto t0 = std::chrono::steady_clock::now();
        scene->Step(kDt, input);
        const auto t1 = std::chrono::steady_clock::now();
        g_counting.store(false);
        allocs += g_allocations.load();
        engine::AudioBackend::Get().Update(kDt);
        ClsData::PlayerInfo.HPrest_ = ClsData::PlayerInfo.HP_;
        keepBoss();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const size_t objects = scene->activeObjectCount();
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const std::string label = sceneName == "sail" ? "heavy-sail" : sceneName;
    std::printf(
        "RESULT impl=starsail scene=%s scale=%d frames=%d median_us=%.1f p99_us=%.1f "
        "allocs_per_frame=%.3f objects=%zu ns_per_object=%.1f\n",
        label.c_str(), scale, frames, median, p99, static_cast<double>(allocs) / frames, objects,
        objects ? median * 1000.0 / static_cast<double>(objects) : 0.0);
    if (g_tracing) {
        for (int i = 0; i < g_siteCount; ++i) {
            std::printf("-- allocation %d\n", i);
            std::fflush(stdout);
            ::backtrace_symbols_fd(g_sites[i].frames + 1, g_sites[i].depth - 1, 1);
        }
    }
    scene.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
