// Position, rotation about z and scale of a GameObject, local to its parent.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform final {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vector3 localPosition;
    float localEulerZ = 0;  // degrees, counter-clockwise
    Vector3 localScale{1, 1, 1};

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
};

}  // namespace engine
