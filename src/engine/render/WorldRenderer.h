// Draws what a camera sees: its background, then every enabled SpriteRenderer on a layer of its
// culling mask that meets the view, ordered by sorting order, then z (farther first), then
// creation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Scene;
class SpriteRenderer;

class WorldRenderer final {
  public:
    // Draws `camera`'s picture into `target` (window pixels), inside `clip` when given.
    void DrawCamera(const Scene& scene, const Camera& camera, const Rect& target, const Rect* clip,
                    DrawList& out);

  private:
    struct Item {
        int order;
        float z;
        uint64_t serial;
        const SpriteRenderer* renderer;
        Vector2 corners[4];  // world units
    };
    std::vector<Item> items_;  // kept between frames so that drawing does not allocate
};

}  // namespace engine
