// Trigger contacts between the colliders of one scene.
//
// Once per frame (the contact phase of Scene::Step) the pass runs in four steps:
//   1. Place: every collider's world bounds are worked out once. A circle on an object without
//      a parent and without rotation takes its local values as they are (no trigonometry);
//      everything else goes through the transform chain. The bounds sit side by side in one
//      flat block per layer, so that one collider is tested against many at a time.
//   2. Pair up layers: for every pair of layers the matrix lets meet (a layer with itself
//      included), find the candidate pairs. When one side is tiny (the ship, the beam), every
//      pair is simply tested, four at a time. Otherwise the larger layer goes into a uniform
//      grid, at most once per Step and only if some pair needs it: each collider sits once, in
//      the cell of its bounds' lower corner, so a build is one counting sort. Each collider of
//      the smaller layer then looks through the grid's rows from its own cells back by the
//      grid's widest collider, a row's cells being one run of entries. A grid is a flat array
//      of cells when the corners span few enough, hashed buckets otherwise; a flat one is
//      searched in passes (the runs, their bounds, the candidates' shapes) that keep their
//      results without guessing at branches. Colliders covering too many cells stay out of
//      the grids and are tested against the whole other layer.
//   3. Test: bounds first, then the exact shapes.
//   4. Sort the overlaps by their serials (a radix sort; the colliders are kept in the order
//      they joined, which is the serials' order, so the places in it serve as the keys), then
//      dispatch in that order:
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
class GameObject;

class Physics2D final {
  public:
    static constexpr int kMaxLayers = 16;
    // A collider covering more grid cells than this is tested against whole layers instead.
    static constexpr int kMaxCellsPerProxy = 64;

    // World bounds of a placed collider, radii included: all the pair search reads.
    // (The placed arrays are filled in place each Step, so their entries start uninitialised.)
    struct Bounds {
        Bounds() {}
        float minX, minY, maxX, maxY;
    };
    // The grid cells a collider's bounds cover, for one Step.
    struct Cells {
        Cells() {}
        int32_t x0, y0, x1, y1;
    };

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
    size_t colliderCount() const { return colliders_.size() - holes_; }
    // Overlapping pairs found by the last Step.
    size_t overlapCount() const { return pairs_.size(); }

    // Colliders join while enabled on an active object (Collider2D calls these).
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    // A component of a destroyed object: dropped if it is a collider.
    void Forget(Component* c);

  private:
    // The rest of a placed collider, read once its bounds meet another's.
    struct Proxy {
        Proxy() {}
        uint32_t list;  // its place in colliders_ and objects_
        uint32_t serial;
        uint32_t box;          // its shape in boxes_, or kNoBox for a circle
        float cx, cy, radius;  // a circle; for a rectangle, see `box`
    };
    // One layer's placed colliders for this Step: their bounds side by side, and their proxies.
    struct LayerView {
        const float *minX, *minY, *maxX, *maxY;
        const uint32_t* proxy;
        uint32_t n;
        Bounds BoundsAt(uint32_t k) const {
            Bounds b;
            b.minX = minX[k], b.minY = minY[k], b.maxX = maxX[k], b.maxY = maxY[k];
            return b;
        }
    };
    // Facts about one layer's cells for this Step, worked out when a grid needs them (the cells
    // themselves sit in layerCells_, by the layer's block).
    struct LayerCells {
        bool built = false;
        bool upper = false;            // the upper corners' cells are kept too
        int32_t spanX = 0, spanY = 0;  // the widest reach beyond a collider's lower corner cell
        uint32_t large = 0;            // colliders covering too many cells
        // The range of the others' lower corner cells (empty when there are none).
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    // One layer's grid for this Step. Each collider of the layer (the large ones aside) sits
    // once, in the cell of its lower corner; none reaches more than the layer's span beyond it,
    // so a probe looks that far left of and below its own cells.
    struct LayerGrid {
        bool built = false;
        bool dense = false;  // one bucket per cell of [x0, x1] x [y0, y1], row by row
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        int32_t spanX = 0, spanY = 0;
        uint32_t width = 0;
        uint32_t base = 0;     // its buckets are bucketStart_[base .. base + buckets]
        uint32_t buckets = 0;  // when hashed, a power of two
    };
    // An overlap found by the search, with all the dispatch reads of it.
    struct Found {
        uint64_t key;      // the dispatch order: the lower serial's side first
        uint64_t serials;  // the lower serial in the high half, the higher one below
        uint32_t lo, hi;   // their places in colliders_
    };
    struct Pair {
        uint64_t key;   // lower serial in the high half
        Collider2D* a;  // the lower serial
        Collider2D* b;
        uint32_t serialA, serialB;
    };
    enum class Event { Enter, Stay };

    static constexpr uint32_t kNoBox = ~0u;

    void Gather();
    template <bool kClose>
    void GatherAll();
    bool PlaceByTransform(Collider2D& c, Proxy& p, Bounds& b);
    void FindPairs();
    void LayerPairs(int a, int b);
    void SameLayerPairs(int layer);
    LayerView Layer(int l) const;
    // One layer's cells for this Step, side by side like its bounds.
    struct CellView {
        const int32_t *x0, *y0, *x1, *y1;
        const uint8_t* large;  // covers too many cells for a grid
        Cells At(uint32_t k) const {
            Cells c;
            c.x0 = x0[k], c.y0 = y0[k], c.x1 = x1[k], c.y1 = y1[k];
            return c;
        }
    };
    // `upper`: the upper corners' cells kept too (a probe's); the lower ones always are.
    const LayerCells& CellsOfLayer(int l, bool upper);
    CellView LayerCellsOf(int l) const;
    const LayerGrid& GridOf(int layer);
    template <bool kSameLayer>
    void Probe(const LayerGrid& g, const Bounds& b, const Cells& p, uint32_t i);
    typedef float Floats __attribute__((vector_size(16)));
    void TestRun(const Floats* bb, uint32_t i, uint32_t begin, uint32_t end, bool sameLayer);
    void ProbeInBatches(const LayerGrid& g, const LayerView& probes, const CellView& cells);
    void TestAgainst(const Bounds& b, uint32_t i, const LayerView& layer, uint32_t from);
    void TryPair(const Bounds& a, uint32_t i, const Bounds& b, uint32_t j);
    void TryCandidate(uint32_t i, uint32_t j);
    Found PairOf(uint32_t i, uint32_t j) const;
    bool ExactOverlap(const Proxy& a, const Proxy& b) const;
    void SortPairs();
    void Dispatch();
    bool Live(const Pair& p) const;
    void Deliver(const Pair& p, Event e);

    // Registered colliders in the order they joined, which is serial order until the serials
    // wrap. One that leaves leaves a hole; they are closed once they are an eighth of the list.
    std::vector<Collider2D*> colliders_;
    std::vector<const GameObject*> objects_;  // each one's object, read without the collider
    size_t holes_ = 0;
    uint32_t nextSerial_ = 1;
    bool wrapped_ = false;  // the serials wrapped, and the list may not follow them
    uint32_t matrix_[kMaxLayers];
    float cellSize_ = 1, invCellSize_ = 1;
    bool stepping_ = false;

    // Per-Step buffers, kept for their capacity. The first proxyCount_ proxies are this Step's,
    // in collider order; layer l's bounds and proxies sit in blocks from l * layerRoom_,
    // layerCount_[l] of them.
    uint32_t proxyCount_ = 0;
    // The pairs' keys: (lower << keyShift_) | higher, of proxy indices while they follow the
    // serials (as they do until the serials wrap), else of the serials.
    bool bySerial_ = false;
    bool sameLayer_ = false;  // the layer pair being searched is one layer with itself
    uint32_t keyShift_ = 1;
    std::vector<Proxy> proxies_;
    std::vector<WorldShape> boxes_;
    std::vector<float> layerBounds_;  // per layer: minX, minY, maxX, maxY blocks
    std::vector<uint32_t> layerProxies_;
    std::vector<int32_t> layerCells_;  // per layer: x0, y0, x1, y1 blocks
    std::vector<uint8_t> layerLarge_;
    size_t layerRoom_ = 0;
    uint32_t layerCount_[kMaxLayers] = {};
    LayerCells layerFacts_[kMaxLayers];
    LayerGrid grids_[kMaxLayers];
    std::vector<uint32_t> bucketStart_;
    // The grids' colliders, bucket by bucket: their bounds side by side, their proxies, and
    // their lower corner cells (which a hashed bucket shares with other cells).
    std::vector<float> entryMinX_, entryMinY_, entryMaxX_, entryMaxY_;
    std::vector<uint32_t> entryProxy_;
    std::vector<int32_t> entryX_, entryY_;
    size_t entryCount_ = 0;
    std::vector<uint32_t> fill_;  // scratch for a grid's build: each collider's bucket
    // A probe's run of grid entries, and a pair whose bounds meet: ProbeInBatches' passes.
    struct Run {
        uint32_t begin, end, probe;
    };
    struct Candidate {
        uint32_t i, j;
    };
    std::vector<Run> runs_;
    std::vector<Candidate> found_;
    std::vector<Found> pairs_;
    std::vector<Found> sortScratch_;
    std::vector<uint64_t> previous_;  // the serial keys of the last Step's overlaps, sorted
    std::vector<uint64_t> current_;
};

}  // namespace engine
