/*
 * Converts a text's canvas-unit settings into one TextDraw in screen pixels and adds it to the
 * draw list.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiDrawContext.h"

namespace engine {

void Text::Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const {
    if (text.empty()) return;
    float sx = toScreen.ScaleX(), sy = toScreen.ScaleY();
    if (sy <= 0 || sx <= 0) return;
    TextDraw t;
    t.text = text;
    t.pixelSize = fontSize * sy;
    // Height sets the font size and this ratio corrects the width: scales of 3 across and 2 up
    // turn size 44 into 88 pixels, widened 1.5 times.
    t.scaleX = sx / sy;
    t.box = toScreen.Bounds(rect);
    t.align = alignment;
    t.wrap = wrap;
    t.bold = bold;
    t.color = DrawColor(ctx.alpha);
    t.outlinePixels = outlineWidth * sy;
    t.outlineColor = outlineColor.WithAlpha(outlineColor.a * ctx.alpha * tint.a);
    t.shadowOffset = {shadowOffset.x * sx, -shadowOffset.y * sy};
    t.shadowColor = shadowColor.WithAlpha(shadowColor.a * ctx.alpha * tint.a);
    ctx.out.AddText(t);
}

}  // namespace engine
