#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    float s = std::sin(localEulerZ * kDeg2Rad), c = std::cos(localEulerZ * kDeg2Rad);
    float x = local.x * localScale.x, y = local.y * localScale.y;
    Vector3 inParent{localPosition.x + x * c - y * s, localPosition.y + x * s + y * c,
                     localPosition.z + local.z * localScale.z};
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    float s = std::sin(-localEulerZ * kDeg2Rad), c = std::cos(-localEulerZ * kDeg2Rad);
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
    float a = eulerZ() * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

Vector2 Transform::up() const {
    float a = eulerZ() * kDeg2Rad;
    return {-std::sin(a), std::cos(a)};
}

}  // namespace engine
