#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics2D::kMaxLayers;
}

typedef float Floats __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));

Floats Load4(const float* p) {
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
Floats Splat(float x) {
    return Floats{x, x, x, x};
}
// The lanes that are true, as bits.
unsigned MaskOf(Ints m) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
    return (m[0] & 1u) | (m[1] & 2u) | (m[2] & 4u) | (m[3] & 8u);
#endif
}
Floats Clamp(Floats v, Floats lo, Floats hi) {
#if defined(__SSE2__)
    return _mm_min_ps(_mm_max_ps(v, lo), hi);
#else
    v = v < lo ? lo : v;
    return v > hi ? hi : v;
#endif
}
// Which of four bounds meet bounds b (bMinX.. each splat).
Ints Meet(Floats minX, Floats minY, Floats maxX, Floats maxY, Floats bMinX, Floats bMinY,
          Floats bMaxX, Floats bMaxY) {
    return (maxX >= bMinX) & (bMaxX >= minX) & (maxY >= bMinY) & (bMaxY >= minY);
}
// Cell coordinates, kept far from the integer limits and rounded down by hand without a branch
// (floor is a library call on the baseline target).
Ints CellOf(Floats v, Floats invCell, Floats& floored) {
    const Floats lim = Splat(1.0e9f);
    v = Clamp(v * invCell, -lim, lim);
    Ints i = __builtin_convertvector(v, Ints);
    Floats f = __builtin_convertvector(i, Floats);
    const Ints up = v < f;  // true is -1: one down where truncation rose
    i += up;
    floored = f - (reinterpret_cast<Floats>(up & reinterpret_cast<Ints>(Splat(1.0f))));
    return i;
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

// A hole keeps the others in the order they joined: the serials' order, which the pass sorts
// its pairs by.
void Physics2D::Unregister(Collider2D* c) {
    if (c->serial_ == 0) return;
    assert(c->index_ < colliders_.size() && colliders_[c->index_] == c);
    colliders_[c->index_] = nullptr;
    ++holes_;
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
        if (c == nullptr) continue;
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
// guesses wrong at half its branches there), over the bytes the keys can have this Step.
void Physics2D::SortPairs() {
    const size_t n = pairs_.size();
    if (n < 64) {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Found& x, const Found& y) { return x.key < y.key; });
        return;
    }
    Reserve(sortScratch_, n);
    sortScratch_.resize(n);
    const int nDigits = static_cast<int>((2 * keyShift_ + 7) / 8);
    uint32_t counts[8][256];
    for (int k = 0; k < nDigits; ++k) std::fill(std::begin(counts[k]), std::end(counts[k]), 0u);
    for (const Found& f : pairs_)
        for (int k = 0; k < nDigits; ++k) ++counts[k][(f.key >> (8 * k)) & 0xFF];
    Found* from = pairs_.data();
    Found* to = sortScratch_.data();
    for (int k = 0; k < nDigits; ++k) {
        const int shift = 8 * k;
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
        proxies_.resize(room);
        gridded_.resize(room);
        // Room for every collider in each layer's block, so that the blocks fill as the
        // colliders are placed, with no second pass.
        layerRoom_ = room;
        layerBounds_.resize(4 * kMaxLayers * room);
        layerProxies_.resize(kMaxLayers * room);
        layerCells_.resize(4 * kMaxLayers * room);
        layerLarge_.resize(kMaxLayers * room);
    }
    boxes_.clear();
    // Overlaps seldom outnumber colliders; room for that many keeps the pair lists still.
    Reserve(pairs_, n);
    Reserve(sortScratch_, n);
    Reserve(current_, n);
    Reserve(previous_, n);
    if (holes_ > 0)
        GatherAll<true>();
    else
        GatherAll<false>();
    holes_ = 0;
    for (LayerCells& f : layerFacts_) f.built = false;
    grid_.layer = -1;
}

// Places every collider in its layer's block; with kClose, also closes the list's holes,
// keeping the order.
template <bool kClose>
void Physics2D::GatherAll() {
    const size_t n = colliders_.size();
    uint32_t count[kMaxLayers] = {};
    uint32_t lastSerial = 0;
    bool ordered = true;
    uint32_t maxSerial = 0;
    uint32_t m = 0;
    size_t kept = 0;
    Collider2D** list = colliders_.data();
    float* bounds = layerBounds_.data();
    uint32_t* ids = layerProxies_.data();
    Proxy* proxies = proxies_.data();
    const size_t room = layerRoom_;
    const Floats pad = {-WorldShape::kTouchSlop, -WorldShape::kTouchSlop, WorldShape::kTouchSlop,
                        WorldShape::kTouchSlop};
    const Floats sign = {-1, -1, 1, 1};
    for (size_t k = 0; k < n; ++k) {
        // The colliders and their objects are scattered on the heap: ask for them early.
        constexpr size_t kAhead = 16;
        if (k + kAhead < n && list[k + kAhead]) {
            // Its fields straddle two lines.
            __builtin_prefetch(list[k + kAhead]);
            __builtin_prefetch(reinterpret_cast<const char*>(list[k + kAhead]) + 64);
        }
        if (k + kAhead / 2 < n && list[k + kAhead / 2]) {
            // The fields read below: the layer, the transform, and the flags and parent after it.
            const GameObject& o = list[k + kAhead / 2]->gameObject();
            __builtin_prefetch(&o.layer);
            __builtin_prefetch(reinterpret_cast<const char*>(&o.transform()) + sizeof(Transform));
        }
        Collider2D* const cp = list[k];
        if (kClose) {
            if (cp == nullptr) continue;
            cp->index_ = static_cast<uint32_t>(kept);
            list[kept++] = cp;
        }
        Collider2D& c = *cp;
        const GameObject& obj = c.gameObject();
        if (!c.ready_ || obj.isDestroyed() || !ValidLayer(obj.layer)) continue;
        Proxy& p = proxies[m];
        p.collider = &c;
        p.object = &obj;
        p.serial = c.serial_;
        p.box = kNoBox;
        const Transform& t = obj.transform();
        Floats v;
        if (c.shape() == Collider2D::Shape::Circle && obj.parent() == nullptr && t.localEulerZ == 0)
            [[likely]] {
            // The common case: the world values are the local ones.
            const Vector3& pos = t.localPosition;
            const Vector3& scale = t.localScale;
            p.cx = pos.x + c.offset.x * scale.x;
            p.cy = pos.y + c.offset.y * scale.y;
            const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
            p.radius = std::fabs(static_cast<const CircleCollider2D&>(c).radius * s);
            const Floats centre = {p.cx, p.cy, p.cx, p.cy};
            v = centre + sign * p.radius + pad;
        } else {
            Bounds b;
            if (!PlaceByTransform(c, p, b)) continue;
            v = Floats{b.minX, b.minY, b.maxX, b.maxY};
        }
        // NaN or infinity anywhere: never overlaps.
        if (MaskOf((v - v) == Floats{}) != 0xF) continue;
        const size_t l = static_cast<size_t>(obj.layer);
        const size_t at = count[l]++;
        float* block = bounds + 4 * l * room + at;
        block[0] = v[0];
        block[room] = v[1];
        block[2 * room] = v[2];
        block[3 * room] = v[3];
        ids[l * room + at] = m;
        ordered &= p.serial > lastSerial;
        lastSerial = p.serial;
        maxSerial = std::max(maxSerial, p.serial);
        ++m;
    }
    if (kClose) colliders_.resize(kept);
    proxyCount_ = m;
    bySerial_ = !ordered;
    const uint32_t widest = bySerial_ ? maxSerial : (m > 0 ? m - 1 : 0);
    keyShift_ = 1;
    while (keyShift_ < 32 && (widest >> keyShift_) != 0) ++keyShift_;
    std::copy(std::begin(count), std::end(count), layerCount_);
}

Physics2D::LayerView Physics2D::Layer(int l) const {
    const size_t room = layerRoom_;
    const float* block = layerBounds_.data() + 4 * static_cast<size_t>(l) * room;
    return {block,
            block + room,
            block + 2 * room,
            block + 3 * room,
            layerProxies_.data() + static_cast<size_t>(l) * room,
            layerCount_[l]};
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

// Testing every pair is cheaper than a grid when one side is this small: a grid costs some
// ten plain bounds tests per collider to build and to probe.
bool TestEveryPair(uint64_t small, uint64_t big) {
    return small * big <= 24 * (small + big);
}

}  // namespace

// Bounds b (proxy i) against the layer's colliders from `from` on, four at a time: most miss,
// and a test of four costs about what one does.
void Physics2D::TestAgainst(const Bounds& b, uint32_t i, const LayerView& layer, uint32_t from) {
    const Floats bMinX = Splat(b.minX), bMinY = Splat(b.minY);
    const Floats bMaxX = Splat(b.maxX), bMaxY = Splat(b.maxY);
    uint32_t k = from;
    for (; k + 4 <= layer.n; k += 4) {
        unsigned mask =
            MaskOf(Meet(Load4(layer.minX + k), Load4(layer.minY + k), Load4(layer.maxX + k),
                        Load4(layer.maxY + k), bMinX, bMinY, bMaxX, bMaxY));
        for (; mask != 0; mask &= mask - 1)
            TryCandidate(i, layer.proxy[k + static_cast<uint32_t>(__builtin_ctz(mask))]);
    }
    for (; k < layer.n; ++k) TryPair(b, i, layer.BoundsAt(k), layer.proxy[k]);
}

// The smaller layer goes into a grid (in every cell a probe that meets it may start from),
// the larger one looks in the cell of each collider's lower corner: one look each for the
// small shots that are the most numerous.
void Physics2D::LayerPairs(int a, int b) {
    const uint32_t na = layerCount_[a], nb = layerCount_[b];
    const int small = na <= nb ? a : b, big = na <= nb ? b : a;
    const LayerView s = Layer(small), g = Layer(big);
    if (TestEveryPair(s.n, g.n)) {
        for (uint32_t i = 0; i < s.n; ++i) TestAgainst(s.BoundsAt(i), s.proxy[i], g, 0);
        return;
    }
    const LayerCells& probes = CellsOfLayer(big);
    CellsOfLayer(small);
    const LayerGrid& grid = GridFor(small, probes.spanX, probes.spanY);
    const CellView cells = LayerCellsOf(big);
    for (uint32_t j = 0; j < g.n; ++j) {
        const Bounds bj = g.BoundsAt(j);
        if (cells.large[j]) [[unlikely]]
            TestAgainst(bj, g.proxy[j], s, 0);  // all of the small layer
        else
            Probe<false>(grid, bj, cells.x0[j], cells.y0[j], g.proxy[j]);
    }
    if (grid.left == 0) return;
    // The small layer's colliders left out of its grid meet the probes here; the big layer's
    // large ones met them above.
    for (uint32_t i = 0; i < s.n; ++i) {
        if (gridded_[i]) continue;
        const Bounds bi = s.BoundsAt(i);
        for (uint32_t j = 0; j < g.n; ++j)
            if (!cells.large[j]) TryPair(bi, s.proxy[i], g.BoundsAt(j), g.proxy[j]);
    }
}

// A layer that meets itself: every pair in a small one, else each collider looks in the
// layer's grid for those after it; then the pairs the grid cannot give (a collider left out of
// it, or a large one that does not probe) are tested one by one.
void Physics2D::SameLayerPairs(int layer) {
    const LayerView l = Layer(layer);
    if (TestEveryPair(l.n / 2, l.n)) {
        for (uint32_t i = 0; i + 1 < l.n; ++i) TestAgainst(l.BoundsAt(i), l.proxy[i], l, i + 1);
        return;
    }
    const LayerCells& facts = CellsOfLayer(layer);
    const LayerGrid& g = GridFor(layer, facts.spanX, facts.spanY);
    const CellView cells = LayerCellsOf(layer);
    // Proxy order is block order within a layer, so "after" reads the same in both.
    for (uint32_t i = 0; i < l.n; ++i)
        if (!cells.large[i]) Probe<true>(g, l.BoundsAt(i), cells.x0[i], cells.y0[i], l.proxy[i]);
    if (g.left == 0 && facts.large == 0) return;
    // The probes gave the pairs x < y with x probing and y in the grid.
    for (uint32_t y = 0; y < l.n; ++y) {
        const Bounds by = l.BoundsAt(y);
        if (!gridded_[y]) {
            for (uint32_t x = 0; x < y; ++x) TryPair(l.BoundsAt(x), l.proxy[x], by, l.proxy[y]);
            continue;
        }
        for (uint32_t x = 0; x < y; ++x)
            if (cells.large[x]) TryPair(l.BoundsAt(x), l.proxy[x], by, l.proxy[y]);
    }
}

Physics2D::CellView Physics2D::LayerCellsOf(int l) const {
    const size_t room = layerRoom_;
    const int32_t* block = layerCells_.data() + 4 * static_cast<size_t>(l) * room;
    return {block, block + room, block + 2 * room, block + 3 * room,
            layerLarge_.data() + static_cast<size_t>(l) * room};
}

// The cells of the layer's colliders, once per Step, four colliders at a time, and how far
// the widest of them reaches. (The blocks have room past their last collider for the lanes
// beyond it.)
const Physics2D::LayerCells& Physics2D::CellsOfLayer(int layer) {
    LayerCells& f = layerFacts_[layer];
    if (f.built) return f;
    f = LayerCells{};
    f.built = true;
    const LayerView l = Layer(layer);
    const size_t room = layerRoom_;
    int32_t* x0 = layerCells_.data() + 4 * static_cast<size_t>(layer) * room;
    int32_t *y0 = x0 + room, *x1 = x0 + 2 * room, *y1 = x0 + 3 * room;
    uint8_t* large = layerLarge_.data() + static_cast<size_t>(layer) * room;
    const Floats inv = Splat(invCellSize_);
    const Floats limit = Splat(static_cast<float>(kMaxCellsPerProxy));
    Ints spanX = {}, spanY = {};
    for (uint32_t k = 0; k < l.n; k += 4) {
        Floats fx0, fy0, fx1, fy1;
        const Ints cx0 = CellOf(Load4(l.minX + k), inv, fx0);
        const Ints cy0 = CellOf(Load4(l.minY + k), inv, fy0);
        const Ints cx1 = CellOf(Load4(l.maxX + k), inv, fx1);
        const Ints cy1 = CellOf(Load4(l.maxY + k), inv, fy1);
        std::memcpy(x0 + k, &cx0, sizeof cx0);
        std::memcpy(y0 + k, &cy0, sizeof cy0);
        std::memcpy(x1 + k, &cx1, sizeof cx1);
        std::memcpy(y1 + k, &cy1, sizeof cy1);
        const Ints lanes = Ints{0, 1, 2, 3} + static_cast<int32_t>(k);
        const Ints valid = lanes < static_cast<int32_t>(l.n);
        const Floats one = Splat(1.0f);
        const Ints isLarge = ((fx1 - fx0 + one) * (fy1 - fy0 + one) > limit) & valid;
        const Ints keep = valid & ~isLarge;
        const Ints dx = (cx1 - cx0) & keep, dy = (cy1 - cy0) & keep;
        spanX = dx > spanX ? dx : spanX;
        spanY = dy > spanY ? dy : spanY;
        const unsigned bits = MaskOf(isLarge);
        if (bits == 0) [[likely]] {
            std::memset(large + k, 0, 4);
            continue;
        }
        for (uint32_t q = 0; q < 4; ++q) {
            large[k + q] = (bits >> q) & 1u;
            f.large += (bits >> q) & 1u;
        }
    }
    for (int q = 0; q < 4; ++q) {
        f.spanX = std::max(f.spanX, spanX[q]);
        f.spanY = std::max(f.spanY, spanY[q]);
    }
    return f;
}

// Bins the layer's colliders by a counting sort on the cells they sit in: into one bucket per
// cell when those cells span few enough, else into hashed buckets (where a collider goes once
// into a bucket that two of its cells share). Each bucket's colliders fill chunks of four.
const Physics2D::LayerGrid& Physics2D::GridFor(int layer, int32_t spanX, int32_t spanY) {
    LayerGrid& g = grid_;
    if (g.layer == layer && g.spanX == spanX && g.spanY == spanY) return g;
    g = LayerGrid{};
    g.layer = layer;
    g.spanX = spanX;
    g.spanY = spanY;
    const LayerView l = Layer(layer);
    const CellView cells = LayerCellsOf(layer);
    // The cells where the lower corner of a probe meeting collider k can lie.
    auto reach = [&](uint32_t k) {
        Cells c = cells.At(k);
        c.x0 -= spanX;
        c.y0 -= spanY;
        return c;
    };
    uint64_t covered = 0;
    bool any = false;
    for (uint32_t k = 0; k < l.n; ++k) {
        bool in = !cells.large[k];
        Cells c;
        uint64_t area = 0;
        if (in) {
            c = reach(k);
            area = static_cast<uint64_t>(c.x1 - c.x0 + 1) * static_cast<uint64_t>(c.y1 - c.y0 + 1);
            // Those reaching too many cells are tested against the other side one by one.
            in = area <= 4 * kMaxCellsPerProxy;
        }
        gridded_[k] = in;
        if (!in) {
            ++g.left;
            continue;
        }
        if (!any) {
            any = true;
            g.x0 = c.x0, g.x1 = c.x1;
            g.y0 = c.y0, g.y1 = c.y1;
        }
        g.x0 = std::min(g.x0, c.x0), g.x1 = std::max(g.x1, c.x1);
        g.y0 = std::min(g.y0, c.y0), g.y1 = std::max(g.y1, c.y1);
        covered += area;
    }
    if (!any) {
        g.dense = true;  // empty: every probe falls outside
        g.x1 = g.x0 - 1;
        return g;
    }
    const uint64_t spanned = static_cast<uint64_t>(int64_t{g.x1} - g.x0 + 1) *
                             static_cast<uint64_t>(int64_t{g.y1} - g.y0 + 1);
    // A flat array costs a pass over its cells; hashing costs a little on every probe.
    g.dense = spanned <= 4 * covered + 256;
    if (g.dense) {
        g.width = static_cast<uint32_t>(g.x1 - g.x0 + 1);
        g.buckets = static_cast<uint32_t>(spanned);
    } else {
        g.buckets = 16;
        while (g.buckets < 2 * covered) g.buckets *= 2;
    }
    // Room for either kind, so that a layer switching between them does not allocate.
    const size_t room = std::max<size_t>(g.buckets, 4 * covered + 256) + 1;
    Reserve(bucketChunks_, room);
    Reserve(fill_, room);
    bucketChunks_.resize(g.buckets);
    fill_.assign(g.buckets, 0);
    uint32_t* fill = fill_.data();
    // Calls f(bucket) once for each bucket the cells c fall in.
    auto forBuckets = [&g](const Cells& c, auto&& f) {
        if (g.dense) {
            for (int32_t cy = c.y0; cy <= c.y1; ++cy) {
                const uint32_t row = static_cast<uint32_t>(cy - g.y0) * g.width;
                for (int32_t cx = c.x0; cx <= c.x1; ++cx) f(row + static_cast<uint32_t>(cx - g.x0));
            }
            return;
        }
        uint32_t seen[4 * kMaxCellsPerProxy];
        uint32_t nSeen = 0;
        for (int32_t cy = c.y0; cy <= c.y1; ++cy)
            for (int32_t cx = c.x0; cx <= c.x1; ++cx) {
                const uint32_t k = BucketOf(cx, cy, g.buckets - 1);
                if (std::find(seen, seen + nSeen, k) != seen + nSeen) continue;
                seen[nSeen++] = k;
                f(k);
            }
    };
    for (uint32_t k = 0; k < l.n; ++k)
        if (gridded_[k]) forBuckets(reach(k), [fill](uint32_t bucket) { ++fill[bucket]; });
    uint32_t run = 1;  // after the empty chunk
    BucketChunks* ranges = bucketChunks_.data();
    for (uint32_t k = 0; k < g.buckets; ++k) {
        const uint32_t chunks = (fill[k] + 3) / 4;
        ranges[k] = chunks == 0 ? BucketChunks{0, 1} : BucketChunks{run, chunks};
        run += chunks;
        fill[k] = 0;
    }
    if (chunks_.size() < run) {
        chunks_.resize(run + run / 2 + 16);
        chunkProxies_.resize(4 * chunks_.size());
    }
    Chunk* chunks = chunks_.data();
    uint32_t* proxies = chunkProxies_.data();
    Chunk empty;
    const float inf = std::numeric_limits<float>::infinity();
    for (int q = 0; q < 4; ++q) {
        empty.minX[q] = empty.minY[q] = inf;
        empty.maxX[q] = empty.maxY[q] = -inf;
    }
    std::fill(chunks, chunks + run, empty);
    for (uint32_t k = 0; k < l.n; ++k) {
        if (!gridded_[k]) continue;
        const Bounds b = l.BoundsAt(k);
        const uint32_t id = l.proxy[k];
        forBuckets(reach(k), [&](uint32_t bucket) {
            const uint32_t slot = fill[bucket]++;
            const uint32_t at = ranges[bucket].first + slot / 4;
            Chunk& c = chunks[at];
            const uint32_t q = slot % 4;
            c.minX[q] = b.minX;
            c.minY[q] = b.minY;
            c.maxX[q] = b.maxX;
            c.maxY[q] = b.maxY;
            proxies[4 * at + q] = id;
        });
    }
    return g;
}

// Bounds b (proxy i, covering cells p) look in the bucket of their lower corner for the grid's
// colliders they meet, four at a time. Within one layer each pair is taken from its lower
// proxy index.
template <bool kSameLayer>
void Physics2D::Probe(const LayerGrid& g, const Bounds& b, int32_t x0, int32_t y0, uint32_t i) {
    uint32_t k;
    if (g.dense) {
        // Unsigned, so that a cell left of or below the grid is out too.
        const uint32_t cx = static_cast<uint32_t>(x0) - static_cast<uint32_t>(g.x0);
        const uint32_t cy = static_cast<uint32_t>(y0) - static_cast<uint32_t>(g.y0);
        if ((cx >= g.width) | (cy > static_cast<uint32_t>(g.y1 - g.y0))) return;
        k = cy * g.width + cx;
    } else {
        k = BucketOf(x0, y0, g.buckets - 1);
    }
    const Floats bMinX = Splat(b.minX), bMinY = Splat(b.minY);
    const Floats bMaxX = Splat(b.maxX), bMaxY = Splat(b.maxY);
    const BucketChunks range = bucketChunks_[k];
    const Chunk* c = chunks_.data() + range.first;
    const uint32_t* proxies = chunkProxies_.data() + 4 * size_t{range.first};
    for (uint32_t n = range.count; n > 0; --n, ++c, proxies += 4) {
        unsigned mask = MaskOf(Meet(Load4(c->minX), Load4(c->minY), Load4(c->maxX), Load4(c->maxY),
                                    bMinX, bMinY, bMaxX, bMaxY));
        for (; mask != 0; mask &= mask - 1) {
            const uint32_t q = proxies[__builtin_ctz(mask)];
            if (!kSameLayer || q > i) TryCandidate(i, q);
        }
    }
}

void Physics2D::TryPair(const Bounds& a, uint32_t i, const Bounds& b, uint32_t j) {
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
    const uint32_t lo = aFirst ? i : j, hi = aFirst ? j : i;
    const uint64_t key = bySerial_
                             ? (uint64_t{proxies_[lo].serial} << keyShift_) | proxies_[hi].serial
                             : (uint64_t{lo} << keyShift_) | hi;
    if (pairs_.size() == pairs_.capacity()) Reserve(pairs_, pairs_.size() + 1);
    pairs_.push_back({key, lo, hi});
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
    const size_t n = pairs_.size();
    for (size_t at = 0; at < n; ++at) {
        // The flags read below sit in the colliders, scattered on the heap.
        constexpr size_t kAhead = 4;
        if (at + kAhead < n) {
            __builtin_prefetch(&proxies_[pairs_[at + kAhead].lo].collider->wantsStay);
            __builtin_prefetch(&proxies_[pairs_[at + kAhead].hi].collider->wantsStay);
        }
        const Found& f = pairs_[at];
        const Proxy& lo = proxies_[f.lo];
        const Proxy& hi = proxies_[f.hi];
        const Pair p{(uint64_t{lo.serial} << 32) | hi.serial, lo.collider, hi.collider, lo.serial,
                     hi.serial};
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
