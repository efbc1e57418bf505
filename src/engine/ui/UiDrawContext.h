// What an interface graphic draws with: the frame's draw list, the world renderer for camera
// pictures, and the opacity inherited from canvas groups above it.
#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Scene;
class WorldRenderer;

struct UiDrawContext {
    DrawList& out;
    WorldRenderer& world;
    const Scene& scene;
    float alpha = 1;  // product of the canvas groups above
};

}  // namespace engine
