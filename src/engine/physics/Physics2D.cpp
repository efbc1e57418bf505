#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics2D::kMaxLayers;
}

// The cells that bounds cover, kept far from the integer limits: all four corners at once, each
// rounded down by hand without a branch (floor is a library call on the baseline target, and
// half the coordinates are negative, which would make a branch a coin toss).
Physics2D::Cells CellsOf(const Physics2D::Bounds& b, float invCell) {
    typedef float Floats __attribute__((vector_size(16)));
    typedef int32_t Ints __attribute__((vector_size(16)));
    const Floats lo = {-1.0e9f, -1.0e9f, -1.0e9f, -1.0e9f};
    const Floats hi = {1.0e9f, 1.0e9f, 1.0e9f, 1.0e9f};
    Floats v = Floats{b.minX, b.minY, b.maxX, b.maxY} * invCell;
    v = v < lo ? lo : v;
    v = v > hi ? hi : v;
    Ints i = __builtin_convertvector(v, Ints);
    i += v < __builtin_convertvector(i, Floats);  // true is -1: one down where truncation rose
    Physics2D::Cells c;
    c.x0 = i[0];
    c.y0 = i[1];
    c.x1 = i[2];
    c.y1 = i[3];
    return c;
}

uint32_t BucketOf(int32_t cx, int32_t cy, uint32_t mask) {
    uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^ static_cast<uint32_t>(cy) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & mask;
}

// Grows a per-Step buffer with room to spare, so that a frame a little busier than any before
// does not allocate again.
template <class T>
void Reserve(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(n + n / 2 + 16);
}

struct SteppingScope {
    bool& flag;
    explicit SteppingScope(bool& f) : flag(f) { flag = true; }
    ~SteppingScope() { flag = false; }
};

}  // namespace

Physics2D::Physics2D() {
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFu);
}
Physics2D::~Physics2D() = default;

void Physics2D::Register(Collider2D* c) {
    if (c->serial_ != 0) return;
    c->serial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;  // 0 means "not registered"
    c->index_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(c);
}

// Swap-remove: the list's order carries no meaning, the serials do.
void Physics2D::Unregister(Collider2D* c) {
    if (c->serial_ == 0) return;
    assert(c->index_ < colliders_.size() && colliders_[c->index_] == c);
    Collider2D* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    c->serial_ = 0;
}

void Physics2D::Forget(Component* c) {
    if (auto* col = dynamic_cast<Collider2D*>(c)) Unregister(col);
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    assert(ValidLayer(a) && ValidLayer(b));
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool Physics2D::LayersCollide(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (matrix_[a] >> b) & 1u;
}

void Physics2D::SetCellSize(float size) {
    assert(size > 0);
    if (!(size > 0)) return;
    cellSize_ = size;
    invCellSize_ = 1 / size;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
    return WorldShape::Of(a).Overlaps(WorldShape::Of(b));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius,
                                                     unsigned layerMask) const {
    std::vector<Collider2D*> out;
    OverlapCircle(centre, radius, out, layerMask);
    return out;
}

void Physics2D::OverlapCircle(Vector2 centre, float radius, std::vector<Collider2D*>& out,
                              unsigned layerMask) const {
    out.clear();
    const WorldShape query = WorldShape::Circle(centre, radius);
    for (Collider2D* c : colliders_) {
        const GameObject& obj = c->gameObject();
        if (obj.isDestroyed() || !ValidLayer(obj.layer) || !((layerMask >> obj.layer) & 1u))
            continue;
        if (WorldShape::Of(*c).Overlaps(query)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->serial_ < y->serial_; });
}

// The contact phase: place every collider, find and test the candidate pairs layer pair by
// layer pair, then send the events in serial order.
// The four steps of the pass, as the header tells them.
void Physics2D::Step() {
    assert(!stepping_ && "Physics2D::Step called from a contact callback");
    if (stepping_) return;
    SteppingScope scope(stepping_);
    Gather();
    FindPairs();
    SortPairs();
    Dispatch();
}

// Into key order. A radix sort by bytes for the usual hundreds of pairs (a comparison sort
// guesses wrong at half its branches there), skipping the bytes all keys share.
void Physics2D::SortPairs() {
    const size_t n = pairs_.size();
    if (n < 64) {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Found& x, const Found& y) { return x.key < y.key; });
        return;
    }
    Reserve(sortScratch_, n);
    sortScratch_.resize(n);
    // Only the bytes a serial can have this Step, in each half of the key.
    int bytes = 1;
    while (bytes < 4 && (maxSerial_ >> (8 * bytes)) != 0) ++bytes;
    int digits[8], nDigits = 0;
    for (int half = 0; half < 8; half += 4)
        for (int k = 0; k < bytes; ++k) digits[nDigits++] = half + k;
    uint32_t counts[8][256];
    for (int k = 0; k < nDigits; ++k) std::fill(std::begin(counts[k]), std::end(counts[k]), 0u);
    for (const Found& f : pairs_)
        for (int k = 0; k < nDigits; ++k) ++counts[k][(f.key >> (8 * digits[k])) & 0xFF];
    Found* from = pairs_.data();
    Found* to = sortScratch_.data();
    for (int k = 0; k < nDigits; ++k) {
        const int shift = 8 * digits[k];
        uint32_t* c = counts[k];
        if (c[(from[0].key >> shift) & 0xFF] == n) continue;  // one value: already in order
        uint32_t run = 0;
        for (int v = 0; v < 256; ++v) {
            const uint32_t count = c[v];
            c[v] = run;
            run += count;
        }
        for (size_t i = 0; i < n; ++i) to[c[(from[i].key >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != pairs_.data()) std::copy(from, from + n, pairs_.data());
}

// The collider's world shape, or false when its transform holds NaN or infinity.
__attribute__((always_inline)) inline bool Physics2D::Place(Collider2D& c, const GameObject& obj,
                                                            Proxy& p, Bounds& b) {
    p.collider = &c;
    p.object = &obj;
    p.serial = c.serial_;
    p.layer = static_cast<uint8_t>(obj.layer);
    p.box = kNoBox;
    const Transform& t = obj.transform();
    if (c.shape() == Collider2D::Shape::Circle && obj.parent() == nullptr && t.localEulerZ == 0) {
        // The common case: the world values are the local ones.
        const Vector3& pos = t.localPosition;
        const Vector3& scale = t.localScale;
        p.cx = pos.x;
        p.cy = pos.y;
        if (!(c.offset == Vector2{})) {
            p.cx = pos.x + c.offset.x * scale.x;
            p.cy = pos.y + c.offset.y * scale.y;
        }
        float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
        p.radius = std::fabs(static_cast<const CircleCollider2D&>(c).radius * s);
        const float ex = p.radius + WorldShape::kTouchSlop, ey = ex;
        b.minX = p.cx - ex;
        b.minY = p.cy - ey;
        b.maxX = p.cx + ex;
        b.maxY = p.cy + ey;
        return std::isfinite(b.minX) && std::isfinite(b.maxX) && std::isfinite(b.minY) &&
               std::isfinite(b.maxY);
    }
    return PlaceByTransform(c, p, b);
}

// Everything else: through the transform chain.
bool Physics2D::PlaceByTransform(Collider2D& c, Proxy& p, Bounds& b) {
    const WorldShape s = WorldShape::Of(c);
    if (!s.finite) return false;
    b.minX = s.minX;
    b.minY = s.minY;
    b.maxX = s.maxX;
    b.maxY = s.maxY;
    p.cx = s.centre.x;
    p.cy = s.centre.y;
    p.radius = s.radius;
    if (s.kind == Collider2D::Shape::Box) {
        p.box = static_cast<uint32_t>(boxes_.size());
        if (boxes_.size() == boxes_.capacity()) Reserve(boxes_, boxes_.size() + 1);
        boxes_.push_back(s);
    }
    return true;
}

void Physics2D::Gather() {
    const size_t n = colliders_.size();
    // The placed arrays only grow; proxyCount_ says how much of them this Step fills.
    if (proxies_.size() < n) {
        const size_t room = n + n / 2 + 16;
        bounds_.resize(room);
        cells_.resize(room);
        proxies_.resize(room);
        // Room for every collider in each layer's list, so that the lists fill as the colliders
        // are placed, with no second pass.
        layerRoom_ = room;
        byLayer_.resize(kMaxLayers * room);
    }
    boxes_.clear();
    // Overlaps seldom outnumber colliders; room for that many keeps the pair lists still.
    Reserve(pairs_, n);
    Reserve(sortScratch_, n);
    Reserve(current_, n);
    Reserve(previous_, n);
    uint32_t count[kMaxLayers] = {};
    uint32_t maxSerial = 0;
    uint32_t m = 0;
    Collider2D* const* list = colliders_.data();
    uint32_t* lists = byLayer_.data();
    constexpr size_t kAhead = 16;
    for (size_t k = 0; k < n; ++k) {
        // The colliders and their objects are scattered on the heap: ask for them early.
        if (k + kAhead < n) __builtin_prefetch(list[k + kAhead]);
        if (k + kAhead / 2 < n) {
            // The fields read below: the layer, the transform, and the flags and parent after it.
            const GameObject& o = list[k + kAhead / 2]->gameObject();
            __builtin_prefetch(&o.layer);
            __builtin_prefetch(reinterpret_cast<const char*>(&o.transform()) + sizeof(Transform));
        }
        Collider2D& c = *list[k];
        const GameObject& obj = c.gameObject();
        if (!c.ready_ || obj.isDestroyed() || !ValidLayer(obj.layer)) continue;
        Proxy& p = proxies_[m];
        Bounds b;  // kept in registers for the cells
        if (!Place(c, obj, p, b)) continue;
        bounds_[m] = b;
        cells_[m] = CellsOf(b, invCellSize_);
        lists[p.layer * layerRoom_ + count[p.layer]++] = m;
        maxSerial = std::max(maxSerial, p.serial);
        ++m;
    }
    proxyCount_ = m;
    maxSerial_ = maxSerial;
    for (int l = 0; l < kMaxLayers; ++l) {
        layerCount_[l] = count[l];
        grids_[l].built = false;
    }
    entryCount_ = 0;
    bucketStart_.clear();
}

// Every pair of layers that the matrix lets meet, each layer with itself included.
void Physics2D::FindPairs() {
    pairs_.clear();
    for (int a = 0; a < kMaxLayers; ++a) {
        if (layerCount_[a] == 0) continue;
        for (int b = a; b < kMaxLayers; ++b) {
            if (layerCount_[b] == 0 || !((matrix_[a] >> b) & 1u)) continue;
            if (a == b)
                SameLayerPairs(a);
            else
                LayerPairs(a, b);
        }
    }
}

namespace {

// Covers too many cells: kept out of the grids and tested against the whole layer instead.
bool IsLarge(const Physics2D::Cells& c) {
    return (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.y1} - c.y0 + 1) > Physics2D::kMaxCellsPerProxy;
}

// Testing every pair is cheaper than a grid when one side is this small: a grid costs some
// ten plain bounds tests per collider to build and to probe.
bool TestEveryPair(uint64_t small, uint64_t big) {
    return small * big <= 12 * (small + big);
}

}  // namespace

// The larger layer goes into a grid (cheap: one entry per collider), the smaller one probes it
// (dearer: a look around each collider).
void Physics2D::LayerPairs(int a, int b) {
    const uint32_t na = layerCount_[a], nb = layerCount_[b];
    const int small = na <= nb ? a : b, big = na <= nb ? b : a;
    const uint32_t *s0 = LayerBegin(small), *s1 = LayerEnd(small);
    const uint32_t *b0 = LayerBegin(big), *b1 = LayerEnd(big);
    if (TestEveryPair(std::min(na, nb), std::max(na, nb))) {
        for (const uint32_t* i = s0; i < s1; ++i)
            for (const uint32_t* j = b0; j < b1; ++j) TryPair(*i, *j);
        return;
    }
    const LayerGrid& g = GridOf(big);
    for (const uint32_t* i = s0; i < s1; ++i) {
        if (!IsLarge(cells_[*i])) {
            Probe(g, *i, false);
            continue;
        }
        for (const uint32_t* j = b0; j < b1; ++j) TryPair(*i, *j);
    }
    if (g.large == 0) return;
    // The big layer's large ones are not in its grid; the small layer's large ones met them.
    for (const uint32_t* j = b0; j < b1; ++j) {
        if (!IsLarge(cells_[*j])) continue;
        for (const uint32_t* i = s0; i < s1; ++i)
            if (!IsLarge(cells_[*i])) TryPair(*j, *i);
    }
}

// A layer that meets itself: every pair in a small one, else each collider probes the layer's
// grid for those after it, then the large ones meet the rest of the layer (two large ones once).
void Physics2D::SameLayerPairs(int layer) {
    const uint32_t *l0 = LayerBegin(layer), *l1 = LayerEnd(layer);
    const uint64_t n = static_cast<uint64_t>(l1 - l0);
    if (TestEveryPair(n / 2, n)) {
        for (const uint32_t* i = l0; i < l1; ++i)
            for (const uint32_t* j = i + 1; j < l1; ++j) TryPair(*i, *j);
        return;
    }
    const LayerGrid& g = GridOf(layer);
    for (const uint32_t* i = l0; i < l1; ++i)
        if (!IsLarge(cells_[*i])) Probe(g, *i, true);
    if (g.large == 0) return;
    for (const uint32_t* i = l0; i < l1; ++i) {
        if (!IsLarge(cells_[*i])) continue;
        for (const uint32_t* j = l0; j < l1; ++j)
            if (j != i && (!IsLarge(cells_[*j]) || j > i)) TryPair(*i, *j);
    }
}

// Bins the layer's colliders (large ones aside) by a counting sort on their lower corner cells:
// into one bucket per cell when those cells span few enough, else into hashed buckets.
const Physics2D::LayerGrid& Physics2D::GridOf(int layer) {
    LayerGrid& g = grids_[layer];
    if (g.built) return g;
    g = LayerGrid{};
    g.built = true;
    const uint32_t *l0 = LayerBegin(layer), *l1 = LayerEnd(layer);
    uint32_t members = 0;
    for (const uint32_t* i = l0; i < l1; ++i) {
        const Cells& c = cells_[*i];
        if (IsLarge(c)) {
            ++g.large;
            continue;
        }
        if (members++ == 0) {
            g.x0 = g.x1 = c.x0;
            g.y0 = g.y1 = c.y0;
        }
        g.x0 = std::min(g.x0, c.x0), g.x1 = std::max(g.x1, c.x0);
        g.y0 = std::min(g.y0, c.y0), g.y1 = std::max(g.y1, c.y0);
        g.spanX = std::max(g.spanX, c.x1 - c.x0);
        g.spanY = std::max(g.spanY, c.y1 - c.y0);
    }
    g.base = static_cast<uint32_t>(bucketStart_.size());
    if (members == 0) {
        g.dense = true;  // empty: every probe falls outside
        g.x1 = g.x0 - 1;
        return g;
    }
    const uint64_t spanned = static_cast<uint64_t>(int64_t{g.x1} - g.x0 + 1) *
                             static_cast<uint64_t>(int64_t{g.y1} - g.y0 + 1);
    // A flat array costs a pass over its cells; hashing costs a little on every probe.
    g.dense = spanned <= 4 * uint64_t{members} + 256;
    if (g.dense) {
        g.width = static_cast<uint32_t>(g.x1 - g.x0 + 1);
        g.buckets = static_cast<uint32_t>(spanned);
    } else {
        g.buckets = 16;
        while (g.buckets < 2 * members) g.buckets *= 2;
    }
    auto bucket = [&g](int32_t cx, int32_t cy) {
        return g.dense
                   ? static_cast<uint32_t>(cy - g.y0) * g.width + static_cast<uint32_t>(cx - g.x0)
                   : BucketOf(cx, cy, g.buckets - 1);
    };
    const size_t firstEntry = entryCount_;
    // Room for either kind, so that a layer switching between them does not allocate.
    Reserve(bucketStart_, g.base + 4 * size_t{members} + 256 + 1);
    Reserve(bucketStart_, g.base + g.buckets + 1);
    bucketStart_.resize(g.base + g.buckets + 1, 0);
    uint32_t* start = bucketStart_.data() + g.base;
    // Each collider's bucket, worked out once for both passes (kNoBox marks a large one).
    if (bucketOf_.size() < layerCount_[layer]) bucketOf_.resize(layerCount_[layer] * 3 / 2 + 16);
    uint32_t* bk = bucketOf_.data();
    for (const uint32_t* i = l0; i < l1; ++i, ++bk) {
        const Cells& c = cells_[*i];
        *bk = IsLarge(c) ? kNoBox : bucket(c.x0, c.y0);
        if (*bk != kNoBox) ++start[*bk];
    }
    uint32_t run = static_cast<uint32_t>(firstEntry);
    for (uint32_t k = 0; k <= g.buckets; ++k) {
        run += start[k];
        start[k] = run;
    }
    // Like the placed arrays, the entries only grow: every one used is written below.
    entryCount_ = firstEntry + members;
    if (entries_.size() < entryCount_) entries_.resize(entryCount_ + entryCount_ / 2 + 16);
    bk = bucketOf_.data();
    for (const uint32_t* i = l0; i < l1; ++i, ++bk)
        if (*bk != kNoBox) entries_[--start[*bk]] = {bounds_[*i], *i};
    // The sentinel bucket held nothing, so it still ends the last real one.
    return g;
}

// Proxy i looks for the grid's colliders whose bounds meet its own: those whose lower corner
// lies within the grid's widest reach left of and below its cells. Within one layer each pair
// is taken from its lower proxy index.
void Physics2D::Probe(const LayerGrid& g, uint32_t i, bool sameLayer) {
    const Cells& p = cells_[i];
    const Bounds& b = bounds_[i];
    auto consider = [&](const CellEntry& q) {
        const bool meet = (q.bounds.maxX >= b.minX) & (b.maxX >= q.bounds.minX) &
                          (q.bounds.maxY >= b.minY) & (b.maxY >= q.bounds.minY);
        if (meet & (!sameLayer | (q.proxy > i))) TryCandidate(i, q.proxy);
    };
    const int32_t fromX = p.x0 - g.spanX, fromY = p.y0 - g.spanY;
    if (g.dense) {
        const int32_t x0 = std::max(fromX, g.x0), x1 = std::min(p.x1, g.x1);
        const int32_t y0 = std::max(fromY, g.y0), y1 = std::min(p.y1, g.y1);
        if (x0 > x1) return;
        for (int32_t cy = y0; cy <= y1; ++cy) {
            // The cells of a row are neighbours among the buckets: one run of entries covers
            // x0..x1, and the tests are plain arithmetic, so that a probe costs few
            // hard-to-predict branches.
            const uint32_t row = g.base + static_cast<uint32_t>(cy - g.y0) * g.width;
            const uint32_t begin = bucketStart_[row + static_cast<uint32_t>(x0 - g.x0)];
            const uint32_t end = bucketStart_[row + static_cast<uint32_t>(x1 - g.x0) + 1];
            for (uint32_t e = begin; e < end; ++e) consider(entries_[e]);
        }
        return;
    }
    const uint32_t mask = g.buckets - 1;
    for (int32_t cy = fromY; cy <= p.y1; ++cy) {
        for (int32_t cx = fromX; cx <= p.x1; ++cx) {
            const uint32_t k = g.base + BucketOf(cx, cy, mask);
            for (uint32_t e = bucketStart_[k]; e < bucketStart_[k + 1]; ++e) {
                const CellEntry& q = entries_[e];
                // Buckets are shared by cells here: only the entries of this cell count.
                const Cells& qc = cells_[q.proxy];
                if (qc.x0 == cx && qc.y0 == cy) consider(q);
            }
        }
    }
}

void Physics2D::TryPair(uint32_t i, uint32_t j) {
    const Bounds& a = bounds_[i];
    const Bounds& b = bounds_[j];
    // Plain arithmetic: most bounds miss, in no pattern a branch could learn.
    const bool meet =
        (a.maxX >= b.minX) & (b.maxX >= a.minX) & (a.maxY >= b.minY) & (b.maxY >= a.minY);
    if (meet) TryCandidate(i, j);
}

// Bounds that meet: the exact test, and the pair's record when it holds.
void Physics2D::TryCandidate(uint32_t i, uint32_t j) {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    if (a.object == b.object || !ExactOverlap(a, b)) return;
    const bool aFirst = a.serial < b.serial;
    const Proxy& lo = aFirst ? a : b;
    if (pairs_.size() == pairs_.capacity()) Reserve(pairs_, pairs_.size() + 1);
    pairs_.push_back(
        {(uint64_t{lo.serial} << 32) | (aFirst ? b : a).serial, aFirst ? i : j, aFirst ? j : i});
}

bool Physics2D::ExactOverlap(const Proxy& a, const Proxy& b) const {
    if (a.box == kNoBox && b.box == kNoBox) {
        float dx = b.cx - a.cx, dy = b.cy - a.cy;
        return WorldShape::Touching(std::sqrt(dx * dx + dy * dy), a.radius + b.radius);
    }
    auto shapeOf = [this](const Proxy& p) {
        if (p.box != kNoBox) return boxes_[p.box];
        WorldShape s;
        s.centre = {p.cx, p.cy};
        s.radius = p.radius;
        return s;
    };
    return shapeOf(a).Overlaps(shapeOf(b));
}

// Enter for pairs missing from the last Step's list (both lists are sorted), stay for pairs
// with a collider that wants it.
void Physics2D::Dispatch() {
    current_.clear();
    Reserve(current_, pairs_.size());
    Reserve(previous_, pairs_.size());  // the two trade places at the end
    size_t k = 0;
    for (const Found& f : pairs_) {
        const Proxy& lo = proxies_[f.lo];
        const Proxy& hi = proxies_[f.hi];
        const Pair p{f.key, lo.collider, hi.collider, lo.serial, hi.serial};
        current_.push_back(p.key);
        while (k < previous_.size() && previous_[k] < p.key) ++k;
        const bool isNew = k == previous_.size() || previous_[k] != p.key;
        if (isNew) Deliver(p, Event::Enter);
        if ((p.a->wantsStay || p.b->wantsStay) && Live(p)) Deliver(p, Event::Stay);
    }
    previous_.swap(current_);
}

bool Physics2D::Live(const Pair& p) const {
    return p.a->serial_ == p.serialA && p.b->serial_ == p.serialB &&
           !p.a->gameObject().isDestroyed() && !p.b->gameObject().isDestroyed();
}

void Physics2D::Deliver(const Pair& p, Event e) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? p.a : p.b;
        Collider2D* other = side == 0 ? p.b : p.a;
        GameObject& obj = self->gameObject();
        // By index: a callback may add components.
        for (size_t i = 0; i < obj.components().size(); ++i) {
            if (!Live(p)) return;
            Component* c = obj.components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (e == Event::Enter)
                c->OnTriggerEnter2D(*other);
            else
                c->OnTriggerStay2D(*other);
        }
    }
}

}  // namespace engine
