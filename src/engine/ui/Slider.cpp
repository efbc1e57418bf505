/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle object.
 * Pointer presses and drags become a share of the slide area, which goes through
 * SetNormalizedValue to Set, where the value is limited, stored, shown and announced. Setting it
 * from code takes the same path, with the announcement optional.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as the start.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFillRect(GameObject* obj) {
    fill_ = obj ? obj->ref() : ObjRef{};
    ShowValue();
}

void Slider::SetHandleRect(GameObject* obj) {
    handle_ = obj ? obj->ref() : ObjRef{};
    ShowValue();
}

void Slider::Set(float v, bool notify) {
    // minValue may be the larger one, which makes the slider count down; std::clamp needs its
    // bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value stops here, so dragging within one whole number does not call the
    // listeners again.
    if (v == value_) return;
    // Stored and shown before the listeners run, so they read the new value from the slider too.
    value_ = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::ShowValue() {
    float t = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (GameObject* f = fill_.Get())
        if (auto* rt = f->GetComponent<RectTransform>()) {
            // Both axes are reset to the full parent, then the sliding axis is narrowed. At t =
            // 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            set(rt->anchorMin, reversed ? 1 - t : 0);
            set(rt->anchorMax, reversed ? 1 : t);
        }
    if (GameObject* h = handle_.Get())
        if (auto* rt = h->GetComponent<RectTransform>()) {
            // Equal anchors on the sliding axis pin the handle to a point, at 0.75 for a reversed
            // t of 0.25.
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            set(rt->anchorMin, reversed ? 1 - t : t);
            set(rt->anchorMax, reversed ? 1 - t : t);
        }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // The slide area is the handle's parent (else the fill's), else the slider itself.
    GameObject* area = &gameObject();
    if (GameObject* h = handle_.Get(); h && h->parent())
        area = h->parent();
    else if (GameObject* f = fill_.Get(); f && f->parent())
        area = f->parent();
    RectTransform::Resolved r = RectTransform::Resolve(*area);
    Vector2 local;
    if (!RectTransform::ScreenToLocal(*area, e.position, local)) return;
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontal ? r.rect.width : r.rect.height;
    if (len <= 0) return;
    // The local origin is the area's pivot, so its low edge is subtracted first: width 200 with a
    // centred pivot starts at -100, and a press at 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = horizontal ? (local.x - r.rect.x) / len : (local.y - r.rect.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the press at once, without waiting for a drag.
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::Awake() {
    Selectable::Awake();
    // The starting value has not passed through Set, so it is shown here.
    ShowValue();
}

}  // namespace engine
