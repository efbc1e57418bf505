// Small white sprites for sliced drawing of rounded rectangles at an exact pixel radius, made on
// first use and kept: a filled one, and a ring (border) of a given width. Tinting gives colour.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace engine {

class ShapeCache final {
  public:
    // Both have the same slice border, so that fill and ring line up when drawn over each other.
    static std::shared_ptr<Sprite> RoundedFill(int radiusPx, int ringWidthPx);
    static std::shared_ptr<Sprite> RoundedRing(int radiusPx, int ringWidthPx);
    // The slice border (pixels) of the two sprites above.
    static int SliceBorder(int radiusPx, int ringWidthPx);
};

}  // namespace engine
