// Base of the interface's visible elements (Image, Text, CameraView): a colour, and whether it
// catches pointer presses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

struct UiDrawContext;

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    Color tint;  // set by the control it belongs to (pressed, disabled); multiplies color

    // The colour it is drawn in: color × tint × the canvas groups' alpha.
    Color DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }

    // Adds itself to the frame; toScreen maps its local space to window pixels.
    virtual void Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const = 0;
    // Whether a point of its local space hits it.
    virtual bool Raycast(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

  protected:
    Graphic() = default;
};

}  // namespace engine
