// Scrolls its content by dragging: the content (a direct child of the viewport) follows the
// pointer along the enabled axes and is kept covering the viewport; content smaller than the
// viewport is placed by its pivot (a list pivoted at its top sits at the top). The viewport
// clips the content (it carries a RectMask).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Rect.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class ScrollView final : public Component, public DragHandler {
  public:
    bool horizontal = false;
    bool vertical = true;

    void SetContent(GameObject* obj);
    void SetViewport(GameObject* obj);  // default: this object
    GameObject* content() const { return content_.Get(); }
    GameObject* viewport() const;

    // 1 at the top of the content, 0 at its bottom (when it is taller than the viewport).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    // Brings the content back inside its limits.
    void Clamp();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;

  private:
    // The content's bounds and the viewport's rectangle, both in the viewport's space.
    bool Measure(Rect& contentBounds, Rect& view) const;

    ObjRef content_, viewport_;
    Vector2 startContent_, startPointer_;
};

}  // namespace engine
