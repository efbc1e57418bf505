// A control that calls its onClick listeners when clicked while interactable.
#pragma once

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
