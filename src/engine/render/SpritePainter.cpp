#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "engine/render/LargeBuffers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// b / 255.0f for every byte b, worked out once: the blend reads four a pixel.
const std::array<float, 256> kByteToUnit = [] {
    std::array<float, 256> t{};
    for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = static_cast<float>(b) / 255.0f;
    return t;
}();

// Squared distance from p to the segment ab.
float SegmentDistanceSquared(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? Clamp01(Vector2::Dot(ap, ab) / len2) : 0;
    return (ap - ab * t).sqrMagnitude();
}

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    return std::sqrt(SegmentDistanceSquared(p, a, b));
}

// The least of the distances whose squares were `least`, found with one root: a root never
// turns the order of two numbers, so it is the least of their roots, bit for bit. As when each
// is taken and compared with 1e30, no distance (or only overflowing ones) gives 1e30.
float LeastDistance(float least) {
    return least < std::numeric_limits<float>::infinity() ? std::sqrt(least) : 1e30f;
}

Rect Bounds(std::span<const Vector2> pts, float grow) {
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo - Vector2{grow, grow}, hi + Vector2{grow, grow});
}

float RoundedRectDistance(Vector2 p, Rect r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    Vector2 c = r.center();
    float qx = std::fabs(p.x - c.x) - (r.width * 0.5f - radius);
    float qy = std::fabs(p.y - c.y) - (r.height * 0.5f - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The columns [from, to) of a row near segment `segment` (pts[segment] to the next point).
struct SegmentSpan {
    int from, to;
    size_t segment;
};

// The pixel columns of row centre yc within [x0, x1) that lie near one of the segments from
// pts[i] to pts[i + 1] (wrapping): within `reach` of a segment's box, as disjoint rising spans;
// `each`, when given, gets every segment's own span.
void NearSegments(std::span<const Vector2> pts, size_t segments, float yc, float reach, int x0,
                  int x1, std::vector<std::pair<int, int>>& near,
                  std::vector<SegmentSpan>* each = nullptr) {
    near.clear();
    if (each) each->clear();
    for (size_t i = 0; i < segments; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        if (!(yc >= std::min(a.y, b.y) - reach && yc <= std::max(a.y, b.y) + reach)) continue;
        const int from = std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int to = std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)) + 1);
        if (from < to) {
            near.push_back({from, to});
            if (each) each->push_back({from, to, i});
        }
    }
    std::sort(near.begin(), near.end());
    size_t kept = 0;
    for (const auto& span : near) {
        if (kept > 0 && span.first <= near[kept - 1].second)
            near[kept - 1].second = std::max(near[kept - 1].second, span.second);
        else
            near[kept++] = span;
    }
    near.resize(kept);
}

// The distance from p, in column x, to the nearest segment whose span holds x.
float NearestOfSpans(std::span<const SegmentSpan> each, std::span<const Vector2> pts, Vector2 p,
                     int x) {
    float least = std::numeric_limits<float>::infinity();
    for (const SegmentSpan& e : each)
        if (x >= e.from && x < e.to)
            least = std::min(least, SegmentDistanceSquared(p, pts[e.segment],
                                                           pts[(e.segment + 1) % pts.size()]));
    return LeastDistance(least);
}

// The pixels [x0, x1) x [y0, y1) of a picture width x height that a shape within `bounds` may
// touch, its soft edge included.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox PixelsOf(Rect bounds, int width, int height) {
    return {std::max(0, static_cast<int>(std::floor(bounds.x - 1))),
            std::max(0, static_cast<int>(std::floor(bounds.y - 1))),
            std::min(width, static_cast<int>(std::ceil(bounds.xMax() + 1))),
            std::min(height, static_cast<int>(std::ceil(bounds.yMax() + 1)))};
}

}  // namespace

template <class Sdf>
void SpritePainter::Cover(Rect bounds, Sdf sdf, Color c) {
    const auto [x0, y0, x1, y1] = PixelsOf(bounds, target_.width(), target_.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float cov = Clamp01(0.5f - sdf(Vector2{x + 0.5f, y + 0.5f}));
            if (cov > 0) Blend(x, y, c, cov);
        }
}

void SpritePainter::Blend(int x, int y, Color c, float coverage) {
    uint8_t* p = target_.pixels() + (static_cast<size_t>(y) * target_.width() + x) * 4;
    float sa = Clamp01(c.a * coverage);
    if (sa == 1) {
        // Wholly covered by an opaque colour: what the sums below come to when sa is 1.
        p[0] = static_cast<uint8_t>(Clamp01(c.r) * 255.0f + 0.5f);
        p[1] = static_cast<uint8_t>(Clamp01(c.g) * 255.0f + 0.5f);
        p[2] = static_cast<uint8_t>(Clamp01(c.b) * 255.0f + 0.5f);
        p[3] = 255;
        return;
    }
    float da = kByteToUnit[p[3]];
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
#if defined(__SSE2__)
    // The three channels' sums below side by side, each rounded as alone: one division for all.
    const __m128 sc = _mm_set_ps(0, c.b, c.g, c.r);
    const __m128 dc = _mm_set_ps(0, kByteToUnit[p[2]], kByteToUnit[p[1]], kByteToUnit[p[0]]);
    __m128 v =
        _mm_div_ps(_mm_add_ps(_mm_mul_ps(sc, _mm_set1_ps(sa)),
                              _mm_mul_ps(_mm_mul_ps(dc, _mm_set1_ps(da)), _mm_set1_ps(1 - sa))),
                   _mm_set1_ps(oa));
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i bytes =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    alignas(16) int32_t out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), bytes);
    p[0] = static_cast<uint8_t>(out[0]);
    p[1] = static_cast<uint8_t>(out[1]);
    p[2] = static_cast<uint8_t>(out[2]);
#else
    auto mix = [&](float sc, uint8_t dc) {
        float v = (sc * sa + kByteToUnit[dc] * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
#endif
    p[3] = static_cast<uint8_t>(Clamp01(oa) * 255.0f + 0.5f);
}

void SpritePainter::Clear(Color c) {
    // The first pixel as SetPixel makes it, then copied to all the others.
    target_.SetPixel(0, 0, c);
    uint8_t* px = target_.pixels();
    const size_t bytes = static_cast<size_t>(target_.width()) * target_.height() * 4;
    for (size_t done = 4; done < bytes;) {
        const size_t n = std::min(done, bytes - done);
        std::memcpy(px + done, px, n);
        done += n;
    }
}

void SpritePainter::FillCircle(Vector2 o, float r, Color c) {
    Cover(
        {o.x - r, o.y - r, 2 * r, 2 * r}, [&](Vector2 p) { return (p - o).magnitude() - r; }, c);
}

void SpritePainter::StrokeCircle(Vector2 o, float r, float w, Color c) {
    float reach = r + w * 0.5f;
    Cover(
        {o.x - reach, o.y - reach, 2 * reach, 2 * reach},
        [&](Vector2 p) { return std::fabs((p - o).magnitude() - r) - w * 0.5f; }, c);
}

void SpritePainter::FillEllipse(Vector2 o, Vector2 radii, Color c) {
    if (radii.x <= 0 || radii.y <= 0) return;
    // Scaled distance: exact on the axes and close enough elsewhere for a one-pixel edge.
    float k = std::min(radii.x, radii.y);
    Cover(
        {o.x - radii.x, o.y - radii.y, 2 * radii.x, 2 * radii.y},
        [&](Vector2 p) {
            Vector2 q{(p.x - o.x) / radii.x, (p.y - o.y) / radii.y};
            return (q.magnitude() - 1) * k;
        },
        c);
}

void SpritePainter::FillPolygon(std::span<const Vector2> pts, Color c) {
    if (pts.size() < 3) return;
    // Where the edges cross the row at yc, rising: a point of the row is inside (even-odd) when
    // an odd number of crossings lie to its right. Each is worked out once a row, as the test of
    // each pixel against each edge would.
    std::vector<float> crossings;
    auto cross = [&](float yc) {
        crossings.clear();
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vector2 a = pts[j], b = pts[i];
            if ((b.y > yc) != (a.y > yc))
                crossings.push_back((a.x - b.x) * (yc - b.y) / (a.y - b.y) + b.x);
        }
        std::sort(crossings.begin(), crossings.end());
    };
    size_t passed = 0;  // crossings at or left of the pixel, which goes left to right
    auto inside = [&](float px) {
        while (passed < crossings.size() && !(px < crossings[passed])) ++passed;
        return ((crossings.size() - passed) & 1) != 0;
    };
    // The signed distance, from the edges whose spans of this row hold the pixel: any other is
    // over three pixels off, where the cover is 0 or 1 whichever distance of over half a pixel
    // is taken, and the least of the rest is the least of all when one is near.
    std::vector<SegmentSpan> each;
    auto sdf = [&](Vector2 p, int x) {
        const float best = NearestOfSpans(each, pts, p, x);
        return inside(p.x) ? -best : best;
    };
    // Cover's pixels; those more than two pixels from every edge's box are wholly inside (an
    // opaque cover) or wholly outside, which the crossings alone tell.
    const Rect bounds = Bounds(pts, 0);
    const auto [x0, y0, x1, y1] = PixelsOf(bounds, target_.width(), target_.height());
    std::vector<std::pair<int, int>> near;
    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        NearSegments(pts, pts.size(), yc, 3, x0, x1, near, &each);
        cross(yc);
        passed = 0;
        size_t k = 0;
        for (int x = x0; x < x1; ++x) {
            while (k < near.size() && near[k].second <= x) ++k;
            const Vector2 p{x + 0.5f, yc};
            if (k < near.size() && near[k].first <= x) {
                float cov = Clamp01(0.5f - sdf(p, x));
                if (cov > 0) Blend(x, y, c, cov);
            } else if (inside(p.x)) {
                Blend(x, y, c, 1);
            }
        }
    }
}

void SpritePainter::StrokePolygon(std::span<const Vector2> pts, float w, Color c, bool closed) {
    if (pts.size() < 2) return;
    size_t segments = closed ? pts.size() : pts.size() - 1;
    // The distance from the segments whose spans of this row hold the pixel: any other is
    // further than half the width and a pixel and a half, so covers nothing, and the least of
    // the rest is the least of all when one is near enough to cover.
    std::vector<SegmentSpan> each;
    auto sdf = [&](Vector2 p, int x) { return NearestOfSpans(each, pts, p, x) - w * 0.5f; };
    // Cover's pixels, but only those near a segment's box: any other is further from every
    // segment than half the width and two pixels, and so left as it is (an outline covers little
    // of its bounds).
    const Rect bounds = Bounds(pts, w);
    const auto [x0, y0, x1, y1] = PixelsOf(bounds, target_.width(), target_.height());
    const float reach = w * 0.5f + 2;
    std::vector<std::pair<int, int>> near;
    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        NearSegments(pts, segments, yc, reach, x0, x1, near, &each);
        for (const auto& [from, to] : near)
            for (int x = from; x < to; ++x) {
                float cov = Clamp01(0.5f - sdf(Vector2{x + 0.5f, yc}, x));
                if (cov > 0) Blend(x, y, c, cov);
            }
    }
}

void SpritePainter::Line(Vector2 a, Vector2 b, float w, Color c) {
    Vector2 pts[2] = {a, b};
    Cover(
        Bounds(pts, w), [&](Vector2 p) { return SegmentDistance(p, a, b) - w * 0.5f; }, c);
}

void SpritePainter::FillRect(Rect r, Color c) {
    FillRoundedRect(r, 0, c);
}

void SpritePainter::FillRoundedRect(Rect r, float radius, Color c) {
    Cover(
        r, [&](Vector2 p) { return RoundedRectDistance(p, r, radius); }, c);
}

void SpritePainter::StrokeRoundedRect(Rect r, float radius, float w, Color c) {
    Rect grown{r.x - w, r.y - w, r.width + 2 * w, r.height + 2 * w};
    Cover(
        grown, [&](Vector2 p) { return std::fabs(RoundedRectDistance(p, r, radius)) - w * 0.5f; },
        c);
}

void SpritePainter::FillRadialGradient(Vector2 o, float r, Color inner, Color outer) {
    if (r <= 0) return;
    int x0 = std::max(0, static_cast<int>(std::floor(o.x - r - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(o.y - r - 1)));
    int x1 = std::min(target_.width(), static_cast<int>(std::ceil(o.x + r + 1)));
    int y1 = std::min(target_.height(), static_cast<int>(std::ceil(o.y + r + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = (Vector2{x + 0.5f, y + 0.5f} - o).magnitude();
            float cov = Clamp01(0.5f - (d - r));
            if (cov <= 0) continue;
            float t = Clamp01(d / r);
            Color col{inner.r + (outer.r - inner.r) * t, inner.g + (outer.g - inner.g) * t,
                      inner.b + (outer.b - inner.b) * t, inner.a + (outer.a - inner.a) * t};
            Blend(x, y, col, cov);
        }
}

namespace {

// One horizontal box pass over premultiplied floats, window 2k+1, edges clamped: each row's
// four channels as running sums, the sum moved on by what enters less what leaves.
void BoxPassRows(const float* __restrict src, float* __restrict dst, int w, int h, int k) {
    const float inv = 1.0f / (2 * k + 1);
    for (int line = 0; line < h; ++line) {
        const float* row = src + static_cast<size_t>(line) * w * 4;
        float* out = dst + static_cast<size_t>(line) * w * 4;
        float sum[4] = {0, 0, 0, 0};
        for (int i = -k; i <= k; ++i) {
            const float* p = row + std::clamp(i, 0, w - 1) * 4;
            for (int ch = 0; ch < 4; ++ch) sum[ch] += p[ch];
        }
        for (int i = 0; i < w; ++i) {
            for (int ch = 0; ch < 4; ++ch) out[i * 4 + ch] = sum[ch] * inv;
            const float* add = row + std::min(i + k + 1, w - 1) * 4;
            const float* sub = row + std::max(i - k, 0) * 4;
            for (int ch = 0; ch < 4; ++ch) sum[ch] += add[ch] - sub[ch];
        }
    }
}

// The vertical pass, the same sums column by column, but worked a whole row at a time so that
// it reads the rows in order rather than striding down each column.
void BoxPassColumns(const float* __restrict src, float* __restrict dst, float* __restrict sums,
                    int w, int h, int k) {
    const float inv = 1.0f / (2 * k + 1);
    const size_t n = static_cast<size_t>(w) * 4;
    auto row = [&](int i) { return src + static_cast<size_t>(std::clamp(i, 0, h - 1)) * n; };
    for (size_t j = 0; j < n; ++j) sums[j] = 0;
    for (int i = -k; i <= k; ++i) {
        const float* p = row(i);
        for (size_t j = 0; j < n; ++j) sums[j] += p[j];
    }
    for (int i = 0; i < h; ++i) {
        float* out = dst + static_cast<size_t>(i) * n;
        for (size_t j = 0; j < n; ++j) out[j] = sums[j] * inv;
        const float* add = row(i + k + 1);
        const float* sub = row(i - k);
        for (size_t j = 0; j < n; ++j) sums[j] += add[j] - sub[j];
    }
}

// Floats kept from one picture to the next, their contents left as they were: a glow's buffers
// run to megabytes, and fresh ones fault in afresh (LargeBuffers.h).
class Scratch final {
  public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { FreeLarge(data_); }

    std::span<float> Get(size_t n) {
        if (n > capacity_) {
            FreeLarge(data_);
            data_ = nullptr;
            capacity_ = 0;
            data_ = static_cast<float*>(AllocateLarge(n * sizeof(float)));
            capacity_ = n;
        }
        return {data_, n};
    }

  private:
    float* data_ = nullptr;
    size_t capacity_ = 0;
};

void BlurPremultiplied(std::span<float> px, int w, int h, float radius) {
    // Three box passes of width ~ radius approximate a Gaussian of that reach.
    int k = std::max(1, static_cast<int>(std::lround(radius / 3.0f)));
    // Every pass writes all of these before it reads them.
    thread_local Scratch tmp, sums;
    const std::span<float> t = tmp.Get(px.size());
    const std::span<float> row = sums.Get(static_cast<size_t>(w) * 4);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPassRows(px.data(), t.data(), w, h, k);
        BoxPassColumns(t.data(), px.data(), row.data(), w, h, k);
    }
}

std::vector<float> Premultiplied(const Sprite& s) {
    std::vector<float> out(static_cast<size_t>(s.width()) * s.height() * 4);
    const uint8_t* p = s.pixels();
    for (size_t i = 0; i < out.size(); i += 4) {
        float a = p[i + 3] / 255.0f;
        out[i] = p[i] / 255.0f * a;
        out[i + 1] = p[i + 1] / 255.0f * a;
        out[i + 2] = p[i + 2] / 255.0f * a;
        out[i + 3] = a;
    }
    return out;
}

void StorePremultiplied(std::span<const float> px, Sprite& s) {
    uint8_t* p = s.pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        float a = Clamp01(px[i + 3]);
#if defined(__SSE2__)
        // The three channels divided at once, each rounded as alone.
        if (a > 0) {
            __m128 v = _mm_div_ps(_mm_loadu_ps(&px[i]), _mm_set1_ps(a));
            v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
            alignas(16) int32_t out[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(out),
                            _mm_cvttps_epi32(
                                _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f))));
            p[i] = static_cast<uint8_t>(out[0]);
            p[i + 1] = static_cast<uint8_t>(out[1]);
            p[i + 2] = static_cast<uint8_t>(out[2]);
        } else {
            p[i] = p[i + 1] = p[i + 2] = 0;
        }
#else
        for (int ch = 0; ch < 3; ++ch) {
            float v = a > 0 ? px[i + ch] / a : 0;
            p[i + ch] = static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
        }
#endif
        p[i + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
}

}  // namespace

void SpritePainter::Blur(Sprite& sprite, float radius) {
    if (radius < 1) return;
    auto px = Premultiplied(sprite);
    BlurPremultiplied(px, sprite.width(), sprite.height(), radius);
    StorePremultiplied(px, sprite);
    sprite.MarkChanged();
}

namespace {

// The glow's sprite, from the source's size, pivot, scale and name alone; painted by `later`
// when first shown if that is given.
std::shared_ptr<Sprite> GlowFrame(const Sprite& src, float radius,
                                  std::function<void(Sprite&)> later = nullptr) {
    int pad = std::max(1, static_cast<int>(std::ceil(radius)));
    int w = src.width() + 2 * pad, h = src.height() + 2 * pad;
    Vector2 pivotPx{src.pivot.x * src.width() + pad, src.pivot.y * src.height() + pad};
    const Vector2 pivot{pivotPx.x / w, pivotPx.y / h};
    auto out = later ? Sprite::CreateLater(w, h, src.pixelsPerUnit, pivot, std::move(later))
                     : Sprite::Create(w, h, src.pixelsPerUnit, pivot);
    out->name = src.name;
    return out;
}

}  // namespace

std::shared_ptr<Sprite> SpritePainter::WithGlow(const Sprite& src, float radius, float strength,
                                                std::optional<Color> tint) {
    auto out = GlowFrame(src, radius);
    GlowInto(src, *out, radius, strength, tint);
    return out;
}

std::shared_ptr<Sprite> SpritePainter::WithGlowLater(std::shared_ptr<const Sprite> src,
                                                     float radius, float strength,
                                                     std::optional<Color> tint) {
    const Sprite& frame = *src;
    return GlowFrame(frame, radius, [src = std::move(src), radius, strength, tint](Sprite& o) {
        GlowInto(*src, o, radius, strength, tint);
    });
}

void SpritePainter::GlowInto(const Sprite& src, Sprite& out, float radius, float strength,
                             std::optional<Color> tint) {
    const int pad = std::max(1, static_cast<int>(std::ceil(radius)));
    const int w = out.width(), h = out.height();

    // The glow layer: the source's shape in the glow colour, blurred, scaled by strength.
    thread_local Scratch layer;
    const std::span<float> glow = layer.Get(static_cast<size_t>(w) * h * 4);
    std::fill(glow.begin(), glow.end(), 0.0f);
    const uint8_t* sp = src.pixels();
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const uint8_t* p = sp + (static_cast<size_t>(y) * src.width() + x) * 4;
            float a = kByteToUnit[p[3]];
            Color col =
                tint ? *tint : Color{kByteToUnit[p[0]], kByteToUnit[p[1]], kByteToUnit[p[2]]};
            size_t o = (static_cast<size_t>(y + pad) * w + x + pad) * 4;
            glow[o] = col.r * a;
            glow[o + 1] = col.g * a;
            glow[o + 2] = col.b * a;
            glow[o + 3] = a;
        }
    BlurPremultiplied(glow, w, h, radius);
    for (float& v : glow) v = Clamp01(v * strength);

    // The source over the glow (premultiplied "over").
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const uint8_t* p = sp + (static_cast<size_t>(y) * src.width() + x) * 4;
            float a = kByteToUnit[p[3]];
            size_t o = (static_cast<size_t>(y + pad) * w + x + pad) * 4;
            for (int ch = 0; ch < 3; ++ch)
                glow[o + ch] = kByteToUnit[p[ch]] * a + glow[o + ch] * (1 - a);
            glow[o + 3] = a + glow[o + 3] * (1 - a);
        }
    StorePremultiplied(glow, out);
    out.MarkChanged();
}

}  // namespace engine
