// A trigger rectangle, rotated with its object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    explicit BoxCollider2D(Vector2 s) : Collider2D(Shape::Box), size(s) {}

    Vector2 size{1, 1};    // full width and height in local units, scaled with the object
    float edgeRadius = 0;  // rounds the rectangle: everything within this distance counts
};

}  // namespace engine
