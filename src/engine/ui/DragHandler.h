// Implemented by components that follow a pointer dragged from their object (or from a child
// that does not drag itself). A drag runs from OnBeginDrag through OnDrag steps to OnEndDrag.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
