// The root of an interface: a reference rectangle (1440 × 2560 portrait by default) scaled to
// fit the window whole and centred in it, with bars where the window's shape differs.
//
// Canvas units have their origin at the canvas's centre and y up; the canvas object's children
// are laid out in its rectangle. Children draw after their parent and later siblings over
// earlier ones. Several canvases draw by rising sortingOrder.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

struct UiDrawContext;

class Canvas final : public Component {
  public:
    Vector2 referenceResolution{1440, 2560};
    int sortingOrder = 0;

    // Window pixels per canvas unit for a window of that size (the platform's by default).
    float ScaleFactor(Vector2 screen) const;
    float scaleFactor() const;
    // Canvas units → window pixels, and back.
    Affine2 CanvasToScreen(Vector2 screen) const;
    Affine2 canvasToScreen() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    // The canvas's own rectangle in canvas units, and the window area it covers.
    Rect rootRect() const;
    Rect screenRect() const;

    // Adds the interface to the frame: every active graphic, in hierarchy order.
    void Draw(UiDrawContext& ctx) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
