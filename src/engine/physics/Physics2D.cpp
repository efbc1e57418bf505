#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics2D::kMaxLayers;
}

// The cell of a coordinate, kept far from the integer limits.
int32_t CellOf(float v, float invCell) {
    float c = std::floor(v * invCell);
    return static_cast<int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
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

// The contact phase, in four steps: place every collider, bin them into the grids of their
// layers, test the pairs that share a cell, then send the events in serial order.
void Physics2D::Step() {
    assert(!stepping_ && "Physics2D::Step called from a contact callback");
    if (stepping_) return;
    SteppingScope scope(stepping_);
    Gather();
    BuildGrid();
    FindPairs();
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    Dispatch();
}

void Physics2D::Gather() {
    proxies_.clear();
    large_.clear();
    Reserve(proxies_, colliders_.size());
    // Overlaps seldom outnumber colliders; room for that many keeps the pair lists still.
    Reserve(pairs_, colliders_.size());
    Reserve(current_, colliders_.size());
    Reserve(previous_, colliders_.size());
    for (Collider2D* c : colliders_) {
        const GameObject& obj = c->gameObject();
        if (!c->ready_ || obj.isDestroyed() || !ValidLayer(obj.layer)) continue;
        Proxy p;
        p.shape = WorldShape::Of(*c);
        if (!p.shape.finite) continue;
        p.collider = c;
        p.serial = c->serial_;
        p.layer = static_cast<uint8_t>(obj.layer);
        p.x0 = CellOf(p.shape.minX, invCellSize_);
        p.y0 = CellOf(p.shape.minY, invCellSize_);
        p.x1 = CellOf(p.shape.maxX, invCellSize_);
        p.y1 = CellOf(p.shape.maxY, invCellSize_);
        int64_t cells = (int64_t{p.x1} - p.x0 + 1) * (int64_t{p.y1} - p.y0 + 1);
        p.large = cells > kMaxCellsPerProxy;
        if (p.large) large_.push_back(static_cast<uint32_t>(proxies_.size()));
        proxies_.push_back(p);
    }
}

// Per layer, a counting sort of (cell, proxy) entries into hashed buckets; large proxies stay
// out of the grids.
void Physics2D::BuildGrid() {
    for (LayerGrid& g : grids_) g = LayerGrid{};
    for (const Proxy& p : proxies_) {
        LayerGrid& g = grids_[p.layer];
        ++g.proxyEnd;
        if (!p.large)
            g.entries +=
                static_cast<uint32_t>(p.x1 - p.x0 + 1) * static_cast<uint32_t>(p.y1 - p.y0 + 1);
    }
    uint32_t bucketTotal = 0, proxyTotal = 0, entryTotal = 0;
    for (LayerGrid& g : grids_) {
        uint32_t count = g.proxyEnd;
        g.proxyBegin = g.proxyEnd = proxyTotal;
        proxyTotal += count;
        g.base = bucketTotal;
        if (g.entries == 0) continue;
        g.buckets = 16;
        while (g.buckets < 2 * g.entries) g.buckets *= 2;
        bucketTotal += g.buckets;
        entryTotal += g.entries;
    }
    Reserve(byLayer_, proxyTotal);
    byLayer_.resize(proxyTotal);
    for (uint32_t i = 0; i < proxies_.size(); ++i)
        byLayer_[grids_[proxies_[i].layer].proxyEnd++] = i;

    Reserve(bucketStart_, bucketTotal + 1);
    bucketStart_.assign(bucketTotal + 1, 0);
    for (const Proxy& p : proxies_) {
        if (p.large) continue;
        const LayerGrid& g = grids_[p.layer];
        for (int32_t cy = p.y0; cy <= p.y1; ++cy)
            for (int32_t cx = p.x0; cx <= p.x1; ++cx)
                ++bucketStart_[g.base + BucketOf(cx, cy, g.buckets - 1)];
    }
    uint32_t run = 0;
    for (uint32_t& s : bucketStart_) {
        run += s;
        s = run;
    }
    Reserve(entries_, entryTotal);
    entries_.resize(entryTotal);
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (p.large) continue;
        const LayerGrid& g = grids_[p.layer];
        for (int32_t cy = p.y0; cy <= p.y1; ++cy)
            for (int32_t cx = p.x0; cx <= p.x1; ++cx)
                entries_[--bucketStart_[g.base + BucketOf(cx, cy, g.buckets - 1)]] = {cx, cy, i};
    }
}

// Every pair of layers that the matrix lets meet, each layer with itself included; then the
// large proxies against everything their layer meets.
void Physics2D::FindPairs() {
    pairs_.clear();
    for (int a = 0; a < kMaxLayers; ++a) {
        const LayerGrid& ga = grids_[a];
        if (ga.entries == 0) continue;
        for (int b = a; b < kMaxLayers; ++b) {
            const LayerGrid& gb = grids_[b];
            if (gb.entries == 0 || !((matrix_[a] >> b) & 1u)) continue;
            if (a == b)
                SameLayerPairs(ga);
            else if (ga.entries <= gb.entries)
                ProbePairs(ga, gb);
            else
                ProbePairs(gb, ga);
        }
    }
    for (uint32_t i : large_) {
        const uint32_t mask = matrix_[proxies_[i].layer];
        for (uint32_t j = 0; j < proxies_.size(); ++j) {
            // Two large proxies meet once, from the earlier one.
            if (j == i || !((mask >> proxies_[j].layer) & 1u) || (proxies_[j].large && j < i))
                continue;
            TryPair(i, j);
        }
    }
}

// A pair that shares several cells is taken only in the cell holding the lower corner of the
// overlap of their bounds, which both of them cover.
void Physics2D::SameLayerPairs(const LayerGrid& g) {
    for (uint32_t b = g.base; b < g.base + g.buckets; ++b) {
        const uint32_t begin = bucketStart_[b], end = bucketStart_[b + 1];
        for (uint32_t i = begin; i + 1 < end; ++i) {
            const CellEntry& ei = entries_[i];
            for (uint32_t j = i + 1; j < end; ++j) {
                const CellEntry& ej = entries_[j];
                if (ei.cx != ej.cx || ei.cy != ej.cy) continue;
                const Proxy& p = proxies_[ei.proxy];
                const Proxy& q = proxies_[ej.proxy];
                if (std::max(p.x0, q.x0) != ei.cx || std::max(p.y0, q.y0) != ei.cy) continue;
                TryPair(ei.proxy, ej.proxy);
            }
        }
    }
}

// Each proxy of `from` looks up the cells it covers in the grid of `into`.
void Physics2D::ProbePairs(const LayerGrid& from, const LayerGrid& into) {
    const uint32_t mask = into.buckets - 1;
    for (uint32_t k = from.proxyBegin; k < from.proxyEnd; ++k) {
        const uint32_t i = byLayer_[k];
        const Proxy& p = proxies_[i];
        if (p.large) continue;
        for (int32_t cy = p.y0; cy <= p.y1; ++cy) {
            for (int32_t cx = p.x0; cx <= p.x1; ++cx) {
                const uint32_t b = into.base + BucketOf(cx, cy, mask);
                for (uint32_t e = bucketStart_[b]; e < bucketStart_[b + 1]; ++e) {
                    const CellEntry& entry = entries_[e];
                    if (entry.cx != cx || entry.cy != cy) continue;
                    const Proxy& q = proxies_[entry.proxy];
                    if (std::max(p.x0, q.x0) != cx || std::max(p.y0, q.y0) != cy) continue;
                    TryPair(i, entry.proxy);
                }
            }
        }
    }
}

void Physics2D::TryPair(uint32_t i, uint32_t j) {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    const WorldShape& sa = a.shape;
    const WorldShape& sb = b.shape;
    if (sa.maxX < sb.minX || sb.maxX < sa.minX || sa.maxY < sb.minY || sb.maxY < sa.minY) return;
    if (&a.collider->gameObject() == &b.collider->gameObject()) return;
    if (!sa.Overlaps(sb)) return;
    const bool aFirst = a.serial < b.serial;
    const Proxy& lo = aFirst ? a : b;
    const Proxy& hi = aFirst ? b : a;
    if (pairs_.size() == pairs_.capacity()) Reserve(pairs_, pairs_.size() + 1);
    pairs_.push_back(
        {(uint64_t{lo.serial} << 32) | hi.serial, lo.collider, hi.collider, lo.serial, hi.serial});
}

// Enter for pairs missing from the last Step's list (both lists are sorted), stay for pairs
// with a collider that wants it.
void Physics2D::Dispatch() {
    current_.clear();
    Reserve(current_, pairs_.size());
    Reserve(previous_, pairs_.size());  // the two trade places at the end
    size_t k = 0;
    for (const Pair& p : pairs_) {
        current_.push_back(p.key);
        while (k < previous_.size() && previous_[k] < p.key) ++k;
        const bool isNew = k == previous_.size() || previous_[k] != p.key;
        if (isNew) Deliver(p, Event::Enter);
        if (Live(p) && (p.a->wantsStay || p.b->wantsStay)) Deliver(p, Event::Stay);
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
