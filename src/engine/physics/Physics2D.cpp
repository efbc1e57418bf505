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
    if (nextSerial_ == 0) {
        nextSerial_ = 1;  // 0 means "not registered"
        wrapped_ = true;
    }
    c->index_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(c);
    objects_.push_back(&c->gameObject());
}

// A hole keeps the others in the order they joined: the serials' order, which the pass sorts
// its pairs by.
void Physics2D::Unregister(Collider2D* c) {
    if (c->serial_ == 0) return;
    assert(c->index_ < colliders_.size() && colliders_[c->index_] == c);
    colliders_[c->index_] = nullptr;
    objects_[c->index_] = nullptr;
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
    const size_t n = colliders_.size();
    for (size_t k = 0; k < n; ++k) {
        // The object first: most queries want one layer, and the object says which.
        const GameObject* obj = objects_[k];
        if (obj == nullptr || obj->isDestroyed() || !ValidLayer(obj->layer) ||
            !((layerMask >> obj->layer) & 1u))
            continue;
        Collider2D* c = colliders_[k];
        if (WorldShape::Of(*c).Overlaps(query)) out.push_back(c);
    }
    // The list keeps the serials' order unless they wrapped.
    auto bySerial = [](const Collider2D* x, const Collider2D* y) {
        return x->serial_ < y->serial_;
    };
    if (!std::is_sorted(out.begin(), out.end(), bySerial))
        std::sort(out.begin(), out.end(), bySerial);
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
    if (found_.size() < 2 * n) found_.resize(3 * n);  // see ProbeInBatches
    Reserve(runs_, 2 * n);
    Reserve(sortScratch_, n);
    Reserve(current_, n);
    Reserve(previous_, n);
    // The holes are closed once they are an eighth of the list; till then they are passed over.
    if (holes_ > 0 && holes_ >= colliders_.size() / 8) {
        GatherAll<true>();
        holes_ = 0;
    } else {
        GatherAll<false>();
    }
    for (LayerCells& f : layerFacts_) f.built = false;
    for (LayerGrid& g : grids_) g.built = false;
    entryCount_ = 0;
    bucketStart_.clear();
}

// Places every collider in its layer's block; with kClose, also closes the list's holes,
// keeping the order.
template <bool kClose>
void Physics2D::GatherAll() {
    const size_t n = colliders_.size();
    uint32_t m = 0;
    size_t kept = 0;
    Collider2D** list = colliders_.data();
    const GameObject** objects = objects_.data();
    float* bounds = layerBounds_.data();
    uint32_t* ids = layerProxies_.data();
    Proxy* proxies = proxies_.data();
    const size_t room = layerRoom_;
    // Where each layer's next collider goes, in its bounds and in its proxy list.
    float* next[kMaxLayers];
    uint32_t* nextId[kMaxLayers];
    for (size_t l = 0; l < kMaxLayers; ++l) {
        next[l] = bounds + 4 * l * room;
        nextId[l] = ids + l * room;
    }
    const Floats pad = {-WorldShape::kTouchSlop, -WorldShape::kTouchSlop, WorldShape::kTouchSlop,
                        WorldShape::kTouchSlop};
    const Floats sign = {-1, -1, 1, 1};
    // Where the reads of an object fall (the same in every one): its layer, its transform's
    // position and scale, and the flags and parent after it (three lines when the object
    // starts late in one).
    uintptr_t layerAt = 0, scaleAt = 0, flagsAt = 0;
    for (size_t k = 0; k < n; ++k) {
        if (const GameObject* o = objects[k]) {
            const char* base = reinterpret_cast<const char*>(o);
            layerAt = static_cast<uintptr_t>(reinterpret_cast<const char*>(&o->layer) - base);
            scaleAt = static_cast<uintptr_t>(
                reinterpret_cast<const char*>(&o->transform().localScale) - base);
            flagsAt = static_cast<uintptr_t>(reinterpret_cast<const char*>(&o->transform()) +
                                             sizeof(Transform) - base);
            break;
        }
    }
    for (size_t k = 0; k < n; ++k) {
        // The colliders and their objects are scattered on the heap: ask for them early (by
        // address alone, so that a hole's null costs no test). The collider's fields straddle
        // two lines; the object's are the layer, the transform, and the flags and parent after.
        constexpr size_t kAhead = 16;
        if (k + kAhead < n) [[likely]] {
            const uintptr_t c = reinterpret_cast<uintptr_t>(list[k + kAhead]);
            const uintptr_t o = reinterpret_cast<uintptr_t>(objects[k + kAhead]);
            __builtin_prefetch(reinterpret_cast<const void*>(c));
            __builtin_prefetch(reinterpret_cast<const void*>(c + 64));
            __builtin_prefetch(reinterpret_cast<const void*>(o + layerAt));
            __builtin_prefetch(reinterpret_cast<const void*>(o + scaleAt));
            __builtin_prefetch(reinterpret_cast<const void*>(o + flagsAt));
        }
        Collider2D* const cp = list[k];
        if (cp == nullptr) continue;
        if (kClose) {
            cp->index_ = static_cast<uint32_t>(kept);
            objects[kept] = objects[k];
            list[kept++] = cp;
        }
        Collider2D& c = *cp;
        const GameObject& obj = *objects[kClose ? kept - 1 : k];
        if (!c.ready_ || obj.isDestroyed() || !ValidLayer(obj.layer)) continue;
        Proxy& p = proxies[m];
        p.list = static_cast<uint32_t>(kClose ? kept - 1 : k);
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
        float* block = next[l]++;
        block[0] = v[0];
        block[room] = v[1];
        block[2 * room] = v[2];
        block[3 * room] = v[3];
        *nextId[l]++ = m;
        ++m;
    }
    if (kClose) {
        colliders_.resize(kept);
        objects_.resize(kept);
    }
    proxyCount_ = m;
    if (wrapped_) {
        // The list follows the serials again once those from before the wrap have left.
        wrapped_ = false;
        for (size_t k = 1; k < colliders_.size() && !wrapped_; ++k)
            wrapped_ = colliders_[k] && colliders_[k - 1] &&
                       colliders_[k]->serial_ < colliders_[k - 1]->serial_;
    }
    bySerial_ = wrapped_;
    uint32_t widest = m > 0 ? m - 1 : 0;
    if (bySerial_) {
        widest = 0;
        for (uint32_t k = 0; k < m; ++k) widest = std::max(widest, proxies[k].serial);
    }
    keyShift_ = 1;
    while (keyShift_ < 32 && (widest >> keyShift_) != 0) ++keyShift_;
    for (size_t l = 0; l < kMaxLayers; ++l)
        layerCount_[l] = static_cast<uint32_t>(nextId[l] - (ids + l * room));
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

// The larger layer goes into a grid (cheap: one entry per collider), the smaller one probes it
// (dearer: a look around each collider).
void Physics2D::LayerPairs(int a, int b) {
    sameLayer_ = false;
    const uint32_t na = layerCount_[a], nb = layerCount_[b];
    const int small = na <= nb ? a : b, big = na <= nb ? b : a;
    const LayerView s = Layer(small), g = Layer(big);
    if (TestEveryPair(s.n, g.n)) {
        for (uint32_t i = 0; i < s.n; ++i) TestAgainst(s.BoundsAt(i), s.proxy[i], g, 0);
        return;
    }
    CellsOfLayer(small, true);
    const LayerGrid& grid = GridOf(big);
    const CellView cells = LayerCellsOf(small);
    if (grid.dense) {
        ProbeInBatches(grid, s, cells);
    } else {
        for (uint32_t i = 0; i < s.n; ++i)
            if (!cells.large[i]) Probe<false>(grid, s.BoundsAt(i), cells.At(i), s.proxy[i]);
    }
    for (uint32_t i = 0; i < s.n; ++i)
        if (cells.large[i]) [[unlikely]]
            TestAgainst(s.BoundsAt(i), s.proxy[i], g, 0);  // all of the big layer
    if (layerFacts_[big].large == 0) return;
    // The big layer's large ones are not in its grid; the small layer's large ones met them.
    const CellView bigCells = LayerCellsOf(big);
    for (uint32_t j = 0; j < g.n; ++j) {
        if (!bigCells.large[j]) continue;
        const Bounds bj = g.BoundsAt(j);
        for (uint32_t i = 0; i < s.n; ++i)
            if (!cells.large[i]) TryPair(bj, g.proxy[j], s.BoundsAt(i), s.proxy[i]);
    }
}

// A layer that meets itself: every pair in a small one, else each collider probes the layer's
// grid for those after it, then the large ones meet the rest of the layer (two large ones once).
void Physics2D::SameLayerPairs(int layer) {
    sameLayer_ = true;
    const LayerView l = Layer(layer);
    if (TestEveryPair(l.n / 2, l.n)) {
        for (uint32_t i = 0; i + 1 < l.n; ++i) TestAgainst(l.BoundsAt(i), l.proxy[i], l, i + 1);
        return;
    }
    CellsOfLayer(layer, true);  // its colliders probe too
    const LayerGrid& g = GridOf(layer);
    const CellView cells = LayerCellsOf(layer);
    for (uint32_t i = 0; i < l.n; ++i)
        if (!cells.large[i]) Probe<true>(g, l.BoundsAt(i), cells.At(i), l.proxy[i]);
    if (layerFacts_[layer].large == 0) return;
    for (uint32_t i = 0; i < l.n; ++i) {
        if (!cells.large[i]) continue;
        const Bounds bi = l.BoundsAt(i);
        for (uint32_t j = 0; j < l.n; ++j)
            if (j != i && (!cells.large[j] || j > i))
                TryPair(bi, l.proxy[i], l.BoundsAt(j), l.proxy[j]);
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
const Physics2D::LayerCells& Physics2D::CellsOfLayer(int layer, bool upper) {
    LayerCells& f = layerFacts_[layer];
    if (f.built && (f.upper || !upper)) return f;
    f = LayerCells{};
    f.built = true;
    f.upper = upper;
    const LayerView l = Layer(layer);
    const size_t room = layerRoom_;
    int32_t* x0 = layerCells_.data() + 4 * static_cast<size_t>(layer) * room;
    int32_t *y0 = x0 + room, *x1 = x0 + 2 * room, *y1 = x0 + 3 * room;
    uint8_t* large = layerLarge_.data() + static_cast<size_t>(layer) * room;
    const Floats inv = Splat(invCellSize_);
    const Floats limit = Splat(static_cast<float>(kMaxCellsPerProxy));
    Ints spanX = {}, spanY = {};
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    Ints lowX = {most, most, most, most}, lowY = lowX;
    Ints highX = {least, least, least, least}, highY = highX;
    for (uint32_t k = 0; k < l.n; k += 4) {
        Floats fx0, fy0, fx1, fy1;
        const Ints cx0 = CellOf(Load4(l.minX + k), inv, fx0);
        const Ints cy0 = CellOf(Load4(l.minY + k), inv, fy0);
        const Ints cx1 = CellOf(Load4(l.maxX + k), inv, fx1);
        const Ints cy1 = CellOf(Load4(l.maxY + k), inv, fy1);
        std::memcpy(x0 + k, &cx0, sizeof cx0);
        std::memcpy(y0 + k, &cy0, sizeof cy0);
        if (upper) {
            std::memcpy(x1 + k, &cx1, sizeof cx1);
            std::memcpy(y1 + k, &cy1, sizeof cy1);
        }
        const Ints lanes = Ints{0, 1, 2, 3} + static_cast<int32_t>(k);
        const Ints valid = lanes < static_cast<int32_t>(l.n);
        const Floats one = Splat(1.0f);
        const Ints isLarge = ((fx1 - fx0 + one) * (fy1 - fy0 + one) > limit) & valid;
        const Ints keep = valid & ~isLarge;
        const Ints dx = (cx1 - cx0) & keep, dy = (cy1 - cy0) & keep;
        spanX = dx > spanX ? dx : spanX;
        spanY = dy > spanY ? dy : spanY;
        const Ints ix0 = (cx0 & keep) | (Ints{most, most, most, most} & ~keep);
        const Ints iy0 = (cy0 & keep) | (Ints{most, most, most, most} & ~keep);
        const Ints ax0 = (cx0 & keep) | (Ints{least, least, least, least} & ~keep);
        const Ints ay0 = (cy0 & keep) | (Ints{least, least, least, least} & ~keep);
        lowX = ix0 < lowX ? ix0 : lowX;
        lowY = iy0 < lowY ? iy0 : lowY;
        highX = ax0 > highX ? ax0 : highX;
        highY = ay0 > highY ? ay0 : highY;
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
    int32_t fromX = most, fromY = most, toX = least, toY = least;
    for (int q = 0; q < 4; ++q) {
        f.spanX = std::max(f.spanX, spanX[q]);
        f.spanY = std::max(f.spanY, spanY[q]);
        fromX = std::min(fromX, lowX[q]), fromY = std::min(fromY, lowY[q]);
        toX = std::max(toX, highX[q]), toY = std::max(toY, highY[q]);
    }
    if (f.large < l.n) f.x0 = fromX, f.y0 = fromY, f.x1 = toX, f.y1 = toY;
    return f;
}

// Bins the layer's colliders (large ones aside) by a counting sort on their lower corner cells:
// into one bucket per cell when those cells span few enough, else into hashed buckets.
const Physics2D::LayerGrid& Physics2D::GridOf(int layer) {
    LayerGrid& g = grids_[layer];
    if (g.built) return g;
    g = LayerGrid{};
    g.built = true;
    const LayerCells& facts = CellsOfLayer(layer, false);
    g.spanX = facts.spanX;
    g.spanY = facts.spanY;
    const LayerView l = Layer(layer);
    const CellView cells = LayerCellsOf(layer);
    const uint32_t members = l.n - facts.large;
    g.x0 = facts.x0, g.y0 = facts.y0, g.x1 = facts.x1, g.y1 = facts.y1;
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
    // Room for either kind, so that a layer switching between them does not allocate.
    Reserve(bucketStart_, g.base + 4 * size_t{members} + 256 + 1);
    Reserve(bucketStart_, g.base + g.buckets + 1);
    bucketStart_.resize(g.base + g.buckets + 1, 0);
    uint32_t* start = bucketStart_.data() + g.base;
    auto bucket = [&g](int32_t cx, int32_t cy) {
        return g.dense
                   ? static_cast<uint32_t>(cy - g.y0) * g.width + static_cast<uint32_t>(cx - g.x0)
                   : BucketOf(cx, cy, g.buckets - 1);
    };
    // Each collider's bucket, worked out once for both passes (kNoBox marks a large one).
    if (fill_.size() < l.n + 4) fill_.resize(l.n + l.n / 2 + 16);
    uint32_t* bk = fill_.data();
    if (g.dense && facts.large == 0 && g.buckets < (1u << 24)) {
        // The usual case, four at a time (below 2^24 the products are exact in floats; the
        // lanes past the end land in the scratch's spare room).
        const Ints gx = Ints{g.x0, g.x0, g.x0, g.x0}, gy = Ints{g.y0, g.y0, g.y0, g.y0};
        const Floats width = Splat(static_cast<float>(g.width));
        for (uint32_t k = 0; k < l.n; k += 4) {
            Ints x, y;
            std::memcpy(&x, cells.x0 + k, sizeof x);
            std::memcpy(&y, cells.y0 + k, sizeof y);
            const Floats at = __builtin_convertvector(y - gy, Floats) * width +
                              __builtin_convertvector(x - gx, Floats);
            const Ints b = __builtin_convertvector(at, Ints);
            std::memcpy(bk + k, &b, sizeof b);
        }
        for (uint32_t k = 0; k < l.n; ++k) ++start[bk[k]];
    } else {
        for (uint32_t k = 0; k < l.n; ++k) {
            bk[k] = cells.large[k] ? kNoBox : bucket(cells.x0[k], cells.y0[k]);
            if (bk[k] != kNoBox) ++start[bk[k]];
        }
    }
    const size_t first = entryCount_;
    uint32_t run = static_cast<uint32_t>(first);
    for (uint32_t k = 0; k <= g.buckets; ++k) {
        run += start[k];
        start[k] = run;
    }
    // The entries only grow; four to spare past the end, for a run's last lanes.
    entryCount_ = first + members;
    if (entryProxy_.size() < entryCount_ + 4) {
        const size_t room = entryCount_ + entryCount_ / 2 + 16;
        for (auto* v : {&entryMinX_, &entryMinY_, &entryMaxX_, &entryMaxY_}) v->resize(room);
        entryProxy_.resize(room);
        entryX_.resize(room);
        entryY_.resize(room);
    }
    float *minX = entryMinX_.data(), *minY = entryMinY_.data();
    float *maxX = entryMaxX_.data(), *maxY = entryMaxY_.data();
    uint32_t* proxy = entryProxy_.data();
    for (uint32_t k = 0; k < l.n; ++k) {
        if (bk[k] == kNoBox) continue;
        const uint32_t e = --start[bk[k]];
        minX[e] = l.minX[k];
        minY[e] = l.minY[k];
        maxX[e] = l.maxX[k];
        maxY[e] = l.maxY[k];
        proxy[e] = l.proxy[k];
        if (!g.dense) {
            entryX_[e] = cells.x0[k];
            entryY_[e] = cells.y0[k];
        }
    }
    // The sentinel bucket held nothing, so it still ends the last real one.
    return g;
}

// The entries [begin, end) that bounds b (proxy i, splat in bMinX..) meet, four at a time.
inline void Physics2D::TestRun(const Floats* bb, uint32_t i, uint32_t begin, uint32_t end,
                               bool sameLayer) {
    const float *minX = entryMinX_.data(), *minY = entryMinY_.data();
    const float *maxX = entryMaxX_.data(), *maxY = entryMaxY_.data();
    // One look even at an empty run, its lanes masked: most runs hold four entries or fewer,
    // so the loop seldom goes round again and its branch is easy to guess.
    uint32_t e = begin;
    do {
        const Ints inRun = (Ints{0, 1, 2, 3} + static_cast<int32_t>(e)) < static_cast<int32_t>(end);
        unsigned mask = MaskOf(Meet(Load4(minX + e), Load4(minY + e), Load4(maxX + e),
                                    Load4(maxY + e), bb[0], bb[1], bb[2], bb[3]) &
                               inRun);
        for (; mask != 0; mask &= mask - 1) {
            const uint32_t q = entryProxy_[e + static_cast<uint32_t>(__builtin_ctz(mask))];
            if (!sameLayer || q > i) TryCandidate(i, q);
        }
        e += 4;
    } while (e < end);
}

// Every (not large) collider of the layer `probes` looks in the dense grid g, in three passes
// rather than one collider at a time: the rows' runs of entries, then the runs' bounds tests,
// then the candidates' exact tests. Each pass reads ahead what the next one needs, and none
// waits on a guess about the one before.
void Physics2D::ProbeInBatches(const LayerGrid& g, const LayerView& probes, const CellView& cells) {
    const uint32_t* start = bucketStart_.data() + g.base;
    const float *minX = entryMinX_.data(), *minY = entryMinY_.data();
    const float *maxX = entryMaxX_.data(), *maxY = entryMaxY_.data();
    runs_.clear();
    for (uint32_t i = 0; i < probes.n; ++i) {
        if (cells.large[i]) continue;
        const Cells p = cells.At(i);
        const int32_t x0 = std::max(p.x0 - g.spanX, g.x0), x1 = std::min(p.x1, g.x1);
        const int32_t y0 = std::max(p.y0 - g.spanY, g.y0), y1 = std::min(p.y1, g.y1);
        if (x0 > x1) continue;
        if (runs_.size() + static_cast<size_t>(std::max(0, y1 - y0 + 1)) > runs_.capacity())
            Reserve(runs_, runs_.size() + static_cast<size_t>(y1 - y0 + 1));
        for (int32_t cy = y0; cy <= y1; ++cy) {
            const uint32_t* row = start + static_cast<uint32_t>(cy - g.y0) * g.width;
            const uint32_t begin = row[x0 - g.x0], end = row[x1 - g.x0 + 1];
            runs_.push_back({begin, end, i});
        }
    }
    // Room for four more than all the entries the runs hold, so that the passes below write
    // without a test.
    size_t most = 4;
    for (const Run& r : runs_) most += r.end - r.begin + 3;
    // (Kept at its full size: only the first `count` are this Step's.)
    if (found_.size() < most) found_.resize(most + most / 2);
    Candidate* out = found_.data();
    size_t count = 0;
    const size_t nRuns = runs_.size();
    for (size_t at = 0; at < nRuns; ++at) {
        // A few runs ahead: the entries sit in four arrays, a line from each.
        constexpr size_t kAhead = 6;
        if (at + kAhead < nRuns) {
            const uint32_t ahead = runs_[at + kAhead].begin;
            __builtin_prefetch(minX + ahead);
            __builtin_prefetch(minY + ahead);
            __builtin_prefetch(maxX + ahead);
            __builtin_prefetch(maxY + ahead);
        }
        const Run& r = runs_[at];
        const uint32_t i = r.probe;
        const uint32_t probe = probes.proxy[i];
        const Floats bMinX = Splat(probes.minX[i]), bMinY = Splat(probes.minY[i]);
        const Floats bMaxX = Splat(probes.maxX[i]), bMaxY = Splat(probes.maxY[i]);
        for (uint32_t e = r.begin; e < r.end; e += 4) {
            const Ints inRun =
                (Ints{0, 1, 2, 3} + static_cast<int32_t>(e)) < static_cast<int32_t>(r.end);
            const unsigned mask = MaskOf(Meet(Load4(minX + e), Load4(minY + e), Load4(maxX + e),
                                              Load4(maxY + e), bMinX, bMinY, bMaxX, bMaxY) &
                                         inRun);
            // Every lane written, only the hits kept: no guess about which lanes hit.
            for (uint32_t q = 0; q < 4; ++q) {
                out[count] = {probe, entryProxy_[e + q]};
                count += (mask >> q) & 1u;
            }
        }
    }
    // The exact tests, two circles' without a branch (the pair written, kept if it holds);
    // pairs with a rectangle go the long way after.
    const size_t have = pairs_.size();
    pairs_.resize(have + count);
    Found* pairs = pairs_.data() + have;
    size_t kept = 0, boxes = 0;
    for (size_t k = 0; k < count; ++k) {
        constexpr size_t kAhead = 8;
        if (k + kAhead < count) {
            __builtin_prefetch(&proxies_[out[k + kAhead].i]);
            __builtin_prefetch(&proxies_[out[k + kAhead].j]);
        }
        const uint32_t i = out[k].i, j = out[k].j;
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        if ((a.box & b.box) != kNoBox) [[unlikely]] {
            out[boxes++] = out[k];  // behind k: already read
            continue;
        }
        const float dx = b.cx - a.cx, dy = b.cy - a.cy;
        const float d = std::sqrt(dx * dx + dy * dy), sum = a.radius + b.radius;
        const bool far = (d > sum) & (d > 1.1920928955078125e-7f);
        const bool hit = !far | (d - sum < WorldShape::kTouchSlop);
        pairs[kept] = PairOf(i, j);
        kept += hit;
    }
    pairs_.resize(have + kept);
    for (size_t k = 0; k < boxes; ++k) TryCandidate(out[k].i, out[k].j);
}

// Proxy i looks for the grid's colliders whose bounds meet its own: those whose lower corner
// lies within the grid's widest reach left of and below its cells. Within one layer each pair
// is taken from its lower proxy index.
template <bool kSameLayer>
void Physics2D::Probe(const LayerGrid& g, const Bounds& b, const Cells& p, uint32_t i) {
    const int32_t fromX = p.x0 - g.spanX, fromY = p.y0 - g.spanY;
    if (g.dense) {
        const int32_t x0 = std::max(fromX, g.x0), x1 = std::min(p.x1, g.x1);
        const int32_t y0 = std::max(fromY, g.y0), y1 = std::min(p.y1, g.y1);
        if (x0 > x1) return;
        const Floats bb[4] = {Splat(b.minX), Splat(b.minY), Splat(b.maxX), Splat(b.maxY)};
        const uint32_t* start = bucketStart_.data() + g.base;
        for (int32_t cy = y0; cy <= y1; ++cy) {
            // The cells of a row are neighbours among the buckets: one run of entries.
            const uint32_t* row = start + static_cast<uint32_t>(cy - g.y0) * g.width;
            TestRun(bb, i, row[x0 - g.x0], row[x1 - g.x0 + 1], kSameLayer);
        }
        return;
    }
    const uint32_t mask = g.buckets - 1;
    for (int32_t cy = fromY; cy <= p.y1; ++cy) {
        for (int32_t cx = fromX; cx <= p.x1; ++cx) {
            const uint32_t k = g.base + BucketOf(cx, cy, mask);
            for (uint32_t e = bucketStart_[k]; e < bucketStart_[k + 1]; ++e) {
                // Buckets are shared by cells here: only the entries of this cell count.
                if (entryX_[e] != cx || entryY_[e] != cy) continue;
                const uint32_t q = entryProxy_[e];
                Bounds o;
                o.minX = entryMinX_[e], o.minY = entryMinY_[e];
                o.maxX = entryMaxX_[e], o.maxY = entryMaxY_[e];
                if (!kSameLayer || q > i) TryPair(b, i, o, q);
            }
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
    // Two colliders of one object share its layer: only a layer meeting itself can have them.
    if (sameLayer_ && objects_[a.list] == objects_[b.list]) return;
    if (a.box == kNoBox && b.box == kNoBox) {
        // Two circles, the usual case, here rather than through a call.
        const float dx = b.cx - a.cx, dy = b.cy - a.cy;
        if (!WorldShape::Touching(std::sqrt(dx * dx + dy * dy), a.radius + b.radius)) return;
    } else if (!ExactOverlap(a, b)) {
        return;
    }
    if (pairs_.size() == pairs_.capacity()) Reserve(pairs_, pairs_.size() + 1);
    pairs_.push_back(PairOf(i, j));
}

// The record of an overlap between proxies i and j.
inline Physics2D::Found Physics2D::PairOf(uint32_t i, uint32_t j) const {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    // Proxies follow the serials unless those wrapped.
    const bool aFirst = bySerial_ ? a.serial < b.serial : i < j;
    const uint32_t lo = aFirst ? i : j, hi = aFirst ? j : i;
    const Proxy& first = aFirst ? a : b;
    const Proxy& second = aFirst ? b : a;
    const uint64_t key = bySerial_ ? (uint64_t{first.serial} << keyShift_) | second.serial
                                   : (uint64_t{lo} << keyShift_) | hi;
    return {key, (uint64_t{first.serial} << 32) | second.serial, first.list, second.list};
}

// At least one of the two is a rectangle.
bool Physics2D::ExactOverlap(const Proxy& a, const Proxy& b) const {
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
    const size_t n = pairs_.size();
    Reserve(current_, n);
    Reserve(previous_, n);  // the two trade places at the end
    current_.resize(n);
    // This Step's keys first, in one run over the pairs; the loop below merges them with the
    // last Step's (both are in order) to tell the new pairs.
    for (size_t at = 0; at < n; ++at) current_[at] = pairs_[at].serials;
    size_t k = 0;
    for (size_t at = 0; at < n; ++at) {
        // The flags read below sit in the colliders, scattered on the heap.
        constexpr size_t kAhead = 8;
        if (at + kAhead < n) {
            __builtin_prefetch(colliders_[pairs_[at + kAhead].lo]);
            __builtin_prefetch(colliders_[pairs_[at + kAhead].hi]);
        }
        const Found& f = pairs_[at];
        // A callback may have taken either collider out already: its place is then empty.
        const Pair p{f.serials, colliders_[f.lo], colliders_[f.hi],
                     static_cast<uint32_t>(f.serials >> 32), static_cast<uint32_t>(f.serials)};
        while (k < previous_.size() && previous_[k] < p.key) ++k;
        const bool isNew = k == previous_.size() || previous_[k] != p.key;
        if (p.a == nullptr || p.b == nullptr) continue;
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
            Component* c = obj.components()[i].get();
            if (c == self) continue;  // a collider takes no contact events itself
            if (!Live(p)) return;
            if (!c->isActiveAndEnabled()) continue;
            if (e == Event::Enter)
                c->OnTriggerEnter2D(*other);
            else
                c->OnTriggerStay2D(*other);
        }
    }
}

}  // namespace engine
