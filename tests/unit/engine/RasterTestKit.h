// What the rasterizer's tests share: sprites made pixel by pixel, and a command's clip in pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace enginetest {

using SpritePtr = std::shared_ptr<engine::Sprite>;

inline SpritePtr Filled(int w, int h, const std::function<engine::Color(int, int)>& f) {
    auto s = engine::Sprite::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s->SetPixel(x, y, f(x, y));
    return s;
}

// A soft round glow in a mostly empty square: transparent borders, empty rows, soft edge, opaque
// core.
inline SpritePtr Glow(int size) {
    return Filled(size, size, [size](int x, int y) {
        float c = (size - 1) / 2.0f, r = std::hypot(x - c, y - c) / (size * 0.35f);
        float a = r >= 1 ? 0 : r < 0.4f ? 1 : 1 - (r - 0.4f) / 0.6f;
        return engine::Color(1, 0.6f, 0.2f, a);
    });
}

// The pixel columns [x0, x1) and rows [y0, y1) a command may touch in a w × h picture.
struct PixelClip {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

inline PixelClip ClipOf(const engine::DrawCommand& cmd, int w, int h) {
    if (!cmd.clipped) return {0, 0, w, h};
    return {std::max(0, static_cast<int>(std::ceil(cmd.clip.x - 0.5f))),
            std::max(0, static_cast<int>(std::ceil(cmd.clip.y - 0.5f))),
            std::min(w, static_cast<int>(std::ceil(cmd.clip.xMax() - 0.5f))),
            std::min(h, static_cast<int>(std::ceil(cmd.clip.yMax() - 0.5f)))};
}

}  // namespace enginetest
