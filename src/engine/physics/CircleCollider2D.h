// A trigger circle.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    explicit CircleCollider2D(float r) : Collider2D(Shape::Circle), radius(r) {}

    float radius = 0.5f;  // scaled by the larger of the object's world scales
};

}  // namespace engine
