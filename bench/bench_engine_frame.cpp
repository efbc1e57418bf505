// One engine frame under load: 2,000 active objects that move every frame, 1,000 of them with
// moving trigger colliders, a few hundred routines waiting, and the contacts they make.
// The timed unit is Scene::Step (update, routines, contacts, end-of-frame work; no rendering).
//
//   bench_engine_frame [--objects N] [Google Benchmark flags]
//
// --objects sets the number of objects (2,000 by default), the same shares of each kind, so that
// the growth of a frame's cost with its work can be read off runs at several sizes; the box
// grows with the count, so the objects stay as crowded as at 2,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drifts inside a 60 x 60 box and bounces off its sides, as enemies and shots wander round the
// ship.
class Drifter final : public engine::Component {
  public:
    Vector2 velocity;
    float half = 30;
    void Update() override {
        auto& p = transform().localPosition;
        float dt = time().deltaTime;
        p.x += velocity.x * dt;
        p.y += velocity.y * dt;
        if (p.x < -half || p.x > half) velocity.x = -velocity.x;
        if (p.y < -half || p.y > half) velocity.y = -velocity.y;
    }
};

class Counter final : public engine::Component {
  public:
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++enters; }
};

// Blinks a flag on a timer, so the routine phase has real work.
class Blinker final : public engine::Component {
  public:
    bool on = false;
    void Start() override { StartCoroutine("Blink", Blink()); }
    engine::Routine Blink() {
        for (;;) {
            on = !on;
            co_await engine::WaitForSeconds(0.25f);
        }
    }
};

int g_objects = 2000;

struct World {
    engine::Scene scene;
    World() {
        engine::Random rng(7);
        scene.physics().SetLayerCollision(1, 1, false);  // shots never test against shots
        const float half = 30.0f * std::sqrt(g_objects / 2000.0f);
        for (int i = 0; i < g_objects; ++i) {
            auto& obj = scene.CreateObject("obj");
            obj.transform().localPosition =
                Vector3{rng.Range(-half, half), rng.Range(-half, half), 0};
            auto& d = obj.AddComponent<Drifter>();
            d.half = half;
            d.velocity = {rng.Range(-4.f, 4.f), rng.Range(-4.f, 4.f)};
            if (i % 2 == 0) {
                obj.layer = i % 4 == 0 ? 1 : 2;
                obj.AddComponent<engine::CircleCollider2D>(i % 4 == 0 ? 0.1f : 0.5f);
                obj.AddComponent<Counter>();
            }
            if (i % 8 == 0) obj.AddComponent<Blinker>();
        }
        engine::InputFrame none;
        for (int i = 0; i < 120; ++i)
            scene.Step(1.0f / 60, none);  // warm-up: lists and grids settle
    }
};

void BM_EngineFrame(benchmark::State& state) {
    static auto world = std::make_unique<World>();
    engine::InputFrame none;
    for (auto _ : state) world->scene.Step(1.0f / 60, none);
    state.counters["objects"] = static_cast<double>(world->scene.activeObjectCount());
    state.counters["colliders"] = static_cast<double>(world->scene.physics().colliderCount());
    state.counters["overlaps"] = static_cast<double>(world->scene.physics().overlapCount());
    // Seconds of a step per object (printed with its unit prefix: 40n is 40 ns).
    state.counters["per_object"] = benchmark::Counter(
        g_objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first; the rest goes to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--objects") == 0 && i + 1 < argc)
            g_objects = std::max(1, std::atoi(argv[++i]));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
