/*
 * Holds a picture's pixels and, for drawers, its visible runs and hull. Painting may be held back:
 * the function waits in pending_ and the sprite in a shared queue, until either a pixel access or
 * DevelopWaiting runs it through Develop. Runs and hull are built together by MakeRuns and reused
 * until writable access or a new version makes them stale.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <deque>
#include <mutex>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};

// The pictures held back, in the order they were.
std::mutex g_waitingLock;
// The pointers own nothing; a sprite still queued takes itself out when destroyed.
std::deque<Sprite*> g_waiting;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Sizes below 1 become 1. The buffer is sized from the clamped members, which are declared before
// pixels_ and so are set first.
Sprite::Sprite(int width, int height, float ppu, Vector2 pv)
    : pixelsPerUnit(ppu),
      pivot(pv),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0),
      id_(g_nextId++) {
    assert(ppu > 0);
}

Sprite::Sprite(int width, int height, float ppu, Vector2 pv, std::function<void(Sprite&)> paint)
    : pixelsPerUnit(ppu),
      pivot(pv),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pending_(std::move(paint)),
      id_(g_nextId++) {
    assert(ppu > 0);
    assert(pending_);
    Wait();
}

Sprite::~Sprite() {
    if (!waiting_) return;
    std::lock_guard lock(g_waitingLock);
    if (auto it = std::find(g_waiting.begin(), g_waiting.end(), this); it != g_waiting.end())
        g_waiting.erase(it);
}

// The flag prevents a second entry. A sprite painted on demand keeps its entry, so one held back
// again before the queue reaches it reuses its old place.
void Sprite::Wait() {
    if (waiting_) return;
    std::lock_guard lock(g_waitingLock);
    g_waiting.push_back(this);
    waiting_ = true;
}

size_t Sprite::DevelopWaiting(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double, std::milli>(budgetMs));
    for (;;) {
        Sprite* next = nullptr;
        {
            std::lock_guard lock(g_waitingLock);
            while (!g_waiting.empty() && !next) {
                next = g_waiting.front();
                g_waiting.pop_front();
                next->waiting_ = false;
                if (!next->pending_) next = nullptr;  // painted when first shown already
            }
            if (!next) return 0;
        }
        // Painting happens with the lock released, because a paint function that holds back
        // another sprite takes the same lock in Wait.
        next->Develop();
        next->MakeRuns();
        // The time is checked after painting, so even a budget of 0 paints one picture.
        if (Clock::now() >= until) break;
    }
    std::lock_guard lock(g_waitingLock);
    return static_cast<size_t>(
        std::count_if(g_waiting.begin(), g_waiting.end(),
                      [](const Sprite* s) { return s->pending_ != nullptr; }));
}

std::shared_ptr<Sprite> Sprite::Create(int width, int height, float ppu, Vector2 pv) {
    return std::make_shared<Sprite>(width, height, ppu, pv);
}

std::shared_ptr<Sprite> Sprite::CreateLater(int width, int height, float ppu, Vector2 pv,
                                            std::function<void(Sprite&)> paint) {
    return std::make_shared<Sprite>(width, height, ppu, pv, std::move(paint));
}

void Sprite::PaintLater(std::function<void(Sprite&)> paint) {
    if (pending_) Develop();  // one held back already: it comes first
    pending_ = std::move(paint);
    pixels_ = {};  // made when painted
    runsFresh_ = false;
    Wait();
}

void Sprite::Develop() const {
    // pending_ must be empty before paint runs, since pixels() and SetPixel call Develop while it
    // is set and would recurse. A moved-from std::function has no specified content, hence the
    // explicit null.
    auto paint = std::move(pending_);
    pending_ = nullptr;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    runsFresh_ = false;
    paint(const_cast<Sprite&>(*this));
}

Color Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    if (pending_) Develop();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Sprite::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (pending_) Develop();
    runsFresh_ = false;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::span<const Sprite::Run> Sprite::RowRuns(int y) const {
    if (pending_) Develop();
    // The flag catches writable access through this class; the version catches writes through a
    // pointer kept from earlier, once MarkChanged is called.
    if (!runsFresh_ || runsVersion_ != version_) MakeRuns();
    if (y < 0 || y >= height_) return {};
    // The table has one entry more than there are rows, so the last row has an end too. The span
    // holds until the runs are made again.
    return {runs_.data() + rowRuns_[size_t(y)], runs_.data() + rowRuns_[size_t(y) + 1]};
}

std::span<const Vector2> Sprite::VisibleHull() const {
    if (pending_) Develop();
    if (!runsFresh_ || runsVersion_ != version_) MakeRuns();
    return hull_;
}

// Scans alpha row by row into runs, then builds the hull from the rows' outer ends. The pixels
// must exist by now, so callers develop a held-back sprite first.
void Sprite::MakeRuns() const {
    // A gap this short costs a drawer less to blend through (a transparent pixel changes
    // nothing) than to step over.
    constexpr int kJoinGap = 4;
    runs_.clear();
    rowRuns_.assign(size_t(height_) + 1, 0);
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
        const size_t rowFirst = runs_.size();
        for (int x = 0; x < width_;) {
            if (row[size_t(x) * 4 + 3] == 0) {
                ++x;
                continue;
            }
            int last = x;
            bool opaque = row[size_t(x) * 4 + 3] == 255;
            while (last + 1 < width_ && row[size_t(last + 1) * 4 + 3] != 0)
                opaque &= row[size_t(++last) * 4 + 3] == 255;
            // Comparing with rowFirst keeps a run from joining one of the row above. After a run
            // ending at column 2, one starting at 7 leaves a gap of 4 and joins; one starting at 8
            // stays separate.
            if (runs_.size() > rowFirst && x - runs_.back().last - 1 <= kJoinGap)
                runs_.back() = {runs_.back().first, last, false};  // joined over transparency
            else
                runs_.push_back({x, last, opaque});
            x = last + 1;
        }
        rowRuns_[size_t(y) + 1] = uint32_t(runs_.size());
    }
    // The hull of each visible row's extent, widened by a pixel: Andrew's monotone chain over
    // points already sorted by y, then x.
    std::vector<Vector2> points;
    for (int y = 0; y < height_; ++y) {
        const uint32_t a = rowRuns_[size_t(y)], b = rowRuns_[size_t(y) + 1];
        if (a == b) continue;
        // Pixel 3 covers 3 to 4, so widened by one it reaches from 2 to 5: first - 1 and last + 2.
        // Rows widen the same way.
        const float x0 = float(runs_[a].first - 1), x1 = float(runs_[b - 1].last + 2);
        points.push_back({x0, float(y - 1)});
        points.push_back({x1, float(y - 1)});
        points.push_back({x0, float(y + 2)});
        points.push_back({x1, float(y + 2)});
    }
    // Each row adds points at y - 1 and y + 2, which interleave with its neighbours' points, so
    // they need sorting.
    std::sort(points.begin(), points.end(),
              [](Vector2 p, Vector2 q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    // Rows three apart with equal extents share corners: row 0 and row 3 both give y = 2.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    hull_.clear();
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // One visible pixel already gives four distinct corners, so fewer than three points means that
    // nothing shows and the hull stays empty.
    if (points.size() >= 3) {
        hull_.resize(points.size() * 2);
        size_t k = 0;
        // The first chain runs from the lowest y to the highest, dropping points that make no
        // strict left turn, so straight edges keep only their ends.
        for (size_t i = 0; i < points.size(); ++i) {
            while (k >= 2 && cross(hull_[k - 2], hull_[k - 1], points[i]) <= 0) --k;
            hull_[k++] = points[i];
        }
        // The second chain comes back; t keeps it from removing points of the first.
        for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
            while (k >= t && cross(hull_[k - 2], hull_[k - 1], points[i]) <= 0) --k;
            hull_[k++] = points[i];
        }
        // The way back ends on the starting point again, so that repeat is cut off.
        hull_.resize(k - 1);
    }
    runsVersion_ = version_;
    runsFresh_ = true;
}

}  // namespace engine
