// Implemented by components that react to a click: a press and a release on the same object
// without a drag taking over in between.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine
