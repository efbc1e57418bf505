/*
 * Paints white rounded shapes on first request and keeps them in two maps, one for fills and one
 * for rings, keyed by radius and ring width. Make sizes each sprite from SliceBorder, so the
 * corners stay inside the unscaled slices.
 */
#include "engine/render/ShapeCache.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/render/SpritePainter.h"

namespace engine {

namespace {

// The two most used sizes are made once per run; a few more as zoomed panels need them.
std::map<std::pair<int, int>, std::shared_ptr<Sprite>>& Fills() {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> m;
    return m;
}
std::map<std::pair<int, int>, std::shared_ptr<Sprite>>& Rings() {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> m;
    return m;
}

std::shared_ptr<Sprite> Make(int radius, int ring, bool fill) {
    int b = ShapeCache::SliceBorder(radius, ring);
    // Radius 8 and ring 2 give a border of 10 and a side of 22.
    int size = 2 * b + 2;  // two plain pixels between the slices
    auto s = Sprite::Create(size, size);
    s->border = {float(b), float(b), float(b), float(b)};
    s->name = fill ? "rounded-fill" : "rounded-ring";
    SpritePainter p(*s);
    Rect all{0, 0, float(size), float(size)};
    if (fill) {
        p.FillRoundedRect(all, float(radius), {1, 1, 1, 1});
    } else {
        float w = float(ring), h = w * 0.5f;
        // The path is inset by half the ring, so a stroke centred on it ends at the sprite's edge:
        // ring 2 on side 22 gives a square of 20 at 1, with radius 7.
        p.StrokeRoundedRect({h, h, size - w, size - w}, std::max(0.0f, radius - h), w,
                            {1, 1, 1, 1});
    }
    return s;
}

}  // namespace

int ShapeCache::SliceBorder(int radius, int ring) {
    return std::max(radius, ring) + 2;
}

std::shared_ptr<Sprite> ShapeCache::RoundedFill(int radius, int ring) {
    auto& slot = Fills()[{radius, ring}];
    if (!slot) slot = Make(radius, ring, true);
    return slot;
}

std::shared_ptr<Sprite> ShapeCache::RoundedRing(int radius, int ring) {
    auto& slot = Rings()[{radius, ring}];
    if (!slot) slot = Make(radius, std::max(ring, 1), false);
    return slot;
}

}  // namespace engine
