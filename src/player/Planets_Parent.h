// A group of backdrop pieces drifting along its heading; it goes once all of them have gone.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class Planets_Parent final : public engine::Component {
  public:
    float speed = 0;

    void Update() override;
};

}  // namespace starsail
