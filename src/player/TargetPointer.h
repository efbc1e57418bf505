// An arrow just outside the ship, pointing at the road's target star whenever the star is off
// the screen: a ship that drifted off the route always shows the way back.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class TargetPointer final : public engine::Component {
  public:
    float radius = 1.7f;      // world units from the ship's centre
    float showBeyond = 5.5f;  // the star is this far or farther: about the edge of the view

    void LateUpdate() override;

  private:
    bool shown_ = true;
};

}  // namespace starsail
