// The rectangle of an interface object, placed inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle: equal anchors pin the object to one
// point of it, different anchors stretch it with the parent. sizeDelta is the size beyond the
// anchors' span, the pivot the point of the rectangle that sits at the anchored position, and
// the anchored position IS the transform's local x and y, measured from the pivot's share of the
// anchors. The transform's rotation and local scale then apply about the pivot.
// An object under a canvas without a RectTransform fills its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Pins the object to one anchor point with a fixed size.
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }

    // The object's place inside a parent rectangle: the map from its local space to the
    // parent's, and its own rectangle in its local space (the pivot at the origin).
    struct Placement {
        Affine2 toParent;
        Rect rect;
    };
    static Placement Place(const GameObject& obj, const Rect& parentRect);

    // The object's place on its canvas, found by walking up to the canvas: the map from its
    // local space to canvas units and its rectangle. canvas is null when it has none.
    struct Resolved {
        Affine2 toCanvas;
        Rect rect;
        const Canvas* canvas = nullptr;
    };
    static Resolved Resolve(const GameObject& obj);

    // Its rectangle in its own local space.
    Rect rect() const;
    // The window point in its local space; false when it is not on a canvas (or has no area).
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    static bool ScreenToLocal(const GameObject& obj, Vector2 screen, Vector2& local);
};

}  // namespace engine
