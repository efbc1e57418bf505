// Shows a camera's picture in a canvas rectangle (the minimap). The camera then draws only
// here, clipped to the rectangle (its bounding box when rotated), and its aspect follows it.
#pragma once

#include "engine/core/ObjRef.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

class CameraView final : public Graphic {
  public:
    // Shows `camera` here from now on; nullptr shows nothing.
    void SetCamera(Camera* camera);
    Camera* camera() const;

    void Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const override;

  private:
    ObjRef cameraObject_;
};

}  // namespace engine
