// Draws a DrawList into an RGBA picture on the CPU, for offscreen frames without a display.
//
// The picture is opaque: it is cleared to an opaque colour and everything is blended over it,
// so only colour is blended and alpha stays 255. Triangles are filled by scanlines (a pixel is
// covered when its centre is inside) with nearest texture sampling and the colour of their first
// vertex (the draw list gives each primitive one colour); upright rectangles take a direct path
// that touches only the pixels showing a sprite's visible runs (see Sprite::RowRuns).
// Texts arrive as white bitmaps from a text source and are tinted.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

class Sprite;

// One bitmap of a drawn text: where it goes and in which colour.
struct TextQuad {
    const Sprite* sprite = nullptr;
    Rect dst;
    Color color;
};

class SoftRasterizer final {
  public:
    // Fills up to three quads (shadow, outline, text, in drawing order) and returns how many.
    using TextSource = std::function<int(const TextDraw&, TextQuad (&out)[3])>;

    void Resize(int width, int height);
    // Fills the picture with an opaque colour. The fill waits for the next Draw, which makes it
    // a band at a time and passes over the bands that the frame's opaque layers cover anyway.
    void Clear(Color c);
    void Draw(const DrawList& list, const TextSource& text);

    // Whether turned sprites may take the wider vectors where the core has them (they do by
    // default; both paths give the same bytes, and the tests try both).
    void AllowWideVectors(bool allow) { wideAllowed_ = allow; }

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const {
        if (clearPending_) FillRows(0, h_);
        return px_;
    }

  private:
    struct Clip {
        int x0, y0, x1, y1;  // pixel columns [x0, x1), rows [y0, y1)
    };
    struct Rgba {
        uint32_t r, g, b, a;
    };

    // `key`: the triangle's place in the frame's draw list, the same in every band.
    void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const Sprite* tex,
                  const Clip& clip, size_t key);
    template <bool Wide>
    void TriangleRows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                      const Sprite* tex, const Clip& clip, size_t key);
    void TriangleWide(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                      const Sprite* tex, const Clip& clip, size_t key);  // where the core has AVX2
    // An upright rectangle in window pixels showing the texture's [u0, u1] × [v0, v1].
    void Upright(Rect dst, float u0, float v0, float u1, float v1, const Sprite* tex, Rgba colour,
                 const Clip& clip);
    void Blend(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
    // An upright quad of the draw list: where it goes, which part of its texture it shows and in
    // which colour; its pixels [x0, x1) × [y0, y1) within a clip.
    struct UprightQuad {
        Rect dst;
        float u0, v0, u1, v1;
        Rgba colour;
    };
    static bool AsUpright(const DrawVertex* q, UprightQuad& out);
    static bool PixelBounds(const Rect& dst, const Clip& clip, int& x0, int& y0, int& x1, int& y1);
    static Clip ClipOf(const DrawCommand& cmd, const Clip& whole);
    // Whether command `cmd` paints every pixel of `band` (its whole width) opaquely, so that
    // nothing drawn there before it shows.
    bool CoversBand(const DrawCommand& cmd, const DrawList& list, const Clip& band);
    void FillRows(int y0, int y1) const;  // with the pending clear's colour
    bool HullOnScreen(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float dudx,
                      float dudy, float dvdx, float dvdy, const Sprite& tex);
    bool HullSpan(double yc, size_t& left, size_t& right, double& lo, double& hi) const;

    int w_ = 0, h_ = 0;
    bool wideAllowed_ = true;
    // The picture, filled with the pending clear when it is first read before a Draw.
    mutable std::vector<uint8_t> px_;
    mutable bool clearPending_ = false;
    uint32_t clearWord_ = 0;
    // Every pixel's alpha is 255, as after any clear (no drawing lowers it): a band that the
    // frame covers may then skip its clear, the covering fill keeping that alpha.
    mutable bool alphaOpaque_ = false;
    struct CoverRect {
        int x0, y0, x1, y1;
    };
    std::vector<CoverRect> cover_;
    struct CommandSpan {
        Clip clip;
        float top, bottom;  // the least and greatest y of its vertices
    };
    std::vector<CommandSpan> spans_;  // this frame's, command by command
    std::vector<uint32_t> coverers_;  // this frame's commands that may cover a band
    std::vector<int> coverYs_;
    std::vector<std::pair<int, int>> coverXs_;
    std::vector<int> columns_;  // texel column of each pixel column of an upright rectangle
    // Blend terms of an upright rectangle's present texel row, four lanes a pixel (or a texel):
    // the S terms in one array and the I terms in the other, so pixels side by side load at once.
    std::vector<uint16_t> rowS_, rowI_, texelS_, texelI_;
    std::vector<uint32_t> rowWords_;  // opaque texels to copy, one a pixel
    // An upright rectangle's runs of pixel columns showing one texel column, from pixel `start`,
    // and a last one starting at the end; made when each texel column shows twice or more.
    struct ColumnRun {
        size_t start;
        int column;
    };
    std::vector<ColumnRun> columnRuns_;
    static constexpr size_t kSpreadSlack = 4;  // words SpreadWords may write past a stretch
    void SpreadWords(const uint32_t* row, size_t from, size_t count, uint32_t* out) const;
    // An opaque tint's colours of a large sprite's texels (alpha left 0), kept while the sprite
    // and the tint stay the same: a screen's starfield is tinted once, not every frame. Small
    // ones (the texts) are tinted as drawn, so that they do not push it out.
    static constexpr size_t kTintKeptTexels = 256 * 256;
    struct Tinted {
        uint64_t id = 0;
        uint32_t version = 0, tint = 0;
        std::vector<uint32_t> words;
    };
    std::vector<Tinted> tinted_;  // the least recently used first
    const uint32_t* TintedTexels(const Sprite& tex, Rgba colour);
    // The pixels of that row that show visible texels: `count` from pixel column x0 + `from`,
    // their terms from pixel `terms` of rowS_ and rowI_, or of rowWords_ for a copy.
    enum class Fill : uint8_t { Blend, Copy, Tinted };  // Tinted: a copy that keeps the alpha
    struct Stretch {
        size_t from, count, terms;
        Fill fill;
    };
    std::vector<Stretch> stretches_;
    // A turned sprite's visible hull on screen, as two chains from its top to its bottom.
    struct HullPoint {
        double x, y;
    };
    std::vector<HullPoint> hullPoints_, hullLeft_, hullRight_;
    // Each triangle's hull (by its key) as found the first time this frame: state −1 not yet,
    // 0 none (the whole triangle is drawn), 1 its chains, `left` then `right` points from `first`
    // in hullStore_.
    struct HullKept {
        uint32_t first = 0, left = 0, right = 0;
        int8_t state = -1;
    };
    std::vector<HullKept> hullKept_;
    static constexpr float kHullPixels = 24 * 24;  // the least bounding box worth a hull
    std::vector<HullPoint> hullStore_;
    // A turned triangle's rows in a band: pixel columns [x0, x1) of row y, the first one's texel
    // coordinates in 16.16.
    struct TurnedRow {
        int y, x0, x1;
        int64_t fu, fv;
    };
    std::vector<TurnedRow> rows_;
    // The wide path's row set-up (SetUpRowsWide): each row's columns and first texture
    // coordinates.
    std::vector<int> setX0_, setX1_;
    std::vector<float> setU_, setV_;
    // Rows of a band (see Draw): some 540 KiB of a 1080-pixel-wide picture, within the L2 cache of
    // most cores; 128 rows measured a little faster than 64 (fewer triangles set up twice).
    static constexpr int kBandRows = 128;
    std::vector<TextQuad> texts_;      // this frame's text bitmaps, asked for once
    std::vector<uint32_t> textFirst_;  // command k's are texts_[textFirst_[k], textFirst_[k + 1])
};

}  // namespace engine
