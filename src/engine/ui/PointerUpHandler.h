// Implemented by components that react when a pointer that went down on their object comes up,
// wherever it is by then.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

}  // namespace engine
