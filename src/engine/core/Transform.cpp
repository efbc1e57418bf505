#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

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
    const Transform* p = parent();
    if (!p) return LocalSinCos(sine, cosine);
    const float above = p->eulerZ(), world = above + localEulerZ;
    if (std::bit_cast<uint32_t>(world) == std::bit_cast<uint32_t>(above))
        return p->WorldSinCos(sine, cosine);
    sine = std::sin(world * kDeg2Rad);
    cosine = std::cos(world * kDeg2Rad);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    float s, c;
    LocalSinCos(s, c);
    float x = local.x * localScale.x, y = local.y * localScale.y;
    Vector3 inParent{localPosition.x + x * c - y * s, localPosition.y + x * s + y * c,
                     localPosition.z + local.z * localScale.z};
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    // The turn back: sin and cos are odd and even exactly (in glibc's single precision too),
    // so these are the values of the negated angle.
    float s, c;
    LocalSinCos(s, c);
    s = -s;
    float dx = inParent.x - localPosition.x, dy = inParent.y - localPosition.y;
    float sx = localScale.x != 0 ? localScale.x : 1, sy = localScale.y != 0 ? localScale.y : 1;
    float sz = localScale.z != 0 ? localScale.z : 1;
    return {(dx * c - dy * s) / sx, (dx * s + dy * c) / sy, (inParent.z - localPosition.z) / sz};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::eulerZ() const {
    Transform* p = parent();
    return p ? p->eulerZ() + localEulerZ : localEulerZ;
}

void Transform::SetEulerZ(float worldDegrees) {
    Transform* p = parent();
    localEulerZ = p ? worldDegrees - p->eulerZ() : worldDegrees;
}

Vector2 Transform::lossyScale() const {
    Transform* p = parent();
    Vector2 ps = p ? p->lossyScale() : Vector2{1, 1};
    return {ps.x * localScale.x, ps.y * localScale.y};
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
