// The fast upright-rectangle path of the offscreen rasterizer against a plain per-pixel
// reference of it: whole pictures, every byte (alpha included), over many kinds of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backends/SoftRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"
#include "unit/engine/RasterTestKit.h"

using namespace engine;

namespace {

// ---- The reference: one texel looked up and blended per pixel, no shortcuts. ----

uint32_t Div255(uint32_t x) {
    // Division by 255 rounded to nearest in integers, for products up to 255 * 255. 127 gives 0
    // and 128 gives 1; 65025 gives 65153 + 254 = 65407, shifted down to 255, so full times full
    // stays full.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

uint8_t Byte(float v) {
    // Clamps before scaling, so the cast cannot overflow a byte, and rounds halves up: 0.5 becomes
    // 128, 0.02 becomes 5 and 0.001 becomes 0.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A picture of w by h RGBA pixels, rows from the top without padding. Results are compared byte
// for byte, so the order of the float operations in here matters as much as the formulas.
struct Reference {
    int w, h;
    std::vector<uint8_t> px;

    // px is sized from the members w and h, which therefore have to stay declared before it. It
    // starts as zeros, alpha included, which is what a frame that is never cleared is compared
    // with.
    Reference(int width, int height) : w(width), h(height), px(size_t(w) * h * 4, 0) {}

    // Alpha becomes 255 whatever c.a holds.
    void Clear(Color c) {
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = Byte(c.r), px[i + 1] = Byte(c.g), px[i + 2] = Byte(c.b), px[i + 3] = 255;
        }
    }

    // Source-over on the three colour channels. d[3] is left alone on every path, even for a full
    // alpha, so blending cannot make a pixel of an uncleared picture opaque.
    static void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        if (a == 0) return;
        if (a == 255) {
            d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b);
            return;
        }
        // The two weights add up to 255, so each sum stays within 65025, the range Div255 rounds
        // correctly. With source 200, alpha 128 and 100 beneath: 25600 + 12700 = 38300, which
        // gives 150.
        uint32_t ia = 255 - a;
        d[0] = uint8_t(Div255(r * a + d[0] * ia));
        d[1] = uint8_t(Div255(g * a + d[1] * ia));
        d[2] = uint8_t(Div255(b * a + d[2] * ia));
    }

    // Fills the pixels whose centres lie in dst and inside the clip cx0..cx1, cy0..cy1 (ends
    // excluded). A u0 above u1, or v0 above v1, mirrors the texture through a negative step. The
    // clip has to lie within the picture, since px is indexed without a further check.
    void Upright(Rect dst, float u0, float v0, float u1, float v1, const Sprite* tex, uint32_t cr,
                 uint32_t cg, uint32_t cb, uint32_t ca, int cx0, int cy0, int cx1, int cy1) {
        if (dst.width <= 0 || dst.height <= 0) return;
        // A pixel x is covered when dst.x <= x + 0.5 < dst.xMax(), so two rectangles that share an
        // edge never both draw a pixel. From 20.6 to 20.9 both bounds come out as 21 and nothing
        // is drawn.
        int x0 = std::max(cx0, static_cast<int>(std::ceil(dst.x - 0.5f)));
        int x1 = std::min(cx1, static_cast<int>(std::ceil(dst.xMax() - 0.5f)));
        int y0 = std::max(cy0, static_cast<int>(std::ceil(dst.y - 0.5f)));
        int y1 = std::min(cy1, static_cast<int>(std::ceil(dst.yMax() - 0.5f)));
        float du = (u1 - u0) / dst.width, dv = (v1 - v0) / dst.height;
        // An all-white full tint takes the texel as it is. This is more than a saving: only this
        // case can copy alpha into the picture.
        const bool plain = cr == 255 && cg == 255 && cb == 255 && ca == 255;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                uint8_t* d = &px[(size_t(y) * w + x) * 4];
                if (!tex) {
                    Blend(d, cr, cg, cb, ca);
                    continue;
                }
                const int tw = tex->width(), th = tex->height();
                // Sampled at the pixel centre. A 9 texel wide sprite drawn 9 wide from x = 2 gives
                // u * 9 = 0.5 at the first pixel, the middle of texel 0, far from a texel border.
                float u = u0 + (x + 0.5f - dst.x) * du;
                float v = v0 + (y + 0.5f - dst.y) * dv;
                // The cast cuts towards zero, and the clamp keeps a u of 1, or one that rounding
                // pushed just outside, on an edge texel instead of reading past the row.
                int tx = std::clamp(static_cast<int>(u * tw), 0, tw - 1);
                int ty = std::clamp(static_cast<int>(v * th), 0, th - 1);
                const uint8_t* s = tex->pixels() + (size_t(ty) * tw + tx) * 4;
                // The copy takes all four bytes, so it sets the picture's alpha to 255. An opaque
                // texel under a tint goes through Blend instead and leaves that alpha as it was.
                if (plain && s[3] == 255)
                    std::memcpy(d, s, 4);
                else if (plain)
                    Blend(d, s[0], s[1], s[2], s[3]);
                else if (s[3] != 0)
                    Blend(d, Div255(s[0] * cr), Div255(s[1] * cg), Div255(s[2] * cb),
                          Div255(s[3] * ca));
            }
        }
    }

    // Draws a list made only of upright quads and texts.
    void Draw(const DrawList& list, const SoftRasterizer::TextSource& text) {
        const auto& verts = list.vertices();
        const auto& idx = list.indices();
        for (const DrawCommand& cmd : list.commands()) {
            // The command's clip in whole pixels of this picture. The loops in Upright rely on it
            // for their bounds.
            const enginetest::PixelClip clip = enginetest::ClipOf(cmd, w, h);
            if (clip.empty()) continue;
            const int cx0 = clip.x0, cy0 = clip.y0, cx1 = clip.x1, cy1 = clip.y1;
            if (cmd.kind == DrawCommand::Kind::Text) {
                // The source fills up to three quads and returns how many; they are drawn in that
                // order, each with its whole sprite and its own tint.
                TextQuad quads[3];
                int n = text(list.texts()[cmd.text], quads);
                for (int i = 0; i < n; ++i) {
                    const TextQuad& q = quads[i];
                    Upright(q.dst, 0, 0, 1, 1, q.sprite, Byte(q.color.r), Byte(q.color.g),
                            Byte(q.color.b), Byte(q.color.a), cx0, cy0, cx1, cy1);
                }
                continue;
            }
            // Indices count from the command's first vertex, not from the start of the vertex
            // array.
            const DrawVertex* v = &verts[cmd.firstVertex];
            const int* ix = &idx[cmd.firstIndex];
            // Six indices are the two triangles of one quad. The first of them has to name the
            // quad's first corner, because the other corners are read as the vertices right after
            // it.
            for (uint32_t i = 0; i + 6 <= cmd.indexCount; i += 6) {
                const DrawVertex* q = v + ix[i];
                // Corners 0 and 1 differ in x, corners 0 and 3 in y. Sorting them by position
                // while each keeps its own u and v turns a flip into swapped texture ends. With
                // the corners Quad writes, corner 3 is the top one.
                const DrawVertex& left = q[0].x < q[1].x ? q[0] : q[1];
                const DrawVertex& right = q[0].x < q[1].x ? q[1] : q[0];
                const DrawVertex& top = q[0].y < q[3].y ? q[0] : q[3];
                const DrawVertex& bottom = q[0].y < q[3].y ? q[3] : q[0];
                // The size is taken from the corners again, not from the rectangle that was given
                // to Quad, so both rasterizers start from the same rounded floats. The tint comes
                // from corner 0 and holds for the whole quad.
                Upright({left.x, top.y, right.x - left.x, bottom.y - top.y}, left.u, top.v, right.u,
                        bottom.v, cmd.texture, q[0].r, q[0].g, q[0].b, q[0].a, cx0, cy0, cx1, cy1);
            }
        }
    }
};

// ---- Sprites of the kinds a frame holds. ----

using enginetest::Filled;
using enginetest::Glow;
using enginetest::SpritePtr;

// Opaque, every texel different.
SpritePtr Opaque(int w, int h) {
    // 37 and 59 are odd, so within 256 columns and 256 rows no two texels share both red and
    // green, and a lookup that is one texel off shows up as a wrong colour.
    return Filled(w, h, [](int x, int y) {
        return Color((x * 37 % 256) / 255.f, (y * 59 % 256) / 255.f, ((x + y) * 13 % 256) / 255.f);
    });
}

// Every alpha from 0 to 255 somewhere.
SpritePtr Translucent(int w, int h) {
    // Alpha steps by 7 from texel to texel. As 7 is odd, any 256 texels in a row go through all
    // 256 values: a 16 x 16 sprite has each exactly once, a smaller one only some of them.
    return Filled(w, h, [w](int x, int y) {
        return Color((x * 11 % 256) / 255.f, (y * 23 % 256) / 255.f, 0.5f,
                     ((y * w + x) * 7 % 256) / 255.f);
    });
}

// Opaque and transparent texels mixed inside the rows: holes between visible runs.
SpritePtr Holes(int w, int h) {
    // The integer divisions make holes 3 texels wide and 2 rows high that shift from one pair of
    // rows to the next. Column 0 and row 1 are wholly transparent as well, for an empty edge and
    // an empty row. Every fourth column is half transparent, so visible stretches mix both kinds
    // of texel.
    return Filled(w, h, [](int x, int y) {
        bool hole = (x / 3 + y / 2) % 3 == 0 || x == 0 || y == 1;
        return Color(0.2f, (x * 30 % 256) / 255.f, 0.9f, hole ? 0.0f : (x % 4 == 1 ? 0.5f : 1.0f));
    });
}

// A star layer: single dots and short streaks far apart, many to a row, soft and hard.
SpritePtr Stars(int w, int h) {
    return Filled(w, h, [](int x, int y) {
        // A hash of the position, the same on every run; unsigned arithmetic wraps, so its
        // overflow is well defined.
        uint32_t k = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
        k = (k ^ (k >> 13)) * 0x5bd1e995u;
        // About one texel in 11 is visible, which makes some six to a row of 64. Soft ones get an
        // alpha of 1 to 255, never 0, so none of them vanishes.
        if ((k >> 8) % 11 != 0) return Color(0, 0, 0, 0);
        return Color(1, 1, 0.9f, (k >> 4) % 2 ? 1.0f : ((k >> 16) % 255 + 1) / 255.0f);
    });
}

SpritePtr Empty(int w, int h) {
    return Sprite::Create(w, h);
}

// Adds an upright quad showing the part uv of the sprite. The list gets a bare pointer, so the
// sprite has to outlive the drawing.
void Quad(DrawList& dl, const Sprite* tex, Rect r, Color c, bool flipU = false, bool flipV = false,
          Rect uv = {0, 0, 1, 1}) {
    // Corners bottom-left, bottom-right, top-right, top-left with the picture's y down.
    const Vector2 corners[4] = {{r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, {r.x, r.y}};
    // A flip swaps the texture ends and leaves the corners in place. va belongs to the two bottom
    // corners, so unflipped it is the larger v.
    float ua = flipU ? uv.xMax() : uv.x, ub = flipU ? uv.x : uv.xMax();
    float va = flipV ? uv.y : uv.yMax(), vb = flipV ? uv.yMax() : uv.y;
    const Vector2 uvs[4] = {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}};
    dl.AddQuad(tex, corners, uvs, c);
}

// One picture to check. build fills the draw list and puts the sprites it makes into the vector,
// which keeps them alive until both rasterizers have drawn. name is not owned.
struct Frame {
    const char* name;
    int w, h;
    bool cleared;
    std::function<void(DrawList&, std::vector<SpritePtr>&)> build;
};

// Compares everything but reports once, with the number of wrong bytes and the place of the first,
// instead of one failure per byte.
void ExpectSamePicture(const SoftRasterizer& r, const Reference& ref, const std::string& what) {
    ASSERT_EQ(r.pixels().size(), ref.px.size()) << what;
    size_t bad = 0, first = 0;
    for (size_t i = 0; i < ref.px.size(); ++i)
        if (r.pixels()[i] != ref.px[i] && bad++ == 0) first = i;
    // Four bytes to a pixel, ref.w pixels to a row: at width 37, byte 153 is channel 1 of pixel
    // 38, which is (1, 1).
    EXPECT_EQ(bad, 0u) << what << ": first differing byte at pixel (" << (first / 4) % ref.w << ", "
                       << (first / 4) / ref.w << ") channel " << first % 4 << ": "
                       << int(r.pixels()[first]) << " instead of " << int(ref.px[first]);
}

// Builds the list once and gives the same one to both rasterizers, so a build that uses random
// numbers is still compared with itself. The rasterizer is new on each call. A frame with texts
// has to pass a source, as calling an empty std::function throws.
void CheckFrame(const Frame& f, const SoftRasterizer::TextSource& text = {}) {
    std::vector<SpritePtr> keep;
    DrawList dl;
    f.build(dl, keep);
    SoftRasterizer r;
    r.Resize(f.w, f.h);
    Reference ref(f.w, f.h);
    // Without a clear, the rasterizer's picture right after Resize has to equal the reference's
    // zeros.
    if (f.cleared) {
        r.Clear({0.1f, 0.3f, 0.7f, 1});
        ref.Clear({0.1f, 0.3f, 0.7f, 1});
    }
    r.Draw(dl, text);
    ref.Draw(dl, text);
    ExpectSamePicture(r, ref, f.name);
}

}  // namespace

// Each frame aims at one family of cases, and its quads overlap so that later ones blend over the
// results of earlier ones.
TEST(SoftRasterizerUprightTest, MatchesTheReferenceOverWholeFrames) {
    const Frame frames[] = {
        {"plain colours: opaque, translucent, invisible, off the edges", 37, 23, true,
         [](DrawList& dl, std::vector<SpritePtr>&) {
             dl.AddRect({-5, -3, 20, 12}, {1, 0, 0, 1});
             dl.AddRect({4.3f, 2.7f, 40, 30}, {0, 1, 0.5f, 0.37f});
             dl.AddRect({0, 0, 37, 23}, {1, 1, 1, 0});
             // An alpha of 0.99 becomes 252, just short of opaque: it has to be blended, not
             // filled.
             dl.AddRect({10, 10, 1, 1}, {0.2f, 0.4f, 0.6f, 0.99f});
             dl.AddRect({20.6f, 5, 0.3f, 9}, {1, 1, 0, 1});  // covers no pixel centre
         }},
        {"opaque texture at 1:1, magnified and shrunk", 64, 48, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Opaque(9, 7));
             Quad(dl, t.get(), {2, 3, 9, 7}, {1, 1, 1, 1});
             Quad(dl, t.get(), {12.25f, 1.5f, 37.5f, 29.3f}, {1, 1, 1, 1});
             // Shrunk from 9 texels to 4 pixels, a step of 2.25: the centres fall on columns 1, 3,
             // 5 and 7.
             Quad(dl, t.get(), {50, 30, 4, 3}, {1, 1, 1, 1});
             // The lower edge is at 43.5, exactly the centre of row 43, which is therefore left
             // out: three rows are drawn.
             Quad(dl, t.get(), {40, 40, 17, 3.5f}, {1, 1, 1, 1});
         }},
        {"translucent texture, plain and tinted, flipped both ways", 60, 60, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Translucent(16, 16));
             Quad(dl, t.get(), {0, 0, 32, 32}, {1, 1, 1, 1});
             Quad(dl, t.get(), {20, 20, 16, 16}, {1, 1, 1, 1}, true, false);
             // The left edge at 30.5 is the centre of column 30, which counts as inside and
             // samples u = 0, while column 55 on the right edge does not.
             Quad(dl, t.get(), {30.5f, 5, 25, 40}, {0.8f, 0.3f, 1, 0.7f}, false, true);
             // White, but with a tint alpha of 128, so it has to go the tinted way.
             Quad(dl, t.get(), {3, 35, 23, 11}, {1, 1, 1, 0.5f}, true, true);
             Quad(dl, t.get(), {40, 45, 7, 9}, {0.5f, 1, 1, 1});
         }},
        {"tinted opaque texture over translucent colour", 40, 30, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Opaque(5, 5));
             dl.AddRect({0, 0, 40, 30}, {0, 0, 0, 0.5f});
             // Texel and tint are both opaque, so the product keeps alpha 255 and replaces the
             // colour beneath.
             Quad(dl, t.get(), {1, 1, 38, 28}, {0.25f, 0.5f, 0.75f, 1});
             Quad(dl, t.get(), {5, 5, 10, 10}, {1, 1, 1, 0.02f});
             Quad(dl, t.get(), {20, 5, 10, 10}, {1, 1, 1, 0.001f});  // tint alpha 0
         }},
        {"glows with empty borders, magnified, shrunk, half outside", 90, 70, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto g = keep.emplace_back(Glow(33));
             // Starts outside the picture, so the first visible column is already at u = 20.5 /
             // 80, texel 8 of 33: sampling has to count from the quad's edge, not from the clip's.
             Quad(dl, g.get(), {-20, -15, 80, 80}, {1, 1, 1, 1});
             Quad(dl, g.get(), {60, 40, 12, 12}, {1, 1, 1, 1});
             Quad(dl, g.get(), {70, 10, 40, 13}, {0.3f, 1, 0.6f, 0.8f}, true, false);
             Quad(dl, g.get(), {50, 50, 8.7f, 31}, {1, 1, 1, 1}, false, true);
             // Two pixels across 33 texels sample columns 8 and 24 only.
             Quad(dl, g.get(), {10, 60, 2, 2}, {1, 1, 1, 1});
         }},
        {"holes inside rows, and an empty sprite", 50, 40, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto h = keep.emplace_back(Holes(13, 9));
             auto e = keep.emplace_back(Empty(8, 8));
             Quad(dl, h.get(), {0, 0, 50, 40}, {1, 1, 1, 1});
             Quad(dl, h.get(), {3, 4, 13, 9}, {1, 0.5f, 0.5f, 1}, true, true);
             Quad(dl, h.get(), {30, 20, 6, 5}, {1, 1, 1, 1});
             // Covers the whole picture and must change nothing.
             Quad(dl, e.get(), {0, 0, 50, 40}, {1, 1, 1, 1});
         }},
        {"star layer: many runs to a row, magnified, shrunk, flipped, tinted", 80, 60, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Stars(64, 48));
             Quad(dl, t.get(), {-3, -2, 130, 97}, {1, 1, 1, 1});
             Quad(dl, t.get(), {5, 5, 30, 20}, {1, 1, 1, 1}, true, false);
             Quad(dl, t.get(), {40, 10, 64, 48}, {0.5f, 0.8f, 1, 0.6f}, false, true);
             // A tenth of the width, 6.4 texels from 19.2 on, spread over 70 pixels: the part
             // shown begins and ends inside a texel.
             Quad(dl, t.get(), {2, 30, 70, 25}, {1, 1, 1, 1}, false, false,
                  {0.3f, 0.2f, 0.1f, 0.5f});
         }},
        {"clipped: texture, glow and colour cut by a clip, and a clip off the picture", 48, 48,
         true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Translucent(10, 10));
             auto g = keep.emplace_back(Glow(20));
             // The clip's edges lie between pixels, and the quads reach beyond it on all sides.
             dl.SetClip({7.4f, 9.6f, 20, 17});
             Quad(dl, t.get(), {0, 0, 40, 40}, {1, 1, 1, 1});
             Quad(dl, g.get(), {5, 5, 30, 30}, {1, 1, 0.5f, 0.9f});
             dl.AddRect({0, 0, 48, 48}, {0, 1, 0, 0.3f});
             // Wholly outside the 48 x 48 picture, so the red below must not appear anywhere.
             dl.SetClip({60, 60, 10, 10});
             dl.AddRect({0, 0, 48, 48}, {1, 0, 0, 1});
             dl.Unclip();
             Quad(dl, g.get(), {30, 30, 18, 18}, {1, 1, 1, 1});
         }},
        {"part of a texture (an atlas cell, a nine-patch piece)", 40, 40, true,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto t = keep.emplace_back(Holes(16, 16));
             // Texels 4 to 11 across and 8 to 11 down; runs of visible texels have to be cut at
             // these bounds.
             Quad(dl, t.get(), {0, 0, 20, 20}, {1, 1, 1, 1}, false, false,
                  {0.25f, 0.5f, 0.5f, 0.25f});
             Quad(dl, t.get(), {20, 0, 20, 35}, {0.9f, 0.9f, 1, 1}, true, false,
                  {0.1f, 0.0f, 0.3f, 1.0f});
             Quad(dl, t.get(), {0, 25, 3, 3}, {1, 1, 1, 1}, false, false, {0.5f, 0.5f, 0.5f, 0.5f});
         }},
        {"never cleared: the picture's alpha is 0 where nothing opaque was copied", 30, 20, false,
         [](DrawList& dl, std::vector<SpritePtr>& keep) {
             auto o = keep.emplace_back(Opaque(4, 4));
             auto t = keep.emplace_back(Translucent(8, 8));
             // Copied texel by texel, which sets the picture's alpha to 255 here. The tinted quad
             // and the white rectangle below are opaque too, but go through Blend and leave it at
             // 0.
             Quad(dl, o.get(), {0, 0, 12, 12}, {1, 1, 1, 1});
             Quad(dl, o.get(), {14, 0, 12, 12}, {1, 0.5f, 1, 1});
             Quad(dl, t.get(), {5, 5, 20, 15}, {1, 1, 1, 1});
             dl.AddRect({20, 10, 10, 10}, {1, 1, 1, 1});
         }},
    };
    for (const Frame& f : frames) CheckFrame(f);
}

TEST(SoftRasterizerUprightTest, MatchesTheReferenceOnRandomFrames) {
    // Many quads of every kind at random places, sizes and tints, some clipped, each frame
    // checked whole.
    std::vector<SpritePtr> sprites = {Opaque(7, 5),  Translucent(12, 9), Glow(25),
                                      Holes(11, 14), Empty(3, 3),        Glow(64),
                                      Opaque(1, 1),  Translucent(1, 6),  Stars(40, 30)};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // The generator's numbers are fixed by the standard, but the float distribution and the
        // order in which call arguments are evaluated are not. A seed gives the same frame again
        // with the same toolchain, not necessarily with another.
        std::mt19937 rng(seed);
        auto real = [&](float a, float b) {
            return std::uniform_real_distribution<float>(a, b)(rng);
        };
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        // Exactly 0 and exactly 1 each come up a quarter of the time or more, as a plain random
        // float would hardly ever reach the invisible and opaque cases.
        auto channel = [&] {
            switch (pick(4)) {
                case 0:
                    return 0.0f;
                case 1:
                    return 1.0f;
                default:
                    return real(0, 1);
            }
        };
        const int w = 20 + pick(60), h = 20 + pick(60);
        // Captures the generator by reference and goes on drawing numbers from it, so it may only
        // run while this iteration's locals are alive.
        Frame f{"random", w, h, pick(5) != 0, [&](DrawList& dl, std::vector<SpritePtr>&) {
                    for (int i = 0, n = 5 + pick(20); i < n; ++i) {
                        if (pick(6) == 0)
                            dl.SetClip({real(-10, w), real(-10, h), real(0, w), real(0, h)});
                        if (pick(6) == 0) dl.Unclip();
                        // Places reach from half a picture outside on the left and top to the far
                        // edge, and sizes from 0.3, which may cover no pixel centre, to one and a
                        // half pictures.
                        Rect r{real(-w * 0.5f, w), real(-h * 0.5f, h), real(0.3f, w * 1.5f),
                               real(0.3f, h * 1.5f)};
                        Color c = pick(2) ? Color{1, 1, 1, 1}
                                          : Color{channel(), channel(), channel(), channel()};
                        if (pick(5) == 0) {
                            dl.AddRect(r, c);
                            continue;
                        }
                        Rect uv{0, 0, 1, 1};
                        if (pick(3) == 0) {
                            // The corner stays at or below 0.7, so at least 0.3 is left for the
                            // size: the part never leaves the texture, and the range passed to
                            // real stays in order.
                            uv.x = real(0, 0.7f), uv.y = real(0, 0.7f);
                            uv.width = real(0.05f, 1 - uv.x), uv.height = real(0.05f, 1 - uv.y);
                        }
                        Quad(dl, sprites[size_t(pick(int(sprites.size())))].get(), r, c,
                             pick(2) != 0, pick(2) != 0, uv);
                    }
                }};
        std::string name = "random frame, seed " + std::to_string(seed);
        // name only points into the string, which has to live until CheckFrame returns.
        f.name = name.c_str();
        CheckFrame(f);
        if (HasFailure()) break;
    }
}

TEST(SoftRasterizerUprightTest, SpriteRowRunsCoverEveryVisiblePixel) {
    // Row 0: visible at 1-2, a gap of 4 (joined), 7, a gap of 5 (kept apart), 13. Row 1: empty.
    // Row 2: wholly visible.
    auto s = Sprite::Create(14, 3);
    // Alpha 0.01 is barely visible but still has to count: a run may leave out only texels that
    // are fully transparent.
    for (int x : {1, 2, 7, 13}) s->SetPixel(x, 0, {1, 1, 1, 0.01f});
    for (int x = 0; x < 14; ++x) s->SetPixel(x, 2, {0, 0, 0, 1});
    // Each run as first, last and whether it is wholly opaque.
    auto runs = [&](int y) {
        std::vector<std::tuple<int, int, bool>> out;
        for (const Sprite::Run& r : s->RowRuns(y)) out.push_back({r.first, r.last, r.opaque});
        return out;
    };
    using Runs = std::vector<std::tuple<int, int, bool>>;
    // The gap at 3-6 is bridged, which brings transparent texels into the run and makes it not
    // opaque; the gap at 8-12 splits.
    EXPECT_EQ(runs(0), (Runs{{1, 7, false}, {13, 13, false}}));
    EXPECT_EQ(runs(1), Runs{});
    EXPECT_EQ(runs(2), (Runs{{0, 13, true}}));
    // Rows above and below the sprite have no runs rather than being an error.
    EXPECT_EQ(runs(-1), Runs{});
    EXPECT_EQ(runs(3), Runs{});
    // The runs were already asked for, so these writes check that they are worked out anew: one
    // run disappears, an empty row gains one, and an opaque row loses its opaque mark.
    s->SetPixel(13, 0, {0, 0, 0, 0});
    s->SetPixel(0, 1, {1, 1, 1, 1});
    s->SetPixel(5, 2, {1, 1, 1, 0.5f});
    EXPECT_EQ(runs(0), (Runs{{1, 7, false}}));
    EXPECT_EQ(runs(1), (Runs{{0, 0, true}}));
    EXPECT_EQ(runs(2), (Runs{{0, 13, false}}));
    // Opaque runs joined over a short gap are no longer wholly opaque.
    s->SetPixel(5, 2, {1, 1, 1, 0});
    EXPECT_EQ(runs(2), (Runs{{0, 13, false}}));
}

TEST(SoftRasterizerUprightTest, TextsMatchTheReference) {
    // A text source handing out a shadow, an outline and the white text, each tinted.
    auto glyphs = Filled(23, 9, [](int x, int y) {
        // Every fifth column and the middle row are transparent; the rest mixes full and partial
        // alpha.
        return Color(1, 1, 1, (x % 5 == 0 || y == 4) ? 0.0f : ((x * y) % 3 == 0 ? 1.0f : 0.6f));
    });
    SoftRasterizer::TextSource text = [&](const TextDraw&, TextQuad(&out)[3]) {
        // Ignores which text is asked for, so an empty TextDraw is enough below. The second quad
        // is the same sprite at twice its size.
        out[0] = {glyphs.get(), {3.5f, 4.5f, 23, 9}, {0, 0, 0, 0.5f}};
        out[1] = {glyphs.get(), {1, 2, 46, 18}, {0.2f, 0.2f, 1, 1}};
        out[2] = {glyphs.get(), {2, 3, 23, 9}, {1, 1, 1, 1}};
        return 3;
    };
    Frame f{"texts, plain and clipped", 50, 30, true, [](DrawList& dl, std::vector<SpritePtr>&) {
                dl.AddText(TextDraw{});
                dl.SetClip({5, 5, 15, 12});
                dl.AddText(TextDraw{});
            }};
    CheckFrame(f, text);
}

TEST(SoftRasterizerUprightTest, SeesPixelsChangedAfterTheFirstDraw) {
    // The skipped empty parts of a sprite are worked out once; drawing it again after its
    // pixels changed must show the new pixels, whichever way they were changed.
    auto s = Glow(20);
    // Holds the sprite by reference, so each check builds a new list around the same sprite. As
    // CheckFrame also makes a new rasterizer, nothing stale can come from that object.
    const Frame frame{"redrawn", 30, 30, true, [&](DrawList& dl, std::vector<SpritePtr>&) {
                          Quad(dl, s.get(), {0, 0, 30, 30}, {1, 1, 1, 1});
                      }};
    CheckFrame(frame);
    s->SetPixel(0, 0, {1, 0, 0, 1});  // a corner row and column that were empty
    CheckFrame(frame);
    {
        SpritePainter p(*s);
        p.Clear({0, 1, 0, 0.5f});
    }
    CheckFrame(frame);
    // Skips 19 rows of 80 bytes and turns the last row opaque white. No MarkChanged call follows,
    // so asking for the writable pixels has to be enough.
    std::memset(s->pixels() + 4 * 20 * 19, 255, 4 * 20);  // the last row, through the raw pixels
    CheckFrame(frame);
    // All 1600 bytes become 0, so only the clear colour may be left.
    std::memset(s->pixels(), 0, size_t(4) * 20 * 20);
    CheckFrame(frame);
}

TEST(SoftRasterizerUprightTest, AScreenSizedPictureUnderAnOpaqueTintIsRightFrameAfterFrame) {
    // Large enough that its tinted texels are kept between frames: they must follow the sprite's
    // changes and the tint, and the part of the picture shown.
    auto big = Opaque(300, 260);
    auto other = Opaque(280, 250);
    // One rasterizer for all eight frames, since what it keeps from frame to frame is the thing
    // under test.
    SoftRasterizer r;
    r.Resize(120, 90);
    // The first two are equal on purpose: the first quad keeps its tint from frame 0 to 1 and
    // changes it in frame 2.
    const Color tints[] = {{0.1f, 0.15f, 0.4f, 1}, {0.1f, 0.15f, 0.4f, 1}, {1, 0.5f, 0.25f, 1}};
    for (int frame = 0; frame < 8; ++frame) {
        if (frame == 3) {
            // Painted over in place, as a painter does, and marked.
            for (int y = 0; y < 260; ++y)
                for (int x = 0; x < 300; ++x)
                    big->SetPixel(x, y, {(x % 7) / 7.f, 0.9f, (y % 5) / 5.f, 1});
            big->MarkChanged();
        }
        DrawList dl;
        Quad(dl, big.get(), {-0.5f, -0.5f, 121, 91}, tints[frame % 3]);
        Quad(dl, other.get(), {10, 10, 60, 50}, tints[(frame + 1) % 3], frame % 2 == 1);
        // The same sprite again in the same frame, mostly under another tint than the first quad,
        // and showing texels 60 to 209 across at twice their size, cut off by the picture's edge.
        Quad(dl, big.get(), {50, 20, 300, 260}, tints[(frame + 2) % 3], false, false,
             {0.2f, 0.3f, 0.5f, 0.4f});
        Reference ref(120, 90);
        r.Clear({0, 0, 0, 1});
        ref.Clear({0, 0, 0, 1});
        r.Draw(dl, {});
        ref.Draw(dl, {});
        ExpectSamePicture(r, ref, "frame " + std::to_string(frame));
    }
}

TEST(SoftRasterizerUprightTest, WhatOpaqueLayersCoverIsPassedOverFrameAfterFrame) {
    // Taller than several bands of rows, drawn again and again on one rasterizer: opaque layers
    // (a full colour, opaque tiles meeting edge to edge or leaving a gap, a tile with a
    // translucent row, a clipped cover) under and over the rest; some frames not cleared, and the
    // first frame after a resize not cleared under an opaque tint, whose alpha must stay 0.
    auto tile = Opaque(9, 13);
    auto seam = Opaque(9, 13);
    // One half transparent row in the middle: what lies beneath has to show through, so this tile
    // may not count as a full cover.
    for (int x = 0; x < 9; ++x) seam->SetPixel(x, 6, {1, 0, 0, 0.5f});
    auto glow = Glow(25);
    SoftRasterizer r;
    for (int round = 0; round < 2; ++round) {
        const int w = 61 + round * 10, h = 700 - round * 150;
        r.Resize(w, h);
        // Lives for the whole round like the rasterizer's picture, so a frame that is not cleared
        // goes on from the one before in both.
        Reference ref(w, h);
        for (int frame = 0; frame < 12; ++frame) {
            std::mt19937 rng(uint32_t(round * 100 + frame));
            auto real = [&](float a, float b) {
                return std::uniform_real_distribution<float>(a, b)(rng);
            };
            DrawList dl;
            const Sprite* tiles = frame % 4 == 1 ? seam.get() : tile.get();
            // With a gap, a column whose centre falls between sx and sx + 0.6 shows what was drawn
            // before the tiles.
            const float gap = frame % 5 == 2 ? 0.6f : 0.0f;  // a column of pixels left uncovered
            if (frame % 3 != 2)
                dl.AddRect({-1, -1, float(w) + 2, float(h) + 2}, {0, 0.2f, 0.4f, 1});
            Quad(dl, glow.get(), {real(0, w), real(0, h), 40, 40}, {1, 1, 1, 1});
            // A 2 × 3 grid of tiles over the picture, split at a random place.
            const float sx = real(5, w - 5), sy = real(50, h - 50);
            // Read in pairs, one for each column of tiles: 0 and 1, then 2 and 3. The rows use
            // neighbouring entries of ys, so they always meet.
            const float xs[] = {-0.5f, sx, sx + gap, float(w) + 0.5f};
            const float ys[] = {-0.5f, sy, real(sy, h), float(h) + 0.5f};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 3; ++j)
                    Quad(dl, tiles,
                         {xs[i * 2], ys[j], xs[i * 2 + 1] - xs[i * 2], ys[j + 1] - ys[j]},
                         (frame + round) % 2 ? Color{1, 1, 1, 1} : Color{0.4f, 0.8f, 1, 1}, i == 1);
            for (int k = 0; k < 6; ++k)
                Quad(dl, glow.get(), {real(-20, w), real(-20, h), real(5, 60), real(5, 60)},
                     {1, 1, real(0, 1), real(0.2f, 1)});
            // An opaque cover over the full width but only some of the rows, so rows above and
            // below it still need everything beneath.
            dl.SetClip({0, real(0, h), float(w), real(10, 300)});
            dl.AddRect({0, 0, float(w), float(h)}, {0.5f, 0.1f, 0.1f, 1});
            Quad(dl, glow.get(), {real(0, w), real(0, h), 30, 30}, {1, 1, 1, 1});
            dl.Unclip();
            // Frames 3 and 9 keep the previous picture, and the first frame of the second round
            // starts from what Resize leaves.
            if (frame % 6 != 3 && !(round == 1 && frame == 0)) {
                r.Clear({0.1f, 0.3f, 0.7f, 1});
                ref.Clear({0.1f, 0.3f, 0.7f, 1});
            }
            r.Draw(dl, {});
            ref.Draw(dl, {});
            ExpectSamePicture(
                r, ref, "round " + std::to_string(round) + ", frame " + std::to_string(frame));
            // Stops at once, since frames without a clear would carry the same wrong pixels on.
            if (HasFailure()) return;
        }
    }
}
