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
    Transform* parent() const;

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
    GameObject& owner_;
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

}  // namespace engine
