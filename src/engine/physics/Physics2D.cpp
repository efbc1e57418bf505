#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace engine {

Physics2D::Physics2D() { std::fill(std::begin(matrix_), std::end(matrix_), ~0u); }
Physics2D::~Physics2D() = default;

void Physics2D::Register(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void Physics2D::Forget(Component* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool Physics2D::LayersCollide(int a, int b) const { return (matrix_[a] >> b) & 1u; }

void Physics2D::Step() {}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2, float, unsigned) const { return {}; }

}  // namespace engine
