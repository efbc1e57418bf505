// Trigger contacts between the colliders of one scene.
//
// Once per frame (the contact phase of Scene::Step) every collider is placed in the world,
// uniform grids rebuilt from scratch (one per layer, so that layers the matrix keeps apart cost
// nothing) find the candidate pairs, the exact shapes sort out the real overlaps, and the
// events go out in the order of the pairs' serials:
//   - OnTriggerEnter2D once when a pair starts to overlap. A collider that leaves (its object
//     deactivated, the collider disabled) and comes back is a new collider to its pairs, so an
//     overlapping pair enters again.
//   - OnTriggerStay2D on every frame a pair overlaps, the first one included (after its enter),
//     when either collider wantsStay.
// Both sides get each event: every active and enabled component of the collider's object, the
// lower serial's side first. A callback may deactivate or destroy anything: the pairs of a
// collider that left, or of an object marked for destruction, simply stop for the rest of the
// pass, so a shot removed on its first hit never hits a second target in the same frame.
// Objects already marked for destruction take no part at all, and neither do two colliders on
// the same object. The contact phase does not run while the time scale is 0.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider2D;
class Component;

class Physics2D final {
  public:
    static constexpr int kMaxLayers = 16;

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Whether colliders on layers a and b are ever tested (symmetric; all pairs by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The contact phase: finds overlaps and sends the events. Allocates nothing once the
    // number of colliders and pairs has settled.
    void Step();

    // Every collider (enabled, on an active object not being destroyed) overlapping the circle
    // whose object's layer is in `layerMask`, in registration order, at current transforms.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                              unsigned layerMask = ~0u) const;
    // The same into `out` (cleared first), for callers that keep a buffer.
    void OverlapCircle(Vector2 centre, float radius, std::vector<Collider2D*>& out,
                       unsigned layerMask = ~0u) const;
    // Whether two colliders overlap at their current transforms; layers are not consulted.
    static bool IsTouching(const Collider2D& a, const Collider2D& b);

    // The grid's cell edge in world units: about the size of the common small objects.
    void SetCellSize(float size);
    float cellSize() const { return cellSize_; }
    size_t colliderCount() const { return colliders_.size(); }
    // Overlapping pairs found by the last Step.
    size_t overlapCount() const { return pairs_.size(); }

    // Colliders join while enabled on an active object (Collider2D calls these).
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // A component of a destroyed object: dropped if it is a collider.
    void Forget(Component* c);

  private:
    struct Proxy {
        WorldShape shape;
        Collider2D* collider;
        uint32_t serial;
        int32_t x0, y0, x1, y1;  // cells covered
        uint8_t layer;
        bool large;  // covers too many cells: tested against every proxy
    };
    // Each layer has a grid of its own, so that a pair of layers is tested from the side with
    // fewer entries and layers that never meet cost nothing (many shots around the ship).
    struct LayerGrid {
        uint32_t base = 0;     // its first bucket in bucketStart_
        uint32_t buckets = 0;  // a power of two, 0 when the layer has no entries
        uint32_t entries = 0;
        uint32_t proxyBegin = 0, proxyEnd = 0;  // its proxies in byLayer_
    };
    struct CellEntry {
        int32_t cx, cy;
        uint32_t proxy;
    };
    struct Pair {
        uint64_t key;   // lower serial in the high half: the dispatch order
        Collider2D* a;  // the lower serial
        Collider2D* b;
        uint32_t serialA, serialB;
    };
    enum class Event { Enter, Stay };

    static constexpr int kMaxCellsPerProxy = 64;  // larger ones are tested against everything

    void Gather();
    void BuildGrid();
    void FindPairs();
    void SameLayerPairs(const LayerGrid& g);
    void ProbePairs(const LayerGrid& from, const LayerGrid& into);
    void TryPair(uint32_t i, uint32_t j);
    void Dispatch();
    bool Live(const Pair& p) const;
    void Deliver(const Pair& p, Event e);

    std::vector<Collider2D*> colliders_;
    uint32_t nextSerial_ = 1;
    uint32_t matrix_[kMaxLayers];
    float cellSize_ = 1, invCellSize_ = 1;
    bool stepping_ = false;

    // Per-Step buffers, kept for their capacity.
    std::vector<Proxy> proxies_;
    std::vector<uint32_t> large_;
    LayerGrid grids_[kMaxLayers];
    std::vector<uint32_t> byLayer_;
    std::vector<CellEntry> entries_;
    std::vector<uint32_t> bucketStart_;
    std::vector<Pair> pairs_;
    std::vector<uint64_t> previous_;  // the keys of the last Step's overlaps, sorted
    std::vector<uint64_t> current_;
};

}  // namespace engine
