// Builds one frame's draw list from a scene: the screen cameras by rising depth, each with its
// background and sprites, then the canvases by rising sorting order on top.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class Camera;
class Canvas;
class Scene;

class FrameComposer final {
  public:
    // Rebuilds `out` for the platform's present screen size.
    void Compose(const Scene& scene, DrawList& out);

  private:
    WorldRenderer world_;
    std::vector<const Camera*> cameras_;
    std::vector<const Canvas*> canvases_;
};

}  // namespace engine
