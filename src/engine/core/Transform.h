// Position, rotation about z and scale of a GameObject, local to its parent.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform final {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition;
    float localEulerZ = 0;  // degrees, counter-clockwise: the authored value
    Vector3 localScale{1, 1, 1};

    // The local rotation given in radians: localEulerZ reads it in degrees, and the sine and
    // cosine every mapping uses are those of the radians themselves, which most angles in
    // degrees cannot give back exactly.
    void SetLocalRadians(float radians);
    // Sine and cosine of the local rotation, and of the world one. They are worked out once
    // per value of localEulerZ and kept, so the mappings below cost no trigonometry while an
    // object does not turn.
    void LocalSinCos(float& sine, float& cosine) const;
    void WorldSinCos(float& sine, float& cosine) const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    // World values, derived through the parent chain.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float eulerZ() const;
    void SetEulerZ(float worldDegrees);
    Vector2 lossyScale() const;

    // Maps a point between this transform's local space and the world.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Unit vectors of the local x and y axes in world space.
    Vector2 right() const;
    Vector2 up() const;

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  private:
    friend class GameObject;

    // One step of the chain: a point of this local space into the parent's, and back.
    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 inParent) const;
    // The chains deeper than the inline cases (a parent, and a grandparent at most).
    Vector3 InverseDeep(Vector3 world) const;
    float EulerDeep() const;
    Vector2 ScaleDeep() const;

    GameObject& owner_;
    // The parent's transform, kept by the GameObject with its own parent (the chain is walked
    // on every mapping, and this spares a step through each object).
    Transform* parent_ = nullptr;
    // sin and cos of the rotation whose localEulerZ has the bit pattern `rotationBits_`.
    mutable uint32_t rotationBits_ = 0;
    mutable float sin_ = 0, cos_ = 1;
};

inline void Transform::LocalSinCos(float& sine, float& cosine) const {
    if (std::bit_cast<uint32_t>(localEulerZ) != rotationBits_) [[unlikely]] {
        rotationBits_ = std::bit_cast<uint32_t>(localEulerZ);
        sin_ = std::sin(localEulerZ * kDeg2Rad);
        cos_ = std::cos(localEulerZ * kDeg2Rad);
    }
    sine = sin_;
    cosine = cos_;
}

inline Vector3 Transform::ToParent(Vector3 local) const {
    float s, c;
    LocalSinCos(s, c);
    const float x = local.x * localScale.x, y = local.y * localScale.y;
    return {localPosition.x + x * c - y * s, localPosition.y + x * s + y * c,
            localPosition.z + local.z * localScale.z};
}

inline Vector3 Transform::FromParent(Vector3 inParent) const {
    // The turn back: sin and cos are odd and even exactly (in glibc's single precision too),
    // so these are the values of the negated angle.
    float s, c;
    LocalSinCos(s, c);
    s = -s;
    const float dx = inParent.x - localPosition.x, dy = inParent.y - localPosition.y;
    Vector3 v{dx * c - dy * s, dx * s + dy * c, inParent.z - localPosition.z};
    // A zero scale is taken as 1; and a division by 1 changes nothing, so the common unscaled
    // step (the pool, the layers) skips its three divisions.
    if (localScale.x != 1 && localScale.x != 0) v.x /= localScale.x;
    if (localScale.y != 1 && localScale.y != 0) v.y /= localScale.y;
    if (localScale.z != 1 && localScale.z != 0) v.z /= localScale.z;
    return v;
}

// Each point goes up the chain one parent at a time, this object's own step first.
inline Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = ToParent(local);
    for (const Transform* p = parent_; p; p = p->parent_) v = p->ToParent(v);
    return v;
}

inline Vector3 Transform::position() const {
    Vector3 v = localPosition;
    for (const Transform* p = parent_; p; p = p->parent_) v = p->ToParent(v);
    return v;
}

inline Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    if (!parent_) return FromParent(world);
    if (!parent_->parent_) return FromParent(parent_->FromParent(world));
    return InverseDeep(world);
}

inline void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

inline float Transform::eulerZ() const {
    if (!parent_) return localEulerZ;
    if (!parent_->parent_) return parent_->localEulerZ + localEulerZ;
    return EulerDeep();
}

inline Vector2 Transform::lossyScale() const {
    if (!parent_) return {1 * localScale.x, 1 * localScale.y};
    if (!parent_->parent_) {
        const Vector3& ps = parent_->localScale;
        return {1 * ps.x * localScale.x, 1 * ps.y * localScale.y};
    }
    return ScaleDeep();
}

}  // namespace engine
