// One road of the star map: a straight line from the road's first star to its second, drawn as a
// thin picture rotated about its left end.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace starsail {

class ClsMapLine final : public engine::Component {
  public:
    engine::RectTransform* rect = nullptr;  // the line picture's rectangle (on this object)
    float lineWidth = 5;
    engine::Vector3 pointA, pointB;

    // Draws road `idx` of the road table and shows the line.
    void SetLine(int32_t idx);
    void SetLineActive(bool Flag);
};

}  // namespace starsail
