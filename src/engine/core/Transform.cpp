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

namespace {
// The chain from `t` up to its root, when it is no longer than `room`: the deep cases go root
// first, as the world values are defined.
constexpr int kChainRoom = 16;
int Chain(const Transform* t, const Transform* (&out)[kChainRoom]) {
    int n = 0;
    for (; t; t = t->parent()) {
        if (n == kChainRoom) return -1;
        out[n++] = t;
    }
    return n;
}
}  // namespace

Vector3 Transform::InverseDeep(Vector3 world) const {
    const Transform* chain[kChainRoom];
    int n = Chain(this, chain);
    if (n < 0) return FromParent(parent_->InverseTransformPoint(world));
    Vector3 v = world;
    while (n > 0) v = chain[--n]->FromParent(v);
    return v;
}

float Transform::EulerDeep() const {
    const Transform* chain[kChainRoom];
    int n = Chain(this, chain);
    if (n < 0) return parent_->eulerZ() + localEulerZ;
    float z = chain[--n]->localEulerZ;
    while (n > 0) z = z + chain[--n]->localEulerZ;
    return z;
}

Vector2 Transform::ScaleDeep() const {
    const Transform* chain[kChainRoom];
    int n = Chain(this, chain);
    if (n < 0) {
        const Vector2 ps = parent_->lossyScale();
        return {ps.x * localScale.x, ps.y * localScale.y};
    }
    Vector2 s{1, 1};
    while (n > 0) {
        const Vector3& own = chain[--n]->localScale;
        s = {s.x * own.x, s.y * own.y};
    }
    return s;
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
