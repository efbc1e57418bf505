// A picture on the canvas: a plain colour, a sprite (whole or sliced), or a rounded rectangle
// with an optional border (panels). Any of them can be partly filled (bars, radial dials).
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
  public:
    enum class Type { Simple, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;     // none: a plain or rounded rectangle
    Type type = Type::Simple;           // Sliced keeps the sprite's border unscaled
    bool preserveAspect = false;        // a whole sprite keeps its shape, centred in the rectangle
    float pixelsPerUnitMultiplier = 1;  // sliced: sprite pixels per canvas unit of the border

    // Rounded rectangle (used when there is no sprite); canvas units.
    float cornerRadius = 0;
    float borderWidth = 0;
    Color borderColor{1, 1, 1, 1};

    // Fill: the share shown, from fillOrigin. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial360: the start direction 0 bottom, 1 right, 2 top, 3 left.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const override;
};

}  // namespace engine
