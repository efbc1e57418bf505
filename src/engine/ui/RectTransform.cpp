/*
 * Places interface objects by combining their anchors with the parent's rectangle, one level at a
 * time. Resolve climbs to the nearest canvas, then calls Place for each level on the way back down
 * and multiplies the maps together. Nothing is cached, so a query repeats the whole walk and sees
 * changed anchors or positions at once. ScreenToLocal runs the resolved map backwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition;
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

RectTransform::Placement RectTransform::Place(const GameObject& obj, const Rect& parent) {
    Vector2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const auto* rt = obj.GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
    }
    const Transform& t = obj.transform();
    Vector2 lo{parent.x + aMin.x * parent.width, parent.y + aMin.y * parent.height};
    Vector2 hi{parent.x + aMax.x * parent.width, parent.y + aMax.y * parent.height};
    Vector2 size = hi - lo + sizeDelta;
    // Across a parent from 0 to 400 with anchors 0 and 1, pivot 0.5 and sizeDelta -20, the size is
    // 380, the pivot lands at 200 and the rectangle starts at -190, which leaves a margin of 10 on
    // both sides.
    Vector2 at{lo.x + (hi.x - lo.x) * pivot.x + t.localPosition.x,
               lo.y + (hi.y - lo.y) * pivot.y + t.localPosition.y};
    Placement p;
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    float sine, cosine;
    t.LocalSinCos(sine, cosine);
    p.toParent = Affine2::TRS(at, sine, cosine, {t.localScale.x, t.localScale.y});
    return p;
}

RectTransform::Resolved RectTransform::Resolve(const GameObject& obj) {
    // The canvas object ends the walk with its root rectangle; its own anchors are not consulted.
    if (const auto* canvas = obj.GetComponent<Canvas>())
        return {Affine2::Identity(), canvas->rootRect(), canvas};
    if (!obj.parent()) return {};
    Resolved up = Resolve(*obj.parent());
    if (!up.canvas) return {};
    Placement p = Place(obj, up.rect);
    return {up.toCanvas * p.toParent, p.rect, up.canvas};
}

Rect RectTransform::rect() const {
    return Resolve(gameObject()).rect;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    return ScreenToLocal(gameObject(), screen, local);
}

bool RectTransform::ScreenToLocal(const GameObject& obj, Vector2 screen, Vector2& local) {
    Resolved r = Resolve(obj);
    if (!r.canvas) return false;
    Affine2 inv;
    // A map that cannot be inverted leaves local untouched.
    if (!r.toCanvas.Invert(inv)) return false;
    local = inv.Apply(r.canvas->ScreenToCanvas(screen));
    return true;
}

}  // namespace engine
