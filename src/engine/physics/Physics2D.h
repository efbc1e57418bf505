// Trigger contacts between the colliders of one scene.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Component;

class Physics2D final {
public:
    static constexpr int kMaxLayers = 16;

    Physics2D();
    ~Physics2D();

    // Colliders join while enabled and active.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Forget(Component* c);

    // Whether colliders on layers a and b are ever tested (symmetric; all pairs by default).
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The contact phase: finds overlaps, sends OnTriggerEnter2D once per new overlap and
    // OnTriggerStay2D every frame to colliders that want it, in a deterministic order.
    void Step();

    // Every enabled collider overlapping the circle, optionally limited to a layer mask.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                              unsigned layerMask = ~0u) const;

private:
    std::vector<Collider2D*> colliders_;
    unsigned matrix_[kMaxLayers];
};

}  // namespace engine
