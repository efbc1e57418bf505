// Trigger colliders: a circle or a box on a GameObject, tested against each other by Physics2D.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    enum class Shape { Circle, Box };

    Vector2 offset;            // in the object's local space
    bool wantsStay = false;    // also report OnTriggerStay2D every frame of an overlap

    Shape shape() const { return shape_; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider2D(Shape s) : shape_(s) {}

private:
    Shape shape_;
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    explicit CircleCollider2D(float r) : Collider2D(Shape::Circle), radius(r) {}
    float radius = 0.5f;  // scaled by the larger of the object's world scales
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    explicit BoxCollider2D(Vector2 s) : Collider2D(Shape::Box), size(s) {}
    Vector2 size{1, 1};  // full width and height, rotated with the object
};

}  // namespace engine
