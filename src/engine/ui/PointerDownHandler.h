// Implemented by components that react when a pointer goes down on their object.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

}  // namespace engine
