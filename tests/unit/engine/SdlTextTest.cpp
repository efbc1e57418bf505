// Text bitmaps: drawn texel for pixel when they were made at their final size, so that the
// nearest-texel draw neither drops nor doubles a column of the glyphs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl/SdlText.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

TEST(SdlText, ABitmapAtItsFinalSizeIsDrawnTexelForPixelOnWholePixels) {
    SdlText text;
    if (text.fontPath().empty()) GTEST_SKIP() << "no font on this machine";
    // Canvas scales a rounding error off 1 (as a 540-pixel window gives), and one plainly apart.
    const struct {
        float pixelSize, scaleX;
        bool exact;
    } cases[] = {{21.0f, 1.0000003f, true}, {20.99999f, 0.9999f, true}, {21.0f, 0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleX);
        TextDraw t;
        t.text = "안드로메다에 무사히";
        t.pixelSize = c.pixelSize;
        t.scaleX = c.scaleX;
        t.box = {37.5f, 100.25f, 465, 200};
        t.align = TextAlign::UpperCenter;
        t.color = {1, 1, 1, 1};
        TextQuad quads[3];
        ASSERT_EQ(text.Quads(t, 1, quads), 1);
        const TextQuad& q = quads[0];
        ASSERT_NE(q.sprite, nullptr);
        if (c.exact) {
            EXPECT_EQ(q.dst.width, float(q.sprite->width()));
            EXPECT_EQ(q.dst.height, float(q.sprite->height()));
            EXPECT_EQ(q.dst.x, std::round(q.dst.x));
            EXPECT_EQ(q.dst.y, std::round(q.dst.y));
        } else {
            EXPECT_NEAR(q.dst.width, q.sprite->width() * c.scaleX, 0.01f);
        }
    }
}

}  // namespace
