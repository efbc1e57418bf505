/*
 * Moves a content object inside a viewport by writing the content's local position. Measure brings
 * both rectangles into the viewport's space, and the limits and the normalized position are
 * computed from that pair. A drag records where content and pointer started, then places the
 * content from those two points and clamps it. No scroll offset is stored: the content's transform
 * is the only state of the scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollView::SetContent(GameObject* obj) {
    content_ = obj ? obj->ref() : ObjRef{};
}
void ScrollView::SetViewport(GameObject* obj) {
    viewport_ = obj ? obj->ref() : ObjRef{};
}

GameObject* ScrollView::viewport() const {
    GameObject* v = viewport_.Get();
    return v ? v : &gameObject();
}

bool ScrollView::Measure(Rect& bounds, Rect& view) const {
    GameObject* c = content_.Get();
    GameObject* v = viewport();
    // Place gives bounds in the space of the content's parent, so they can be compared with the
    // view only when that parent is the viewport.
    if (!c || c->parent() != v) return false;
    RectTransform::Resolved rv = RectTransform::Resolve(*v);
    if (!rv.canvas) return false;
    view = rv.rect;
    RectTransform::Placement pc = RectTransform::Place(*c, view);
    bounds = pc.toParent.Bounds(pc.rect);
    return true;
}

void ScrollView::Clamp() {
    Rect b, v;
    if (!Measure(b, v)) return;
    GameObject* c = content_.Get();
    Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = c->GetComponent<RectTransform>()) pivot = rt->pivot;
    // Content smaller than the view sits where its pivot says (top for a list pinned at its
    // top); larger content always covers the view.
    auto clampAxis = [](float lo, float hi, float vlo, float vhi, float share) {
        // With a view from 0 to 100, content from 10 to 50 and a pivot share of 1, the shift is 0
        // + 60 * 1 - 10 = 50, so the content ends at 60 to 100, against the top.
        if (hi - lo <= vhi - vlo) return vlo + ((vhi - vlo) - (hi - lo)) * share - lo;
        if (lo > vlo) return vlo - lo;
        if (hi < vhi) return vhi - hi;
        return 0.0f;
    };
    Vector3& pos = c->transform().localPosition;
    if (horizontal) pos.x += clampAxis(b.x, b.xMax(), v.x, v.xMax(), pivot.x);
    if (vertical) pos.y += clampAxis(b.y, b.yMax(), v.y, v.yMax(), pivot.y);
}

float ScrollView::verticalNormalizedPosition() const {
    Rect b, v;
    if (!Measure(b, v) || b.height <= v.height) return 1;
    // y points up: content 300 tall in a view of 100 at 0 has its bottom at -200 when the tops
    // meet, giving 200 / 200 = 1. Once the bottoms meet the result is 0.
    return std::clamp((v.y - b.y) / (b.height - v.height), 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    Rect b, v;
    if (!Measure(b, v)) return;
    if (b.height > v.height) {
        float wantLo = v.y - std::clamp(t, 0.0f, 1.0f) * (b.height - v.height);
        content_.Get()->transform().localPosition.y += wantLo - b.y;
    }
    // Still needed when the content is too short to scroll, and for the horizontal axis.
    Clamp();
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    GameObject* c = content_.Get();
    if (!c) return;
    startContent_ = c->transform().localPosition;
    // From where the finger went down, so that the content follows it exactly.
    RectTransform::ScreenToLocal(*viewport(), e.pressPosition, startPointer_);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    GameObject* c = content_.Get();
    Vector2 local;
    if (!c || !RectTransform::ScreenToLocal(*viewport(), e.position, local)) return;
    Vector2 moved = local - startPointer_;
    Vector3& pos = c->transform().localPosition;
    // Measured from the start of the drag, not added step by step, so movement swallowed by the
    // clamp is not lost: a pointer that overshoots and comes back finds the content under the same
    // spot.
    if (horizontal) pos.x = startContent_.x + moved.x;
    if (vertical) pos.y = startContent_.y + moved.y;
    Clamp();
}

void ScrollView::LateUpdate() {
    // Content or viewport may change size without a drag, so the limits are applied again every
    // frame.
    Clamp();
}

}  // namespace engine
