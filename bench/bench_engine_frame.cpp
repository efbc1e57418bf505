// One engine frame under load: 2,000 active objects that move every frame, 1,000 of them with
// moving trigger colliders, a few hundred routines waiting, and the contacts they make.
// The timed unit is Scene::Step (update, routines, contacts, end-of-frame work; no rendering).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Drifts inside a 60 x 60 box and bounces off its sides, as enemies and shots wander round the ship.
class Drifter final : public engine::Component {
public:
    Vector2 velocity;
    void Update() override {
        auto& p = transform().localPosition;
        float dt = time().deltaTime;
        p.x += velocity.x * dt;
        p.y += velocity.y * dt;
        if (p.x < -30 || p.x > 30) velocity.x = -velocity.x;
        if (p.y < -30 || p.y > 30) velocity.y = -velocity.y;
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

struct World {
    engine::Scene scene;
    World() {
        engine::Random rng(7);
        scene.physics().SetLayerCollision(1, 1, false);  // shots never test against shots
        for (int i = 0; i < 2000; ++i) {
            auto& obj = scene.CreateObject("obj");
            obj.transform().localPosition = Vector3{rng.Range(-30.f, 30.f), rng.Range(-30.f, 30.f), 0};
            auto& d = obj.AddComponent<Drifter>();
            d.velocity = {rng.Range(-4.f, 4.f), rng.Range(-4.f, 4.f)};
            if (i % 2 == 0) {
                obj.layer = i % 4 == 0 ? 1 : 2;
                obj.AddComponent<engine::CircleCollider2D>(i % 4 == 0 ? 0.1f : 0.5f);
                obj.AddComponent<Counter>();
            }
            if (i % 8 == 0) obj.AddComponent<Blinker>();
        }
        engine::InputFrame none;
        for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60, none);  // warm-up: lists and grids settle
    }
};

void BM_EngineFrame(benchmark::State& state) {
    static auto world = std::make_unique<World>();
    engine::InputFrame none;
    for (auto _ : state) world->scene.Step(1.0f / 60, none);
    state.counters["objects"] = static_cast<double>(world->scene.activeObjectCount());
    state.counters["colliders"] = static_cast<double>(world->scene.physics().colliderCount());
    state.counters["overlaps"] = static_cast<double>(world->scene.physics().overlapCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
