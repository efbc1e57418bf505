// Fades a whole interface subtree, or lets presses pass through it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
  public:
    float alpha = 1;             // multiplies the opacity of every graphic below
    bool blocksRaycasts = true;  // false: graphics below never catch a press
};

}  // namespace engine
