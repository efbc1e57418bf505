// A marker drawn by the minimap alone (a route star, an enemy) that keeps its size on the
// minimap at every zoom step: world units grow with the minimap camera's size.
#pragma once

#include "engine/core/Component.h"

namespace starsail {

class MiniMapDot final : public engine::Component {
  public:
    // The share of the minimap's half-height the dot spans, and the dot picture's own size in
    // world units at scale 1.
    float share = 0.06f;
    float pictureUnits = 1;

    void LateUpdate() override;
};

}  // namespace starsail
