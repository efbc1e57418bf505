// The offscreen rasterizer, pixel by pixel on tiny pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/SoftRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

struct Px {
    int r, g, b;
    bool operator==(const Px&) const = default;
};

Px At(const SoftRasterizer& r, int x, int y) {
    const uint8_t* p = &r.pixels()[(size_t(y) * r.width() + x) * 4];
    return {p[0], p[1], p[2]};
}

void PrintTo(const Px& p, std::ostream* os) {
    *os << "(" << p.r << "," << p.g << "," << p.b << ")";
}

const Vector2 kUv[4] = {
    {0, 1}, {1, 1}, {1, 0}, {0, 0}};  // bottom-left, bottom-right, top-right, top-left

}  // namespace

TEST(SoftRasterizerTest, CoversPixelCentresAndBlendsOverAnOpaquePicture) {
    SoftRasterizer r;
    r.Resize(6, 6);
    r.Clear({0, 0, 0, 1});
    DrawList dl;
    dl.AddRect({1, 1, 2, 2}, {1, 0, 0, 0.5f});
    dl.AddRect({3.6f, 0, 1, 1}, {0, 1, 0, 1});  // covers the centre of column 4 only
    r.Draw(dl, {});
    EXPECT_EQ(At(r, 1, 1), (Px{128, 0, 0}));
    EXPECT_EQ(At(r, 2, 2), (Px{128, 0, 0}));
    EXPECT_EQ(At(r, 0, 0), (Px{0, 0, 0}));
    EXPECT_EQ(At(r, 3, 3), (Px{0, 0, 0}));
    EXPECT_EQ(At(r, 4, 0), (Px{0, 255, 0}));
    EXPECT_EQ(At(r, 3, 0), (Px{0, 0, 0}));
    EXPECT_EQ(r.pixels()[3], 255) << "the picture stays opaque";
}

TEST(SoftRasterizerTest, SamplesTexturesUprightFlippedAndTurned) {
    // A 2 × 1 texture: red on the left, blue on the right, and a transparent 1 × 1 one.
    auto tex = Sprite::Create(2, 1);
    tex->SetPixel(0, 0, {1, 0, 0, 1});
    tex->SetPixel(1, 0, {0, 0, 1, 1});
    auto clear = Sprite::Create(1, 1);

    SoftRasterizer r;
    r.Resize(8, 8);
    r.Clear({0, 0, 0, 1});
    DrawList dl;
    // Upright, screen y down: corners bottom-left (0,2), bottom-right (4,2), top-right (4,0),
    // top-left (0,0).
    const Vector2 upright[4] = {{0, 2}, {4, 2}, {4, 0}, {0, 0}};
    dl.AddQuad(tex.get(), upright, kUv, {1, 1, 1, 1});
    // Mirrored along x on the next rows.
    const Vector2 flipped[4] = {{0, 4}, {4, 4}, {4, 2}, {0, 2}};
    const Vector2 flippedUv[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    dl.AddQuad(tex.get(), flipped, flippedUv, {1, 1, 1, 1});
    // Transparent texels leave what is below.
    dl.AddQuad(clear.get(), upright, kUv, {1, 1, 1, 1});
    // Turned a quarter: the texture's left half now runs down the right of a 2 × 4 area.
    const Vector2 turned[4] = {{6, 4}, {6, 8}, {4, 8}, {4, 4}};
    dl.AddQuad(tex.get(), turned, kUv, {0.5f, 1, 1, 1});
    r.Draw(dl, {});
    EXPECT_EQ(At(r, 0, 0), (Px{255, 0, 0}));
    EXPECT_EQ(At(r, 3, 1), (Px{0, 0, 255}));
    EXPECT_EQ(At(r, 0, 3), (Px{0, 0, 255}));
    EXPECT_EQ(At(r, 3, 3), (Px{255, 0, 0}));
    EXPECT_EQ(At(r, 5, 4), (Px{128, 0, 0})) << "tinted: half the red";
    EXPECT_EQ(At(r, 5, 7), (Px{0, 0, 255}));
    EXPECT_EQ(At(r, 3, 5), (Px{0, 0, 0}));
}

TEST(SoftRasterizerTest, KeepsInsideTheClipAndFillsFans) {
    SoftRasterizer r;
    r.Resize(10, 10);
    r.Clear({0, 0, 0, 1});
    DrawList dl;
    dl.SetClip({2, 2, 4, 4});
    dl.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
    dl.Unclip();
    // A diamond around (8, 8) reaching 1.5 pixels out.
    const Vector2 fan[5] = {{8, 8}, {9.5f, 8}, {8, 9.5f}, {6.5f, 8}, {8, 6.5f}};
    dl.AddFan(nullptr, fan, nullptr, 5, {0, 1, 0, 1});
    r.Draw(dl, {});
    EXPECT_EQ(At(r, 2, 2), (Px{255, 255, 255}));
    EXPECT_EQ(At(r, 5, 5), (Px{255, 255, 255}));
    EXPECT_EQ(At(r, 6, 5), (Px{0, 0, 0}));
    EXPECT_EQ(At(r, 1, 3), (Px{0, 0, 0}));
    EXPECT_EQ(At(r, 7, 7), (Px{0, 255, 0}));
    EXPECT_EQ(At(r, 8, 8), (Px{0, 255, 0}));
    EXPECT_EQ(At(r, 6, 6), (Px{0, 0, 0})) << "outside the diamond's edge";
}
