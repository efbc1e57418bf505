// Moves an object along a smooth curve through anchor points: a uniform Catmull-Rom spline whose
// end tangents come from mirroring the neighbouring anchor. Progress runs on past the last
// anchor along the last section's cubic; the object leaves only when play stops or its enemy
// goes.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace starsail {

class FollowThePath final : public engine::Component {
  public:
    std::vector<engine::GameObject*> path;  // anchors in travel order, read once by SetPath
    float speed = 10;                       // percent of the whole path per second
    bool rotationByPath = false;            // face along the curve each frame
    bool loop = false;                      // kept for the wave; nothing reads it
    float currentPathPercent = 0;           // 0 at the first anchor, 1 at the last, then beyond
    std::vector<engine::Vector3> pathPositions;
    bool movingIsActive = false;

    // Snapshots the anchors, places the object at the first one and starts moving.
    void SetPath();
    void Update() override;
    // Deactivates a pooled enemy, destroys anything else.
    void Destruction();

    // The control points of the spline through `path` (at least two anchors): the anchors with
    // a mirrored point added at each end, or the wrapped neighbours when the path is closed.
    static std::vector<engine::Vector3> CreatePoints(std::span<const engine::Vector3> path);
    static void CreatePoints(std::span<const engine::Vector3> path,
                             std::vector<engine::Vector3>& out);
    // The point at progress t on the spline through the control points (at least four).
    static engine::Vector3 Interpolate(std::span<const engine::Vector3> points, float t);

  private:
    void Place(float t);
    std::vector<engine::Vector3> points_;  // rebuilt each frame without allocating
};

}  // namespace starsail
