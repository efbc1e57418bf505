#include "engine/core/Transform.h"

namespace engine {

void Transform::SetLocalRadians(float radians) {
    localEulerZ = radians * kRad2Deg;
    rotationBits_ = std::bit_cast<uint32_t>(localEulerZ);
    sin_ = std::sin(radians);
    cos_ = std::cos(radians);
}

// The world rotation is the sum of the local ones in degrees. Where this object's own turn adds
// nothing to its parent's (the common child at 0), the parent's sine and cosine are the answer,
// kept or exact; otherwise those of the summed degrees.
void Transform::WorldSinCos(float& sine, float& cosine) const {
    const Transform* p = parent_;
    if (!p) return LocalSinCos(sine, cosine);
    const float above = p->eulerZ(), world = above + localEulerZ;
    if (std::bit_cast<uint32_t>(world) == std::bit_cast<uint32_t>(above))
        return p->WorldSinCos(sine, cosine);
    sine = std::sin(world * kDeg2Rad);
    cosine = std::cos(world * kDeg2Rad);
}

// Deeper chains: each through its parent's value, which takes the inline cases on the way up.
Vector3 Transform::InverseDeep(Vector3 world) const {
    return FromParent(parent_->InverseTransformPoint(world));
}

float Transform::EulerDeep() const {
    return parent_->eulerZ() + localEulerZ;
}

Vector2 Transform::ScaleDeep() const {
    const Vector2 ps = parent_->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y};
}

void Transform::SetEulerZ(float worldDegrees) {
    localEulerZ = parent_ ? worldDegrees - parent_->eulerZ() : worldDegrees;
}

Vector2 Transform::right() const {
    float s, c;
    WorldSinCos(s, c);
    return {c, s};
}

Vector2 Transform::up() const {
    float s, c;
    WorldSinCos(s, c);
    return {-s, c};
}

}  // namespace engine
