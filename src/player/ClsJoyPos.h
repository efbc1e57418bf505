// The joystick-side switches of the settings panel.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class ClsJoyPos final : public engine::Component {
  public:
    void JoyPosRight(bool Flag);
    void JoyPosLeft(bool Flag);
};

}  // namespace starsail
