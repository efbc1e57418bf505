// The arrow to the boss: while a boss fight runs and the boss is out of sight, an arrow at the
// ship's side points the way to it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace starsail {

class BossPointer final : public engine::Component {
  public:
    engine::GameObject* arrow = nullptr;  // its picture points along its local up
    float radius = 2.2f;                  // from the ship, world units
    float showBeyond = 5.5f;              // shown while the boss is farther than this

    void LateUpdate() override;
};

}  // namespace starsail
