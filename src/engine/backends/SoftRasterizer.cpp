#include "engine/backends/SoftRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/render/Sprite.h"

namespace engine {

namespace {

// x / 255 for x in [0, 255 · 255], rounded.
inline uint32_t Div255(uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Texel coordinates in 16.16 fixed point; a sliver triangle's huge steps are held in range.
inline int64_t ToFixed(float texels) {
    return static_cast<int64_t>(std::clamp(double(texels) * 65536.0, -1e15, 1e15));
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void SoftRasterizer::Resize(int width, int height) {
    w_ = std::max(width, 1);
    h_ = std::max(height, 1);
    px_.assign(size_t(w_) * h_ * 4, 0);
    clearPending_ = false;
    alphaOpaque_ = false;
}

void SoftRasterizer::Clear(Color c) {
    const uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
    std::memcpy(&clearWord_, rgba, 4);
    clearPending_ = true;
}

void SoftRasterizer::FillRows(int y0, int y1) const {
    uint8_t* from = px_.data() + size_t(y0) * w_ * 4;
    const size_t bytes = size_t(y1 - y0) * w_ * 4;
    if (bytes == 0) return;
    // One pixel, then the filled part doubled until the rows are full.
    std::memcpy(from, &clearWord_, 4);
    for (size_t done = 4; done < bytes;) {
        size_t n = std::min(done, bytes - done);
        std::memcpy(from + done, from, n);
        done += n;
    }
    if (y0 == 0 && y1 == h_) {
        clearPending_ = false;
        alphaOpaque_ = true;
    }
}

inline void SoftRasterizer::Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        return;
    }
    uint32_t ia = 255 - a;
    d[0] = uint8_t(Div255(r * a + d[0] * ia));
    d[1] = uint8_t(Div255(g * a + d[1] * ia));
    d[2] = uint8_t(Div255(b * a + d[2] * ia));
}

namespace {

// Every blend below is d = Div255(s·a + d·(255 − a)) per channel. Written as d = Div255(S + d·I)
// with the terms S and I worked out before the pixel loop, one formula covers all cases exactly:
// a = 0 gives S = 0, I = 255 and Div255(d·255) = d; a = 255 gives I = 0 and Div255(s·255) = s.
// The fourth lane keeps the picture's alpha (S = 0, I = 255) or sets it to 255 where an opaque
// texel is copied (S = 255·255, I = 0). All terms and sums stay below 2^16.
[[gnu::always_inline]] inline void TexelTerms(const uint8_t* t, uint32_t r, uint32_t g, uint32_t b,
                                              uint32_t a, bool plain, uint16_t* s, uint16_t* i) {
    if (plain) {
        if (t[3] == 255) {
            s[0] = uint16_t(t[0] * 255), s[1] = uint16_t(t[1] * 255), s[2] = uint16_t(t[2] * 255);
            s[3] = 255 * 255;
            i[0] = i[1] = i[2] = i[3] = 0;
            return;
        }
        r = t[0], g = t[1], b = t[2], a = t[3];
    } else {
        r = Div255(t[0] * r), g = Div255(t[1] * g), b = Div255(t[2] * b), a = Div255(t[3] * a);
    }
    s[0] = uint16_t(r * a), s[1] = uint16_t(g * a), s[2] = uint16_t(b * a), s[3] = 0;
    i[0] = i[1] = i[2] = uint16_t(255 - a);
    i[3] = 255;
}

using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));
using U8x8 = uint8_t __attribute__((vector_size(8)));
using F32x4 = float __attribute__((vector_size(16)));

// Two pixels at once: Div255(S + d·I) lane by lane.
inline void BlendTwo(uint8_t* d, U16x8 s, U16x8 i) {
    U8x8 bytes;
    std::memcpy(&bytes, d, 8);
    U16x8 x = s + __builtin_convertvector(bytes, U16x8) * i + 128;
    x = (x + (x >> 8)) >> 8;
    bytes = __builtin_convertvector(x, U8x8);
    std::memcpy(d, &bytes, 8);
}

inline void BlendOne(uint8_t* d, const uint16_t* s, const uint16_t* i) {
    for (int k = 0; k < 4; ++k) d[k] = uint8_t(Div255(s[k] + uint32_t(d[k]) * i[k]));
}

inline uint64_t TwoWords(uint32_t a, uint32_t b) {
    // Joined in a register rather than through memory, where the wide load after two narrow
    // stores would stall; either way the first texel takes the lower addresses.
    if constexpr (std::endian::native == std::endian::little)
        return a | uint64_t(b) << 32;
    else
        return uint64_t(a) << 32 | b;
}

inline uint64_t TwoTexels(const uint8_t* t0, const uint8_t* t1) {
    uint32_t a, b;
    std::memcpy(&a, t0, 4);
    std::memcpy(&b, t1, 4);
    return TwoWords(a, b);
}

constexpr U16x8 kRgbLanes = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
constexpr U16x8 kAlphaLanes = ~kRgbLanes;

// The blend terms of two texels (those of TexelTerms, without its copy of an opaque alpha),
// tinted by `colour` (r, g, b, a twice) unless `untinted`: Div255(t · 255) is t anyway. `a`
// gets each texel's tinted alpha in its four lanes.
[[gnu::always_inline]] inline void TermsInLanes(uint64_t texels, U16x8 colour, bool untinted,
                                                U16x8& sv, U16x8& iv, U16x8& a) {
    U8x8 bytes;
    std::memcpy(&bytes, &texels, 8);
    U16x8 t = __builtin_convertvector(bytes, U16x8);
    if (!untinted) {
        t = t * colour + 128;
        t = (t + (t >> 8)) >> 8;
    }
#if defined(__clang__)
    a = __builtin_shufflevector(t, t, 3, 3, 3, 3, 7, 7, 7, 7);
#else
    a = __builtin_shuffle(t, U16x8{3, 3, 3, 3, 7, 7, 7, 7});
#endif
    sv = (t * a) & kRgbLanes;
    iv = ((255 - a) & kRgbLanes) | (kAlphaLanes & 255);
}

// The terms of TexelTerms for two texels at once; `colour` holds r, g, b, a twice.
inline void TermsOfTwo(uint64_t texels, U16x8 colour, bool plain, uint16_t* s, uint16_t* i) {
    U16x8 sv, iv, a;
    TermsInLanes(texels, colour, false, sv, iv, a);
    if (plain) {
        const U16x8 copied = U16x8(a == 255) & kAlphaLanes;  // an opaque texel's alpha too
        sv |= copied & (255 * 255);
        iv &= ~copied;
    }
    std::memcpy(s, &sv, 16);
    std::memcpy(i, &iv, 16);
}

// n pixels, each with its own terms.
void BlendRow(uint8_t* d, const uint16_t* s, const uint16_t* i, int n) {
    int x = 0;
    for (; x + 4 <= n; x += 4, d += 16, s += 16, i += 16) {
        U16x8 s0, i0, s1, i1;
        std::memcpy(&s0, s, 16);
        std::memcpy(&i0, i, 16);
        std::memcpy(&s1, s + 8, 16);
        std::memcpy(&i1, i + 8, 16);
        BlendTwo(d, s0, i0);
        BlendTwo(d + 8, s1, i1);
    }
    for (; x + 2 <= n; x += 2, d += 8, s += 8, i += 8) {
        U16x8 sv, iv;
        std::memcpy(&sv, s, 16);
        std::memcpy(&iv, i, 16);
        BlendTwo(d, sv, iv);
    }
    if (x < n) BlendOne(d, s, i);
}

// n pixels under one colour.
void BlendFill(uint8_t* d, const uint16_t (&s)[4], const uint16_t (&i)[4], int n) {
    const U16x8 sv{s[0], s[1], s[2], s[3], s[0], s[1], s[2], s[3]};
    const U16x8 iv{i[0], i[1], i[2], i[3], i[0], i[1], i[2], i[3]};
    int x = 0;
    for (; x + 4 <= n; x += 4, d += 16) {
        BlendTwo(d, sv, iv);
        BlendTwo(d + 8, sv, iv);
    }
    for (; x + 2 <= n; x += 2, d += 8) BlendTwo(d, sv, iv);
    if (x < n) BlendOne(d, s, i);
}

// n pixels set to `colour` except for the bytes `mask` keeps.
void FillKeepingAlpha(uint8_t* d, uint32_t colour, uint32_t mask, int n) {
    const U32x4 cv = {colour, colour, colour, colour}, mv = {mask, mask, mask, mask};
    int x = 0;
    for (; x + 4 <= n; x += 4, d += 16) {
        U32x4 p;
        std::memcpy(&p, d, 16);
        p = (p & mv) | cv;
        std::memcpy(d, &p, 16);
    }
    for (; x < n; ++x, d += 4) {
        uint32_t p;
        std::memcpy(&p, d, 4);
        p = (p & mask) | colour;
        std::memcpy(d, &p, 4);
    }
}

// n pixels set to their own words except for the bytes `mask` keeps.
void CopyKeepingAlpha(uint8_t* d, const uint32_t* words, uint32_t mask, int n) {
    const U32x4 mv = {mask, mask, mask, mask};
    int x = 0;
    for (; x + 4 <= n; x += 4, d += 16, words += 4) {
        U32x4 p, w;
        std::memcpy(&p, d, 16);
        std::memcpy(&w, words, 16);
        p = (p & mv) | w;
        std::memcpy(d, &p, 16);
    }
    for (; x < n; ++x, d += 4, ++words) {
        uint32_t p;
        std::memcpy(&p, d, 4);
        p = (p & mask) | *words;
        std::memcpy(d, &p, 4);
    }
}

}  // namespace

namespace {

// Two pixels under two texels, their terms kept in registers.
[[gnu::always_inline]] inline void BlendTwoTexels(uint8_t* d, uint64_t texels, U16x8 colour,
                                                  bool untinted) {
    U16x8 sv, iv, a;
    TermsInLanes(texels, colour, untinted, sv, iv, a);
    BlendTwo(d, sv, iv);
}

// Four pixels of a turned sprite, as Blend would do them one by one: four empty texels change
// nothing; four opaque untinted ones replace the colour and keep the picture's alpha; the rest
// blend by terms (an untinted texel is tinted by 255, which leaves it as it is).
[[gnu::always_inline]] inline void BlendFour(uint8_t* d, uint32_t t0, uint32_t t1, uint32_t t2,
                                             uint32_t t3, U16x8 colour, bool plain,
                                             uint32_t alphaMask) {
    if (((t0 | t1 | t2 | t3) & alphaMask) == 0) return;
    if (plain && (t0 & t1 & t2 & t3 & alphaMask) == alphaMask) {
        const U32x4 keep = {alphaMask, alphaMask, alphaMask, alphaMask};
        U32x4 p;
        std::memcpy(&p, d, 16);
        p = (p & keep) | (U32x4{t0, t1, t2, t3} & ~keep);
        std::memcpy(d, &p, 16);
        return;
    }
    BlendTwoTexels(d, TwoWords(t0, t1), colour, plain);
    BlendTwoTexels(d + 8, TwoWords(t2, t3), colour, plain);
}

#if defined(__x86_64__) || defined(__i386__)
#define STARSAIL_WIDE_TURNED 1

// Where the core has 256-bit integer vectors, a turned sprite's row goes eight pixels at a time;
// the arithmetic is that of BlendFour lane by lane, so the bytes are the same on either path. The
// eight texels are loaded one by one: a gather instruction was slower on the cores measured.
using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
using I32x8 = int32_t __attribute__((vector_size(32)));
using U8x16 = uint8_t __attribute__((vector_size(16)));

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Eight pixels under eight texels by the terms of BlendTwoTexels, worked out in place in the
// pixels' words: red and blue in the even 16-bit lanes, green and alpha (shifted down) in the odd
// ones, so that no byte needs widening or packing. `ce`, `co`: the tint's red and blue, green and
// alpha in those lanes.
// Div255 of each lane as one high multiply: for y = x + 128 < 2^16,
// (y + (y >> 8)) >> 8 = (y · 257) >> 16, there being no multiple of 256 between the two sums.
[[gnu::target("avx2"), gnu::always_inline]] inline U16x16 Div255Lanes(U16x16 x) {
    return U16x16(_mm256_mulhi_epu16(__m256i(x + 128), _mm256_set1_epi16(257)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline U32x8 BlendEightInLanes(U32x8 p, U32x8 t,
                                                                           U16x16 ce, U16x16 co,
                                                                           bool untinted) {
    const U32x8 low = U32x8{} + 0x00FF00FFu;
    U16x16 te = U16x16(t & low), to = U16x16((t >> 8) & low);
    if (!untinted) {
        te = Div255Lanes(te * ce);
        to = Div255Lanes(to * co);
    }
    const U32x8 a = U32x8(to) >> 16;  // each texel's alpha, in its green lane
    const U16x16 ae = U16x16(a | (a << 16)), ie = 255 - ae;
    // Green takes the terms of the colour; the picture's alpha is kept (S = 0, I = 255).
    const U16x16 ao = U16x16(a), io = U16x16((U32x8(ie) & 0xFFFFu) | 0x00FF0000u);
    const U16x16 xe = Div255Lanes(te * ae + U16x16(p & low) * ie);
    const U16x16 xo = Div255Lanes(to * ao + U16x16((p >> 8) & low) * io);
    return U32x8(xe) | (U32x8(xo) << 8);
}

// Eight pixels p of a turned sprite blended, their texel coordinates (16.16) in vu and vv.
// `Clamp`: whether the coordinates may leave the texture, and are held at its edges.
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline U32x8 BlendEight(U32x8 p, U32x8 vu, U32x8 vv,
                                                                    I32x8 hiX, I32x8 hiY, int tw,
                                                                    const uint32_t* texels,
                                                                    U16x16 ce, U16x16 co,
                                                                    bool untinted) {
    const I32x8 zero = {};
    I32x8 tx = I32x8(vu) >> 16, ty = I32x8(vv) >> 16;
    if constexpr (Clamp) {
        tx = tx < zero ? zero : tx;
        tx = tx > hiX ? hiX : tx;
        ty = ty < zero ? zero : ty;
        ty = ty > hiY ? hiY : ty;
    }
    const I32x8 at = ty * tw + tx;
    // The eight places go through memory and each texel is broadcast from its place and blended
    // into its lane: loads and blends, where taking the places out of the vector and inserting
    // the texels one by one would all queue on the one shuffle unit.
    alignas(32) int32_t k[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(k), __m256i(at));
    asm("" : "+m"(k));  // read back as stored, not taken out of the vector
    __m256i t8 = _mm256_castsi128_si256(_mm_cvtsi32_si128(int(texels[k[0]])));
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[1]])), 0x02);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[2]])), 0x04);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[3]])), 0x08);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[4]])), 0x10);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[5]])), 0x20);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[6]])), 0x40);
    t8 = _mm256_blend_epi32(t8, _mm256_set1_epi32(int(texels[k[7]])), 0x80);
    // Blended whatever the texels: the terms leave a pixel under an empty texel as it was and
    // put an opaque untinted one in place, and telling those cases apart measured slower than
    // the blend, the branch between them being hard to foresee along a sprite's edges.
    return BlendEightInLanes(p, U32x8(t8), ce, co, untinted);
}

// The n pixels of a turned sprite's row from d on, eight at a time, their texel coordinates
// (16.16, in range of 32 bits over the row) starting at fu, fv and stepping by du, dv.
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline void TurnedPixels(
    uint8_t* d, int n, U32x8 vu, U32x8 vv, uint32_t du8, uint32_t dv8, I32x8 hiX, I32x8 hiY, int tw,
    const uint32_t* texels, U16x16 ce, U16x16 co, bool plain) {
    int x = 0;
    for (; x + 8 <= n; x += 8, d += 32, vu += du8, vv += dv8) {
        U32x8 p;
        std::memcpy(&p, d, 32);
        p = BlendEight<Clamp>(p, vu, vv, hiX, hiY, tw, texels, ce, co, plain);
        std::memcpy(d, &p, 32);
    }
    if (x < n) {
        // The last few pixels are loaded and stored back under a mask of the lanes inside the
        // row: those past its end neither read nor change the picture.
        const __m256i lanes =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const U32x8 p = U32x8(_mm256_maskload_epi32(reinterpret_cast<const int*>(d), lanes));
        _mm256_maskstore_epi32(
            reinterpret_cast<int*>(d), lanes,
            __m256i(BlendEight<Clamp>(p, vu, vv, hiX, hiY, tw, texels, ce, co, plain)));
    }
}

// Whether the 16.16 coordinate f + k · step stays within texels [0, max] for k from 0 to last.
inline bool StaysInside(uint32_t f, uint32_t step, int last, int max) {
    const int64_t first = int32_t(f), end = first + int64_t(last) * int32_t(step);
    const int64_t hi = (int64_t(max) + 1) << 16;
    return first >= 0 && first < hi && end >= 0 && end < hi;
}

[[gnu::target("avx2")]] void TurnedRowWide(uint8_t* d, int n, uint32_t fu, uint32_t fv, uint32_t du,
                                           uint32_t dv, int maxX, int maxY, int tw,
                                           const uint32_t* texels, U16x8 colour8, bool plain) {
    const uint16_t r = colour8[0], g = colour8[1], b = colour8[2], a = colour8[3];
    const U16x16 ce = {r, b, r, b, r, b, r, b, r, b, r, b, r, b, r, b};
    const U16x16 co = {g, a, g, a, g, a, g, a, g, a, g, a, g, a, g, a};
    const U32x8 steps = {0, 1, 2, 3, 4, 5, 6, 7};
    const U32x8 vu = fu + steps * du, vv = fv + steps * dv;
    const I32x8 hiX = I32x8{} + maxX, hiY = I32x8{} + maxY;
    // Rows wholly inside the texture (the most, the hull keeping to the visible part) take no
    // clamps; the last lane counted is the last of the row's last eight.
    const int last = (n + 7) / 8 * 8 - 1;
    if (StaysInside(fu, du, last, maxX) && StaysInside(fv, dv, last, maxY))
        TurnedPixels<false>(d, n, vu, vv, du * 8, dv * 8, hiX, hiY, tw, texels, ce, co, plain);
    else
        TurnedPixels<true>(d, n, vu, vv, du * 8, dv * 8, hiX, hiY, tw, texels, ce, co, plain);
}

using F32x8 = float __attribute__((vector_size(32)));

// The set-up of a turned triangle's rows y0 … y1 − 1, eight rows side by side, each lane's sums
// in the order the plain path makes them, so that every one rounds alike: the pixel columns
// [x0, x1) the row covers within the clip (x0 ≥ x1 when none) and its first pixel's texture
// coordinates u and v. `edges`: the three edges' p.x, p.y, q.y, q.x − p.x and q.y − p.y; `map`:
// a.u, a.v, a.x, a.y and the steps of u and v along x and y. The arrays hold the rows rounded up
// to eights.
[[gnu::target("avx2")]] void SetUpRowsWide(int y0, int y1, const float (&edges)[5][3], int clipX0,
                                           int clipX1, const float (&map)[8], int* x0s, int* x1s,
                                           float* us, float* vs) {
    const float au = map[0], av = map[1], ax = map[2], ay = map[3], dudx = map[4], dudy = map[5],
                dvdx = map[6], dvdy = map[7];
    const I32x8 lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int y = y0, k = 0; y < y1; y += 8, k += 8) {
        const F32x8 yc = __builtin_convertvector(lanes + y, F32x8) + 0.5f;
        F32x8 xl = F32x8{} + 1e30f, xr = F32x8{} - 1e30f;
        for (int e = 0; e < 3; ++e) {
            const float px = edges[0][e], py = edges[1][e], qy = edges[2][e], ex = edges[3][e],
                        ey = edges[4][e];
            const F32x8 cut = px + (yc - py) * ex / ey;
            const I32x8 crossed = ((py <= yc) != (qy <= yc)) & (cut == cut);
            xl = crossed ? (cut < xl ? cut : xl) : xl;
            xr = crossed ? (cut > xr ? cut : xr) : xr;
        }
        const I32x8 x0 = I32x8(
            _mm256_max_epi32(_mm256_set1_epi32(clipX0),
                             _mm256_cvttps_epi32(_mm256_round_ps(
                                 __m256(xl - 0.5f), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC))));
        const I32x8 x1 = I32x8(
            _mm256_min_epi32(_mm256_set1_epi32(clipX1),
                             _mm256_cvttps_epi32(_mm256_round_ps(
                                 __m256(xr - 0.5f), _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC))));
        const F32x8 from = __builtin_convertvector(x0, F32x8) + 0.5f - ax;
        const F32x8 u = au + from * dudx + (yc - ay) * dudy;
        const F32x8 v = av + from * dvdx + (yc - ay) * dvdy;
        std::memcpy(x0s + k, &x0, 32);
        std::memcpy(x1s + k, &x1, 32);
        std::memcpy(us + k, &u, 32);
        std::memcpy(vs + k, &v, 32);
    }
}
#endif

}  // namespace

const uint32_t* SoftRasterizer::TintedTexels(const Sprite& tex, Rgba c) {
    const uint32_t tint = c.r | c.g << 8 | c.b << 16 | c.a << 24;
    for (size_t k = 0; k < tinted_.size(); ++k) {
        Tinted& t = tinted_[k];
        if (t.id != tex.id() || t.version != tex.version() || t.tint != tint) continue;
        std::rotate(tinted_.begin() + long(k), tinted_.begin() + long(k) + 1, tinted_.end());
        return tinted_.back().words.data();
    }
    // Made anew in the least recently used place (its buffer kept), or in a new one.
    constexpr size_t kKept = 4;
    if (tinted_.size() < kKept) tinted_.emplace_back();
    std::rotate(tinted_.begin(), tinted_.begin() + 1, tinted_.end());
    Tinted& t = tinted_.back();
    t.id = tex.id();
    t.version = tex.version();
    t.tint = tint;
    const size_t n = size_t(tex.width()) * tex.height();
    t.words.resize(n);
    const uint8_t* p = tex.pixels();
    for (size_t k = 0; k < n; ++k, p += 4) {
        const uint8_t bytes[4] = {uint8_t(Div255(p[0] * c.r)), uint8_t(Div255(p[1] * c.g)),
                                  uint8_t(Div255(p[2] * c.b)), 0};
        std::memcpy(&t.words[k], bytes, 4);
    }
    return t.words.data();
}

void SoftRasterizer::SpreadWords(const uint32_t* row, size_t from, size_t count,
                                 uint32_t* out) const {
    // The column runs overlapping pixels [from, from + count), each written four words at a
    // time from its start: what a run writes past its end the next one overwrites, and past the
    // last one falls in the slack after the stretch.
    auto r = std::upper_bound(columnRuns_.begin(), columnRuns_.end(), from,
                              [](size_t k, const ColumnRun& run) { return k < run.start; }) -
             1;
    const size_t to = from + count;
    for (; r->start < to; ++r) {
        const size_t begin = std::max(r->start, from), end = std::min((r + 1)->start, to);
        const uint32_t word = row[r->column];
        const U32x4 words = {word, word, word, word};
        for (size_t k = begin; k < end; k += 4) std::memcpy(out + (k - from), &words, 16);
    }
}

bool SoftRasterizer::PixelBounds(const Rect& dst, const Clip& clip, int& x0, int& y0, int& x1,
                                 int& y1) {
    if (dst.width <= 0 || dst.height <= 0) return false;
    x0 = std::max(clip.x0, static_cast<int>(std::ceil(dst.x - 0.5f)));
    x1 = std::min(clip.x1, static_cast<int>(std::ceil(dst.xMax() - 0.5f)));
    y0 = std::max(clip.y0, static_cast<int>(std::ceil(dst.y - 0.5f)));
    y1 = std::min(clip.y1, static_cast<int>(std::ceil(dst.yMax() - 0.5f)));
    return x0 < x1 && y0 < y1;
}

void SoftRasterizer::Upright(Rect dst, float u0, float v0, float u1, float v1, const Sprite* tex,
                             Rgba c, const Clip& clip) {
    int x0, y0, x1, y1;
    if (!PixelBounds(dst, clip, x0, y0, x1, y1)) return;
    if (!tex) {
        if (c.a == 0) return;
        if (c.a == 255) {
            // Opaque: the colour replaces what is there and the picture's alpha is kept.
            const uint8_t rgb[4] = {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 0};
            const uint8_t keep[4] = {0, 0, 0, 255};
            uint32_t colour, mask;
            std::memcpy(&colour, rgb, 4);
            std::memcpy(&mask, keep, 4);
            for (int y = y0; y < y1; ++y)
                FillKeepingAlpha(&px_[(size_t(y) * w_ + x0) * 4], colour, mask, x1 - x0);
            return;
        }
        const uint16_t ia = uint16_t(255 - c.a);
        const uint16_t s[4] = {uint16_t(c.r * c.a), uint16_t(c.g * c.a), uint16_t(c.b * c.a), 0};
        const uint16_t i[4] = {ia, ia, ia, 255};
        for (int y = y0; y < y1; ++y) BlendFill(&px_[(size_t(y) * w_ + x0) * 4], s, i, x1 - x0);
        return;
    }
    const int tw = tex->width(), th = tex->height();
    const uint8_t* tp = tex->pixels();
    const size_t n = size_t(x1 - x0);
    columns_.resize(n);
    float du = (u1 - u0) / dst.width, dv = (v1 - v0) / dst.height;
    for (int x = x0; x < x1; ++x) {
        float u = u0 + (x + 0.5f - dst.x) * du;
        columns_[size_t(x - x0)] = std::clamp(static_cast<int>(u * tw), 0, tw - 1);
    }
    // The columns only rise or only fall along the row, so the pixels showing one run of a
    // texel row are one stretch, found by bisection.
    const bool rising = columns_.front() <= columns_.back();
    // Where each texel column shows twice or more (a magnified backdrop), the pixels of one
    // column are found once, and an opaque row's words spread a column at a time.
    const bool spread = n >= 2 * size_t(std::abs(columns_.back() - columns_.front()) + 1);
    columnRuns_.clear();
    if (spread) {
        for (size_t k = 0; k < n; ++k)
            if (k == 0 || columns_[k] != columns_[k - 1]) columnRuns_.push_back({k, columns_[k]});
        columnRuns_.push_back({n, 0});
    }
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const U16x8 colour = {uint16_t(c.r), uint16_t(c.g), uint16_t(c.b), uint16_t(c.a),
                          uint16_t(c.r), uint16_t(c.g), uint16_t(c.b), uint16_t(c.a)};
    const uint8_t alphaByte[4] = {0, 0, 0, 255};
    uint32_t alphaMask;
    std::memcpy(&alphaMask, alphaByte, 4);
    int lastRow = -1;  // the texel row whose stretches and terms are held
    for (int y = y0; y < y1; ++y) {
        float v = v0 + (y + 0.5f - dst.y) * dv;
        const int ty = std::clamp(static_cast<int>(v * th), 0, th - 1);
        if (ty != lastRow) {
            // Magnified rows repeat their texel row: its terms are made once and kept.
            lastRow = ty;
            stretches_.clear();
            size_t m = 0, words = 0;
            const uint8_t* row = tp + size_t(ty) * tw * 4;
            for (const Sprite::Run& run : tex->RowRuns(ty)) {
                auto b = columns_.begin(), e = columns_.end();
                size_t from, to;
                if (rising) {
                    from = size_t(std::lower_bound(b, e, run.first) - b);
                    to = size_t(std::upper_bound(b, e, run.last) - b);
                } else {
                    from = size_t(std::lower_bound(b, e, run.last, std::greater<>()) - b);
                    to = size_t(std::upper_bound(b, e, run.first, std::greater<>()) - b);
                }
                if (from >= to) continue;
                const size_t count = to - from;
                const int lo = std::min(columns_[from], columns_[to - 1]);
                const size_t texels = size_t(std::max(columns_[from], columns_[to - 1]) - lo + 1);
                if (run.opaque && c.a == 255) {
                    // Wholly opaque: the texels are copied as they are, or tinted (an opaque
                    // tint makes them opaque too, and keeps the picture's alpha as a blend does).
                    stretches_.push_back({from, count, words, plain ? Fill::Copy : Fill::Tinted});
                    rowWords_.resize(words + count + kSpreadSlack);
                    if (plain && spread) {
                        SpreadWords(reinterpret_cast<const uint32_t*>(row), from, count,
                                    &rowWords_[words]);
                    } else if (plain) {
                        for (size_t k = 0; k < count; ++k)
                            std::memcpy(&rowWords_[words + k], row + size_t(columns_[from + k]) * 4,
                                        4);
                    } else if (size_t(tw) * th >= kTintKeptTexels) {
                        const uint32_t* tintedRow = TintedTexels(*tex, c) + size_t(ty) * tw;
                        if (spread) {
                            SpreadWords(tintedRow, from, count, &rowWords_[words]);
                        } else {
                            for (size_t k = 0; k < count; ++k)
                                rowWords_[words + k] = tintedRow[columns_[from + k]];
                        }
                    } else {
                        for (size_t k = 0; k < count; ++k) {
                            const uint8_t* t = row + size_t(columns_[from + k]) * 4;
                            const uint8_t tinted[4] = {uint8_t(Div255(t[0] * c.r)),
                                                       uint8_t(Div255(t[1] * c.g)),
                                                       uint8_t(Div255(t[2] * c.b)), 0};
                            std::memcpy(&rowWords_[words + k], tinted, 4);
                        }
                    }
                    words += count;
                    continue;
                }
                stretches_.push_back({from, count, m, Fill::Blend});
                rowS_.resize((m + count) * 4);
                rowI_.resize((m + count) * 4);
                uint16_t *rs = &rowS_[m * 4], *ri = &rowI_[m * 4];
                m += count;
                if (count <= texels) {
                    size_t k = 0;
                    for (; k + 2 <= count; k += 2)
                        TermsOfTwo(TwoTexels(row + size_t(columns_[from + k]) * 4,
                                             row + size_t(columns_[from + k + 1]) * 4),
                                   colour, plain, rs + k * 4, ri + k * 4);
                    if (k < count)
                        TexelTerms(row + size_t(columns_[from + k]) * 4, c.r, c.g, c.b, c.a, plain,
                                   rs + k * 4, ri + k * 4);
                    continue;
                }
                // More pixels than texels: each texel's terms once, then spread.
                texelS_.resize(texels * 4);
                texelI_.resize(texels * 4);
                size_t k = 0;
                for (const uint8_t* t = row + lo * 4; k + 2 <= texels; k += 2, t += 8)
                    TermsOfTwo(TwoTexels(t, t + 4), colour, plain, &texelS_[k * 4],
                               &texelI_[k * 4]);
                if (k < texels)
                    TexelTerms(row + (lo + k) * 4, c.r, c.g, c.b, c.a, plain, &texelS_[k * 4],
                               &texelI_[k * 4]);
                for (k = 0; k < count; ++k) {
                    const size_t t = size_t(columns_[from + k] - lo) * 4;
                    std::memcpy(rs + k * 4, &texelS_[t], 8);
                    std::memcpy(ri + k * 4, &texelI_[t], 8);
                }
            }
        }
        uint8_t* line = &px_[(size_t(y) * w_ + x0) * 4];
        for (const Stretch& st : stretches_) {
            if (st.fill == Fill::Copy)
                std::memcpy(line + st.from * 4, &rowWords_[st.terms], st.count * 4);
            else if (st.fill == Fill::Tinted)
                CopyKeepingAlpha(line + st.from * 4, &rowWords_[st.terms], alphaMask,
                                 int(st.count));
            else
                BlendRow(line + st.from * 4, &rowS_[st.terms * 4], &rowI_[st.terms * 4],
                         int(st.count));
        }
    }
}

// The texture's visible hull (Sprite::VisibleHull) on screen, as the chains from its top vertex
// to its bottom one, when the triangle shows a part of the texture (texture coordinates within
// [0, 1], where clamping at the edges plays no part) through an invertible map.
bool SoftRasterizer::HullOnScreen(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                                  float dudx, float dudy, float dvdx, float dvdy,
                                  const Sprite& tex) {
    for (const DrawVertex* p : {&a, &b, &c})
        if (!(p->u >= 0 && p->u <= 1 && p->v >= 0 && p->v <= 1)) return false;
    const double tw = tex.width(), th = tex.height();
    // Texels from pixels: (U, V) = M · (x − a.x, y − a.y) + (a.u · tw, a.v · th); its inverse.
    const double m00 = dudx * tw, m01 = dudy * tw, m10 = dvdx * th, m11 = dvdy * th;
    const double det = m00 * m11 - m01 * m10;
    if (!(std::fabs(det) > 1e-9)) return false;
    const double i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
    const std::span<const Vector2> h = tex.VisibleHull();
    hullLeft_.clear();
    hullRight_.clear();
    if (h.empty()) return true;
    hullPoints_.resize(h.size());
    size_t top = 0, bottom = 0;
    for (size_t k = 0; k < h.size(); ++k) {
        const double du = h[k].x - a.u * tw, dv = h[k].y - a.v * th;
        hullPoints_[k] = {a.x + i00 * du + i01 * dv, a.y + i10 * du + i11 * dv};
        if (hullPoints_[k].y < hullPoints_[top].y) top = k;
        if (hullPoints_[k].y > hullPoints_[bottom].y) bottom = k;
    }
    const size_t n = h.size();
    for (size_t k = top;; k = (k + 1) % n) {
        hullLeft_.push_back(hullPoints_[k]);
        if (k == bottom) break;
    }
    for (size_t k = top;; k = (k + n - 1) % n) {
        hullRight_.push_back(hullPoints_[k]);
        if (k == bottom) break;
    }
    return true;
}

// Where the row at height yc crosses the two chains; rows come in rising order, so each chain's
// present edge only moves on. False when the row misses the hull.
[[gnu::always_inline]] inline bool SoftRasterizer::HullSpan(double yc, size_t& left, size_t& right,
                                                            double& lo, double& hi) const {
    if (yc < hullLeft_.front().y || yc > hullLeft_.back().y) return false;
    auto cross = [yc](const std::vector<HullPoint>& chain, size_t& k) {
        while (k + 2 < chain.size() && chain[k + 1].y < yc) ++k;
        const HullPoint &p = chain[k], &q = chain[k + 1 < chain.size() ? k + 1 : k];
        return q.y > p.y ? p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y) : std::min(p.x, q.x);
    };
    if (hullLeft_.size() < 2 || hullRight_.size() < 2) {
        lo = hi = hullLeft_.front().x;
        return true;
    }
    const double x0 = cross(hullLeft_, left), x1 = cross(hullRight_, right);
    lo = std::min(x0, x1);
    hi = std::max(x0, x1);
    return true;
}

template <bool Wide>
[[gnu::always_inline]] inline void SoftRasterizer::TriangleRows(const DrawVertex& a,
                                                                const DrawVertex& b,
                                                                const DrawVertex& c,
                                                                const Sprite* tex, const Clip& clip,
                                                                size_t key) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f) return;
    Rgba col{a.r, a.g, a.b, a.a};
    if (col.a == 0) return;
    {
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (std::max(clip.y0, static_cast<int>(std::ceil(minY - 0.5f))) >=
            std::min(clip.y1, static_cast<int>(std::ceil(maxY - 0.5f))))
            return;  // no row of it in the clip
    }
    // Texture coordinates are affine over the triangle: their steps per pixel along x and y.
    float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) / area;
    float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) / area;
    float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) / area;
    float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) / area;

    const float topY = std::min({a.y, b.y, c.y}), bottomY = std::max({a.y, b.y, c.y});
    int y0 = std::max(clip.y0, static_cast<int>(std::ceil(topY - 0.5f)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(bottomY - 0.5f)));
    const U16x8 colour = {uint16_t(col.r), uint16_t(col.g), uint16_t(col.b), uint16_t(col.a),
                          uint16_t(col.r), uint16_t(col.g), uint16_t(col.b), uint16_t(col.a)};
    const bool plain = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
    const uint8_t alphaByte[4] = {0, 0, 0, 255};
    uint32_t alphaMask;
    std::memcpy(&alphaMask, alphaByte, 4);
    const int tw = tex ? tex->width() : 0, th = tex ? tex->height() : 0;
    const uint8_t* tp = tex ? tex->pixels() : nullptr;
    // A triangle met again in a later band takes the hull it found in the first. A small one
    // (a sprite on the minimap) is drawn whole: finding its hull costs more than the empty texels
    // it would pass over, which change nothing.
    const float width = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    bool hull = false;
    if (tex && width * (bottomY - topY) >= kHullPixels) {
        HullKept& kept = hullKept_[key];
        if (kept.state < 0) {
            kept.state = HullOnScreen(a, b, c, dudx, dudy, dvdx, dvdy, *tex) ? 1 : 0;
            if (kept.state == 1) {
                kept.first = uint32_t(hullStore_.size());
                kept.left = uint32_t(hullLeft_.size());
                kept.right = uint32_t(hullRight_.size());
                hullStore_.insert(hullStore_.end(), hullLeft_.begin(), hullLeft_.end());
                hullStore_.insert(hullStore_.end(), hullRight_.begin(), hullRight_.end());
            }
        } else if (kept.state == 1) {
            const auto from = hullStore_.begin() + kept.first;
            hullLeft_.assign(from, from + kept.left);
            hullRight_.assign(from + kept.left, from + kept.left + kept.right);
        }
        hull = kept.state == 1;
    }
    if (hull && hullLeft_.empty()) return;  // nothing of the texture shows
    if (hull) {
        // Rows above or below the hull show nothing (HullSpan would pass them over).
        const double top = hullLeft_.front().y, bottom = hullLeft_.back().y;
        while (y0 < y1 && double(y0 + 0.5f) < top) ++y0;
        while (y1 > y0 && double(y1 - 1 + 0.5f) > bottom) --y1;
    }
    const int64_t du = ToFixed(dudx * tw), dv = ToFixed(dvdx * th);  // steps along a row
    size_t left = 0, right = 0;  // the hull's edges the present row crosses
    // The three edges p → q side by side, the fourth lane crossing no row; each lane's
    // x = p.x + (yc − p.y) · (q.x − p.x) / (q.y − p.y) rounds as it would alone.
    const F32x4 px = {a.x, b.x, c.x, 0}, py = {a.y, b.y, c.y, 0}, qy = {b.y, c.y, a.y, 0};
    const F32x4 ex = F32x4{b.x, c.x, a.x, 0} - px, ey = qy - py + F32x4{0, 0, 0, 1};
    // Every row's span and first texel coordinates are worked out first, then the rows drawn:
    // the rows' set-up, a long chain of dependent sums each, then overlap one another instead of
    // each waiting behind the previous row's pixels.
    if (rows_.size() < size_t(std::max(y1 - y0, 0))) rows_.resize(size_t(y1 - y0));
    size_t rowCount = 0;
#ifdef STARSAIL_WIDE_TURNED
    if constexpr (Wide) {
        // Eight rows at a time, lane by lane as below.
        const size_t padded = (size_t(std::max(y1 - y0, 0)) + 7) / 8 * 8;
        if (setX0_.size() < padded) {
            setX0_.resize(padded);
            setX1_.resize(padded);
            setU_.resize(padded);
            setV_.resize(padded);
        }
        const float edges[5][3] = {{px[0], px[1], px[2]},
                                   {py[0], py[1], py[2]},
                                   {qy[0], qy[1], qy[2]},
                                   {ex[0], ex[1], ex[2]},
                                   {ey[0], ey[1], ey[2]}};
        const float map[8] = {a.u, a.v, a.x, a.y, dudx, dudy, dvdx, dvdy};
        if (y0 < y1)
            SetUpRowsWide(y0, y1, edges, clip.x0, clip.x1, map, setX0_.data(), setX1_.data(),
                          setU_.data(), setV_.data());
    }
#endif
    for (int y = y0; y < y1; ++y) {
        float yc = y + 0.5f;
        int x0, x1;
        float u, vv;
#ifdef STARSAIL_WIDE_TURNED
        if constexpr (Wide) {
            const size_t k = size_t(y - y0);
            x0 = setX0_[k];
            x1 = setX1_[k];
            if (x0 >= x1) continue;
            u = setU_[k];
            vv = setV_[k];
        } else
#endif
        {
            const F32x4 ycs = F32x4{} + yc;
            const F32x4 cut = px + (ycs - py) * ex / ey;
            // Edges the row crosses, where the cut is a number.
            const I32x4 crossed = ((py <= ycs) != (qy <= ycs)) & (cut == cut);
            const F32x4 lows = crossed ? cut : F32x4{} + 1e30f,
                        highs = crossed ? cut : F32x4{} - 1e30f;
            const float xl = std::min({lows[0], lows[1], lows[2]}),
                        xr = std::max({highs[0], highs[1], highs[2]});
            if (xl > xr) continue;
            x0 = std::max(clip.x0, static_cast<int>(std::ceil(xl - 0.5f)));
            x1 = std::min(clip.x1, static_cast<int>(std::ceil(xr - 0.5f)));
            if (x0 >= x1) continue;
            // The texture coordinates of the row's first pixel.
            u = a.u + (x0 + 0.5f - a.x) * dudx + (yc - a.y) * dudy;
            vv = a.v + (x0 + 0.5f - a.x) * dvdx + (yc - a.y) * dvdy;
        }
        if (!tex) {
            rows_[rowCount++] = {y, x0, x1, 0, 0};
            continue;
        }
        // Texel coordinates in 16.16 fixed point, stepped along the row.
        int64_t fu = ToFixed(u * tw), fv = ToFixed(vv * th);
        if (hull) {
            // Only the pixels over the visible part of the texture, and a pixel more each side;
            // the coordinates of the first one as the steps from x0 would make them.
            double hl, hr;
            if (!HullSpan(yc, left, right, hl, hr)) continue;
            const int from = std::max(x0, static_cast<int>(std::ceil(hl - 1.5))),
                      to = std::min(x1, static_cast<int>(std::floor(hr + 0.5)) + 1);
            if (from >= to) continue;
            fu += int64_t(from - x0) * du;
            fv += int64_t(from - x0) * dv;
            x0 = from;
            x1 = to;
        }
        rows_[rowCount++] = {y, x0, x1, fu, fv};
    }
    const int maxX = tw - 1, maxY = th - 1;
    for (size_t r = 0; r < rowCount; ++r) {
        const TurnedRow& row = rows_[r];
        const int x0 = row.x0, x1 = row.x1;
        int64_t fu = row.fu, fv = row.fv;
        uint8_t* d = &px_[(size_t(row.y) * w_ + x0) * 4];
        if (!tex) {
            for (int x = x0; x < x1; ++x, d += 4) Blend(d, col.r, col.g, col.b, col.a);
            continue;
        }
        auto texel = [&] {
            int tx = static_cast<int>(std::clamp<int64_t>(fu >> 16, 0, maxX));
            int ty = static_cast<int>(std::clamp<int64_t>(fv >> 16, 0, maxY));
            fu += du;
            fv += dv;
            uint32_t t;
            std::memcpy(&t, tp + (size_t(ty) * tw + tx) * 4, 4);
            return t;
        };
        // Four pixels at a time: their texels fetched, and blended as the upright path does,
        // by terms (an untinted texel is tinted by 255, which leaves it as it is); four empty
        // texels, the most of a glowing sprite's square, are passed over at once. While the
        // row's coordinates stay well inside 32 bits (every sprite on screen) the four texel
        // addresses are worked out side by side, with the same values as one by one.
        int x = x0;
        const int64_t n = x1 - x0;
        const auto inRange = [n](int64_t f, int64_t step) {
            const int64_t last = f + (n + 3) * step;
            return f > -(int64_t{1} << 30) && f < (int64_t{1} << 30) &&
                   last > -(int64_t{1} << 30) && last < (int64_t{1} << 30);
        };
#ifdef STARSAIL_WIDE_TURNED
        if constexpr (Wide) {
            if (inRange(fu, du) && inRange(fv, dv)) {
                TurnedRowWide(d, int(n), uint32_t(fu), uint32_t(fv), uint32_t(du), uint32_t(dv),
                              maxX, maxY, tw, reinterpret_cast<const uint32_t*>(tp), colour, plain);
                continue;
            }
        }
#endif
        if (n >= 4 && inRange(fu, du) && inRange(fv, dv)) {
            const U32x4 steps = {0, 1, 2, 3};
            U32x4 vu = uint32_t(fu) + steps * uint32_t(du),
                  vv = uint32_t(fv) + steps * uint32_t(dv);
            const uint32_t du4 = uint32_t(du) * 4, dv4 = uint32_t(dv) * 4;
            const I32x4 zero = {0, 0, 0, 0};
            const I32x4 hiX = {maxX, maxX, maxX, maxX}, hiY = {maxY, maxY, maxY, maxY};
            const uint32_t* texels = reinterpret_cast<const uint32_t*>(tp);
            for (; x + 4 <= x1; x += 4, d += 16, vu += du4, vv += dv4) {
                I32x4 tx = I32x4(vu) >> 16, ty = I32x4(vv) >> 16;
                tx = tx < zero ? zero : tx;
                tx = tx > hiX ? hiX : tx;
                ty = ty < zero ? zero : ty;
                ty = ty > hiY ? hiY : ty;
                const U32x4 at = U32x4(ty) * uint32_t(tw) + U32x4(tx);
                uint32_t t0, t1, t2, t3;
                std::memcpy(&t0, texels + at[0], 4);
                std::memcpy(&t1, texels + at[1], 4);
                std::memcpy(&t2, texels + at[2], 4);
                std::memcpy(&t3, texels + at[3], 4);
                BlendFour(d, t0, t1, t2, t3, colour, plain, alphaMask);
            }
            fu += int64_t(x - x0) * du;
            fv += int64_t(x - x0) * dv;
        }
        for (; x + 4 <= x1; x += 4, d += 16) {
            const uint32_t t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
            BlendFour(d, t0, t1, t2, t3, colour, plain, alphaMask);
        }
        for (; x < x1; ++x, d += 4) {
            const uint32_t t = texel();
            if ((t & alphaMask) == 0) continue;
            alignas(16) uint16_t s[8], i[8];
            TermsOfTwo(TwoWords(t, 0), colour, false, s, i);
            BlendOne(d, s, i);
        }
    }
}

#ifdef STARSAIL_WIDE_TURNED
// The same rows built for the wider vectors, where rounding (ceil) is one instruction; there is
// no fused multiply-add among them, so every sum rounds as it does on the plain path.
[[gnu::target("avx2")]] void SoftRasterizer::TriangleWide(const DrawVertex& a, const DrawVertex& b,
                                                          const DrawVertex& c, const Sprite* tex,
                                                          const Clip& clip, size_t key) {
    TriangleRows<true>(a, b, c, tex, clip, key);
}
#endif

void SoftRasterizer::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                              const Sprite* tex, const Clip& clip, size_t key) {
#ifdef STARSAIL_WIDE_TURNED
    if (wideAllowed_ && HasWideVectors()) return TriangleWide(a, b, c, tex, clip, key);
#else
    (void)wideAllowed_;  // one path only
#endif
    TriangleRows<false>(a, b, c, tex, clip, key);
}

namespace {

bool SameColour(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether four corners in the draw list's quad order make an upright rectangle (either winding)
// whose texture coordinates run along the same axes.
bool IsUpright(const DrawVertex* v) {
    return v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x &&
           v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[3].u && v[1].u == v[2].u &&
           v[0].x != v[1].x && v[0].y != v[3].y && SameColour(v[0], v[2]);
}

}  // namespace

bool SoftRasterizer::AsUpright(const DrawVertex* q, UprightQuad& out) {
    if (!IsUpright(q)) return false;
    const DrawVertex& left = q[0].x < q[1].x ? q[0] : q[1];
    const DrawVertex& right = q[0].x < q[1].x ? q[1] : q[0];
    const DrawVertex& up = q[0].y < q[3].y ? q[0] : q[3];
    const DrawVertex& down = q[0].y < q[3].y ? q[3] : q[0];
    out = {{left.x, up.y, right.x - left.x, down.y - up.y},
           left.u,
           up.v,
           right.u,
           down.v,
           {q[0].r, q[0].g, q[0].b, q[0].a}};
    return true;
}

SoftRasterizer::Clip SoftRasterizer::ClipOf(const DrawCommand& cmd, const Clip& whole) {
    Clip clip = whole;
    if (cmd.clipped) {
        clip.x0 = std::max(clip.x0, static_cast<int>(std::ceil(cmd.clip.x - 0.5f)));
        clip.y0 = std::max(clip.y0, static_cast<int>(std::ceil(cmd.clip.y - 0.5f)));
        clip.x1 = std::min(clip.x1, static_cast<int>(std::ceil(cmd.clip.xMax() - 0.5f)));
        clip.y1 = std::min(clip.y1, static_cast<int>(std::ceil(cmd.clip.yMax() - 0.5f)));
    }
    return clip;
}

namespace {

// Whether index i of a command starts a quad in the draw list's order (0 1 2, 0 2 3).
bool QuadAt(const int* ix, uint32_t i, uint32_t count) {
    const int b = ix[i];
    return i + 6 <= count && ix[i + 1] == b + 1 && ix[i + 2] == b + 2 && ix[i + 3] == b &&
           ix[i + 4] == b + 2 && ix[i + 5] == b + 3;
}

}  // namespace

bool SoftRasterizer::CoversBand(const DrawCommand& cmd, const DrawList& list, const Clip& band) {
    if (cmd.kind != DrawCommand::Kind::Triangles) return false;
    const Clip clip = ClipOf(cmd, band);
    if (clip.x0 > band.x0 || clip.x1 < band.x1 || clip.y0 > band.y0 || clip.y1 < band.y1)
        return false;
    const DrawVertex* v = &list.vertices()[cmd.firstVertex];
    const int* ix = &list.indices()[cmd.firstIndex];
    const Sprite* tex = cmd.texture;
    cover_.clear();
    for (uint32_t i = 0; i + 3 <= cmd.indexCount;) {
        if (!QuadAt(ix, i, cmd.indexCount)) {
            i += 3;
            continue;
        }
        UprightQuad q;
        int x0, y0, x1, y1;
        const bool upright = AsUpright(v + ix[i], q);
        i += 6;
        if (!upright || q.colour.a != 255 || !PixelBounds(q.dst, clip, x0, y0, x1, y1)) continue;
        if (tex) {
            // Opaque when every texel row it shows there is: its rows as Upright finds them, which
            // rise or fall with the pixel rows.
            const int th = tex->height();
            const float dv = (q.v1 - q.v0) / q.dst.height;
            const auto rowAt = [&](int y) {
                const float tv = q.v0 + (y + 0.5f - q.dst.y) * dv;
                return std::clamp(static_cast<int>(tv * th), 0, th - 1);
            };
            const int r0 = rowAt(y0), r1 = rowAt(y1 - 1);
            bool opaque = true;
            for (int r = std::min(r0, r1); opaque && r <= std::max(r0, r1); ++r) {
                const std::span<const Sprite::Run> runs = tex->RowRuns(r);
                opaque = runs.size() == 1 && runs[0].opaque && runs[0].first == 0 &&
                         runs[0].last == tex->width() - 1;
            }
            if (!opaque) continue;
        }
        if (cover_.size() == 64) return false;  // too many pieces to be worth the look
        cover_.push_back({x0, y0, x1, y1});
    }
    if (cover_.empty()) return false;
    // Each slab of rows between the pieces' tops and bottoms must be covered across.
    coverYs_.assign({band.y0, band.y1});
    for (const CoverRect& r : cover_) coverYs_.insert(coverYs_.end(), {r.y0, r.y1});
    std::sort(coverYs_.begin(), coverYs_.end());
    coverYs_.erase(std::unique(coverYs_.begin(), coverYs_.end()), coverYs_.end());
    for (size_t k = 0; k + 1 < coverYs_.size(); ++k) {
        const int top = coverYs_[k], bottom = coverYs_[k + 1];
        if (bottom <= band.y0 || top >= band.y1) continue;
        coverXs_.clear();
        for (const CoverRect& r : cover_)
            if (r.y0 <= top && r.y1 >= bottom) coverXs_.push_back({r.x0, r.x1});
        std::sort(coverXs_.begin(), coverXs_.end());
        int reached = band.x0;
        for (const auto& [from, to] : coverXs_) {
            if (from > reached) break;
            reached = std::max(reached, to);
        }
        if (reached < band.x1) return false;
    }
    return true;
}

// The picture is drawn a band of rows at a time, every command in order within each band, so
// that the pixels being blended stay in the core's own cache while a band fills: a whole frame
// is several times larger. Each pixel still meets the commands in their order, and neither path
// works out a pixel from where its clip begins, so the bands change no pixel. A band starts at
// the last command that paints all of it opaquely (a camera's background, an opaque backdrop):
// what lies under it would not show.
void SoftRasterizer::Draw(const DrawList& list, const TextSource& text) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    hullKept_.assign(idx.size() / 3 + 1, HullKept{});
    hullStore_.clear();
    // Texts are asked for once a frame, not once a band.
    texts_.clear();
    textFirst_.clear();
    for (const DrawCommand& cmd : list.commands()) {
        textFirst_.push_back(uint32_t(texts_.size()));
        if (cmd.kind != DrawCommand::Kind::Text || !text) continue;
        TextQuad quads[3];
        const int n = text(list.texts()[cmd.text], quads);
        texts_.insert(texts_.end(), quads, quads + n);
    }
    textFirst_.push_back(uint32_t(texts_.size()));
    // Each command's clip on the picture, and the rows its vertices span.
    const Clip whole{0, 0, w_, h_};
    spans_.resize(list.commands().size());
    for (size_t k = 0; k < list.commands().size(); ++k) {
        const DrawCommand& cmd = list.commands()[k];
        CommandSpan& span = spans_[k];
        span.clip = ClipOf(cmd, whole);
        span.top = -1e30f;
        span.bottom = 1e30f;
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        span.top = 1e30f;
        span.bottom = -1e30f;
        for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
            span.top = std::min(span.top, verts[cmd.firstVertex + i].y);
            span.bottom = std::max(span.bottom, verts[cmd.firstVertex + i].y);
        }
    }
    // The commands that may cover a band: those that start with an opaque upright quad.
    coverers_.clear();
    if (clearPending_ || alphaOpaque_) {
        for (size_t k = 0; k < list.commands().size(); ++k) {
            const DrawCommand& cmd = list.commands()[k];
            UprightQuad q;
            if (cmd.kind == DrawCommand::Kind::Triangles && cmd.indexCount >= 6 &&
                QuadAt(&idx[cmd.firstIndex], 0, cmd.indexCount) &&
                AsUpright(&verts[cmd.firstVertex + idx[cmd.firstIndex]], q) && q.colour.a == 255)
                coverers_.push_back(uint32_t(k));
        }
    }
    for (int band = 0; band < h_; band += kBandRows) {
        const int bandEnd = std::min(h_, band + kBandRows);
        const Clip bandClip{0, band, w_, bandEnd};
        // Skipping what lies under a cover keeps every pixel as long as the alpha the covering
        // fill keeps is what the skipped drawing would have left (255, from a clear).
        size_t first = 0;
        bool covered = false;
        for (size_t c = coverers_.size(); c-- > 0;) {
            // One whose vertices miss some of the band's rows cannot cover it.
            const CommandSpan& span = spans_[coverers_[c]];
            if (span.top > float(band) + 0.5f || span.bottom < float(bandEnd) - 0.5f) continue;
            if (CoversBand(list.commands()[coverers_[c]], list, bandClip)) {
                first = coverers_[c];
                covered = true;
                break;
            }
        }
        if (clearPending_ && !(covered && alphaOpaque_)) FillRows(band, bandEnd);
        for (size_t k = first; k < list.commands().size(); ++k) {
            const DrawCommand& cmd = list.commands()[k];
            Clip clip = spans_[k].clip;
            clip.y0 = std::max(clip.y0, band);
            clip.y1 = std::min(clip.y1, bandEnd);
            if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
            // A command wholly above or below the band draws nothing in it.
            if (spans_[k].bottom < float(clip.y0) - 1 || spans_[k].top > float(clip.y1) + 1)
                continue;
            if (cmd.kind == DrawCommand::Kind::Text) {
                for (uint32_t i = textFirst_[k]; i < textFirst_[k + 1]; ++i) {
                    const TextQuad& q = texts_[i];
                    Upright(q.dst, 0, 0, 1, 1, q.sprite,
                            {Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)},
                            clip);
                }
                continue;
            }
            const DrawVertex* v = &verts[cmd.firstVertex];
            const int* ix = &idx[cmd.firstIndex];
            const float top = float(clip.y0) - 1, bottom = float(clip.y1) + 1;
            for (uint32_t i = 0; i + 3 <= cmd.indexCount;) {
                if (QuadAt(ix, i, cmd.indexCount)) {
                    const DrawVertex* q = v + ix[i];
                    // A quad wholly above or below the band is passed over at once.
                    const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                                y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
                    if (y1 < top || y0 > bottom) {
                        i += 6;
                        continue;
                    }
                    UprightQuad u;
                    if (AsUpright(q, u)) {
                        Upright(u.dst, u.u0, u.v0, u.u1, u.v1, cmd.texture, u.colour, clip);
                        i += 6;
                        continue;
                    }
                }
                Triangle(v[ix[i]], v[ix[i + 1]], v[ix[i + 2]], cmd.texture, clip,
                         (cmd.firstIndex + i) / 3);
                i += 3;
            }
        }
    }
    if (clearPending_) {
        // Every band was filled or covered over an alpha of 255.
        clearPending_ = false;
        alphaOpaque_ = true;
    }
}

}  // namespace engine
