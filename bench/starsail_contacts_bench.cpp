// The contact workload of shared/bench/contacts.md run through our Physics2D in a real Scene.
//
// Every slot of the workload is a GameObject with a CircleCollider2D; the beam is a child of
// the ship with a rounded BoxCollider2D that wants stay events. A recycled slot goes back to
// its pool and comes out again (deactivated and reactivated), which makes its pairs new, as a
// new identity does in the workload. The timed part is the contact phase of Scene::Step: from
// the end of LateUpdate (the last component's) to the end of the step.
//
//   starsail_contacts_bench [--scale S|M|L|all] [--seed N] [--frames N] [--check]
//
// Prints one RESULT line per scale and a COMPARE line with the ratios to the reference figures;
// --check exits non-zero when the counts or hashes differ from the reference values.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

}  // namespace

// Counts allocations inside the timed window. Not inlined, so that no call site sees the
// malloc of one and the free of the other together.
__attribute__((noinline)) void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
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

using engine::GameObject;
using engine::Scene;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalfBox = 20.0f;
constexpr float kShipSpeed = 4.0f;
constexpr float kShipTurn = 0.25f;  // rad/s
constexpr int kWarmupFrames = 300;

enum Kind : uint32_t { kShip = 0, kEnemy = 1, kPShot = 2, kEShot = 3, kDrop = 4 };
// One physics layer per category of the workload.
enum Layer : int {
    kLayerPlayer = 0,
    kLayerBeam = 1,
    kLayerPShot = 2,
    kLayerEnemy = 3,
    kLayerEShot = 4,
    kLayerDrop = 5
};

uint64_t Mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct SplitMix {
    uint64_t s;
    uint64_t Next() {
        s += 0x9E3779B97F4A7C15ull;
        return Mix64(s);
    }
    float U() { return static_cast<float>(Next() >> 40) * 0x1p-24f; }
};

struct ScaleDef {
    char name;
    int enemies, pshots, eshots, drops;
    // Reference values for seed 1, 6000 frames, and the reference median times (µs per frame)
    // of the peer physics library and of a plain grid on the workload's machine.
    uint64_t enters, enterHash, beam, beamHash, posHash;
    double peerUs, gridUs;
};

const ScaleDef kScales[] = {
    {'S', 20, 150, 40, 10, 3133, 0x05fe647914292a25ull, 1776, 0xdc1f3bea9d6738c7ull,
     0x28ae98522ce90c94ull, 116, 13.2},
    {'M', 60, 600, 150, 30, 36377, 0x30095cd05ed50817ull, 6414, 0xc5b0fb8054b9bddbull,
     0xaf831d6db0423332ull, 592, 39.3},
    {'L', 200, 2000, 500, 100, 407442, 0xe1d2a1594e85bfb2ull, 21252, 0xcafd310b9c9ac580ull,
     0x249a30bb33cf7994ull, 3310, 144},
};

struct Slot {
    Kind kind;
    float x = 0, y = 0, vx = 0, vy = 0;
    int age = 0, life = 0;
    uint64_t uid = 0;
    GameObject* obj = nullptr;
};

class Workload;

// On every slot object: counts each enter once, from the side with the smaller identity.
class SlotContact final : public engine::Component {
  public:
    SlotContact(Workload& w, int slot) : w_(w), slot_(slot) {}
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    Workload& w_;
    int slot_;
};

// On the beam: the stay list of the frame.
class BeamContact final : public engine::Component {
  public:
    explicit BeamContact(Workload& w) : w_(w) {}
    void OnTriggerStay2D(engine::Collider2D& other) override;

  private:
    Workload& w_;
};

// Created last, so its LateUpdate is the last thing before the contact phase.
class Stopwatch final : public engine::Component {
  public:
    std::chrono::steady_clock::time_point start;
    long allocationsAtStart = 0;
    void LateUpdate() override {
        allocationsAtStart = g_allocations.load();
        g_counting = true;
        start = std::chrono::steady_clock::now();
    }
};

class Workload {
  public:
    Workload(const ScaleDef& def, uint64_t seed) : def_(def), rng_{seed} {
        nEnemies_ = def.enemies;
        int n = 1 + def.enemies + def.pshots + def.eshots + def.drops;
        slots_.resize(static_cast<size_t>(n));
        int i = 0;
        slots_[i++].kind = kShip;
        for (int k = 0; k < def.enemies; ++k) slots_[i++].kind = kEnemy;
        for (int k = 0; k < def.pshots; ++k) slots_[i].life = 90, slots_[i++].kind = kPShot;
        for (int k = 0; k < def.eshots; ++k) slots_[i].life = 90, slots_[i++].kind = kEShot;
        for (int k = 0; k < def.drops; ++k) slots_[i].life = 300, slots_[i++].kind = kDrop;
    }

    void Init() {
        slots_[0].uid = (++serial_ << 3) | kShip;
        for (size_t s = 1; s < slots_.size(); ++s) Spawn(s);
        for (auto& s : slots_)
            if (s.life > 0) s.age = static_cast<int>(rng_.Next() % static_cast<uint64_t>(s.life));
        for (int f = 0; f < kWarmupFrames; ++f) {
            Respawn(false);
            Integrate();
        }
    }

    void BuildScene(Scene& scene) {
        engine::Physics2D& physics = scene.physics();
        for (int a = 0; a < engine::Physics2D::kMaxLayers; ++a)
            for (int b = 0; b < engine::Physics2D::kMaxLayers; ++b)
                physics.SetLayerCollision(a, b, false);
        physics.SetLayerCollision(kLayerPlayer, kLayerEnemy, true);
        physics.SetLayerCollision(kLayerPlayer, kLayerEShot, true);
        physics.SetLayerCollision(kLayerPlayer, kLayerDrop, true);
        physics.SetLayerCollision(kLayerEnemy, kLayerBeam, true);
        physics.SetLayerCollision(kLayerEnemy, kLayerPShot, true);
        physics.SetLayerCollision(kLayerEShot, kLayerBeam, true);
        for (size_t s = 0; s < slots_.size(); ++s) {
            Slot& slot = slots_[s];
            static const char* const kNames[] = {"Ship", "Enemy", "PlayerShot", "EnemyShot",
                                                 "Drop"};
            static const float kRadius[] = {0.5f, 0.5f, 0.1f, 0.1f, 0.3f};
            static const int kLayers[] = {kLayerPlayer, kLayerEnemy, kLayerPShot, kLayerEShot,
                                          kLayerDrop};
            GameObject& obj = scene.CreateObject(kNames[slot.kind]);
            obj.layer = kLayers[slot.kind];
            obj.AddComponent<engine::CircleCollider2D>(kRadius[slot.kind]);
            obj.AddComponent<SlotContact>(*this, static_cast<int>(s));
            slot.obj = &obj;
            MapObject(obj, static_cast<int>(s));
        }
        GameObject& beam = scene.CreateObject("Beam", slots_[0].obj);
        beam.layer = kLayerBeam;
        auto& box = beam.AddComponent<engine::BoxCollider2D>(engine::Vector2{8, 0.3f});
        box.offset = {4, 0};
        box.edgeRadius = 0.01f;
        box.wantsStay = true;
        beam.AddComponent<BeamContact>(*this);
        MapObject(beam, -1);
        stopwatch_ = &scene.CreateObject("Stopwatch").AddComponent<Stopwatch>();
        Sync();
    }

    // One measured frame: respawn, the contact phase inside Scene::Step, integrate.
    void Frame(Scene& scene, int frame) {
        frame_ = static_cast<uint64_t>(frame);
        Respawn(true);
        Sync();
        scene.Step(kDt, engine::InputFrame{});
        auto end = std::chrono::steady_clock::now();
        g_counting = false;
        long allocs = g_allocations.load() - stopwatch_->allocationsAtStart;
        if (frame > 0) allocsAfter_ += allocs;
        if (allocs > 0) lastAllocFrame_ = frame;
        times_.push_back(
            std::chrono::duration<double, std::micro>(end - stopwatch_->start).count());
        Integrate();
    }

    uint64_t PositionHash() const {
        uint64_t h = 0;
        for (const Slot& s : slots_) {
            uint32_t bx, by;
            std::memcpy(&bx, &s.x, 4);
            std::memcpy(&by, &s.y, 4);
            h = Mix64(h ^ ((uint64_t{bx} << 32) | by));
        }
        return h;
    }

    void OnEnter(int self, int other) {
        if (other < 0) return;  // the beam reports through stays
        const Slot& a = slots_[static_cast<size_t>(self)];
        const Slot& b = slots_[static_cast<size_t>(other)];
        if (a.uid > b.uid) return;  // the other side counts it
        uint64_t lo = a.uid, hi = b.uid;
        ++enters_;
        enterHash_ += Mix64(Mix64((frame_ << 32) ^ lo) ^ (hi << 1));
        Kind ka = std::min(a.kind, b.kind), kb = std::max(a.kind, b.kind);
        if (ka == kEnemy && kb == kPShot)
            ++pshotEnemy_;
        else if (ka == kShip && kb == kEnemy)
            ++enemyShip_;
        else if (ka == kShip && kb == kEShot)
            ++eshotShip_;
        else if (ka == kShip && kb == kDrop)
            ++dropShip_;
    }

    void OnBeam(int other) {
        if (other < 0) return;
        ++beam_;
        beamHash_ +=
            Mix64((frame_ << 32) ^ slots_[static_cast<size_t>(other)].uid ^ (0xBEA4ull << 48));
    }

    int SlotOf(const GameObject& obj) const { return slotOfObject_[obj.slot()]; }

    const ScaleDef& def_;
    std::vector<double> times_;
    uint64_t enters_ = 0, enterHash_ = 0, beam_ = 0, beamHash_ = 0;
    uint64_t pshotEnemy_ = 0, enemyShip_ = 0, eshotShip_ = 0, dropShip_ = 0;
    long allocsAfter_ = 0;
    int lastAllocFrame_ = -1;  // the last frame whose contact phase allocated (buffers growing)

  private:
    void MapObject(const GameObject& obj, int slot) {
        if (slotOfObject_.size() <= obj.slot()) slotOfObject_.resize(obj.slot() + 1, -1);
        slotOfObject_[obj.slot()] = slot;
    }

    void Spawn(size_t i) {
        Slot& s = slots_[i];
        s.uid = (++serial_ << 3) | s.kind;
        s.age = 0;
        float speed = 0;
        const float sx = slots_[0].x, sy = slots_[0].y;
        switch (s.kind) {
            case kEnemy:
            case kDrop: {
                float ux = rng_.U();
                float uy = rng_.U();
                s.x = sx + (ux * 2 - 1) * kHalfBox;
                s.y = sy + (uy * 2 - 1) * kHalfBox;
                float us = rng_.U();
                speed = s.kind == kEnemy ? 2.0f + 12.0f * us : 0.5f + 1.5f * us;
                break;
            }
            case kPShot:
                s.x = sx;
                s.y = sy;
                speed = 10;
                break;
            case kEShot: {
                const Slot& e = slots_[1 + rng_.Next() % static_cast<uint64_t>(nEnemies_)];
                s.x = e.x;
                s.y = e.y;
                speed = 6;
                break;
            }
            case kShip:
                break;
        }
        float heading = rng_.U() * 6.28318530718f;
        s.vx = speed * std::cos(heading);
        s.vy = speed * std::sin(heading);
        if (live_ && s.obj) {
            // Back to the pool and out again: a new collider to its pairs.
            s.obj->SetActive(false);
            s.obj->SetActive(true);
        }
    }

    void Respawn(bool live) {
        live_ = live;
        Slot& ship = slots_[0];
        ship.vx = kShipSpeed * std::cos(sa_);
        ship.vy = kShipSpeed * std::sin(sa_);
        for (size_t i = 1; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (std::fabs(s.x - ship.x) > kHalfBox || std::fabs(s.y - ship.y) > kHalfBox ||
                (s.life > 0 && s.age >= s.life))
                Spawn(i);
        }
    }

    void Integrate() {
        for (Slot& s : slots_) {
            s.x += kDt * s.vx;
            s.y += kDt * s.vy;
            s.age += 1;
        }
        sa_ += kDt * kShipTurn;
    }

    void Sync() {
        for (Slot& s : slots_) s.obj->transform().localPosition = {s.x, s.y, 0};
        // The workload's angle as it is: the beam turns by its exact sine and cosine.
        slots_[0].obj->transform().SetLocalRadians(sa_);
    }

    SplitMix rng_;
    std::vector<Slot> slots_;
    std::vector<int> slotOfObject_;  // by scene slot: workload slot, -1 for the beam
    Stopwatch* stopwatch_ = nullptr;
    uint64_t serial_ = 0;
    uint64_t frame_ = 0;
    int nEnemies_ = 0;
    float sa_ = 0;
    bool live_ = false;
};

void SlotContact::OnTriggerEnter2D(engine::Collider2D& other) {
    w_.OnEnter(slot_, w_.SlotOf(other.gameObject()));
}
void BeamContact::OnTriggerStay2D(engine::Collider2D& other) {
    w_.OnBeam(w_.SlotOf(other.gameObject()));
}

bool Run(const ScaleDef& def, uint64_t seed, int frames) {
    Workload w(def, seed);
    w.Init();
    Scene scene;
    w.BuildScene(scene);
    w.times_.reserve(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) w.Frame(scene, f);

    std::vector<double> sorted = w.times_;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    double p99 = sorted[static_cast<size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    uint64_t pos = w.PositionHash();
    std::printf("RESULT impl=starsail scale=%c frames=%d seed=%" PRIu64
                " median_us=%.2f p99_us=%.2f enters=%" PRIu64 " enter_hash=%016" PRIx64
                " beam=%" PRIu64 " beam_hash=%016" PRIx64 " allocs_after=%ld pos_hash=%016" PRIx64
                "\n",
                def.name, frames, seed, median, p99, w.enters_, w.enterHash_, w.beam_, w.beamHash_,
                w.allocsAfter_, pos);
    bool reference = seed == 1 && frames == 6000;
    bool match =
        !reference || (w.enters_ == def.enters && w.enterHash_ == def.enterHash &&
                       w.beam_ == def.beam && w.beamHash_ == def.beamHash && pos == def.posHash);
    std::printf("COMPARE scale=%c pshot_enemy=%" PRIu64 " enemy_ship=%" PRIu64
                " eshot_ship=%" PRIu64 " drop_ship=%" PRIu64
                " last_alloc_frame=%d ratio_to_peer=%.4f ratio_to_plain_grid=%.3f"
                " reference=%s\n",
                def.name, w.pshotEnemy_, w.enemyShip_, w.eshotShip_, w.dropShip_, w.lastAllocFrame_,
                median / def.peerUs, median / def.gridUs,
                reference ? (match ? "match" : "MISMATCH") : "n/a");
    std::fflush(stdout);
    return match;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scale = "all";
    uint64_t seed = 1;
    int frames = 6000;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = argv[++i];
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--check")
            check = true;
        else {
            std::fprintf(stderr,
                         "usage: starsail_contacts_bench [--scale S|M|L|all] [--seed N] [--frames "
                         "N] [--check]\n");
            return 2;
        }
    }
    bool ok = true;
    for (const ScaleDef& def : kScales)
        if (scale == "all" || (scale.size() == 1 && scale[0] == def.name))
            ok = Run(def, seed, frames) && ok;
    return check && !ok ? 1 : 0;
}
