// The joystick-side switches of the settings panel.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace starsail {

class ClsJoyPos final : public engine::Component {
  public:
    // Re-places the joystick and minimap for the chosen side (the screen flow fills it).
    static inline std::function<void()> SetJoysticPosition;

    void JoyPosRight(bool Flag);
    void JoyPosLeft(bool Flag);
};

}  // namespace starsail
