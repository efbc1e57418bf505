// An orthographic camera. It looks at the world from its GameObject's position, so moving (or
// parenting) the object moves the view. Screen cameras draw into the window by rising depth;
// a camera shown by a CameraView draws only there (the minimap).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera final : public Component {
  public:
    enum class ClearFlags { SolidColor, Nothing };

    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor = Color::Hex(0x05081E);
    ClearFlags clearFlags = ClearFlags::SolidColor;
    unsigned cullingMask = ~0u;  // bit n set: objects on layer n are drawn
    float depth = 0;
    Rect viewport{0, 0, 1, 1};  // normalised, (0, 0) the window's bottom-left corner

    // Whether it draws into the window itself (false once a CameraView shows it).
    bool targetsScreen() const { return targetsScreen_; }

    // The window rectangle (pixels, y down) it draws into on a screen of that size.
    Rect PixelRect(Vector2 screenSize) const;
    // The part of the world it sees when drawing into a picture of that width / height.
    Rect WorldView(float aspect) const;
    // World point → pixels of a target rectangle, and back.
    Vector2 WorldToPixel(Vector2 world, const Rect& target) const;
    Vector2 PixelToWorld(Vector2 pixel, const Rect& target) const;
    // The same for its own window rectangle, with the screen size of the platform.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraView;
    bool targetsScreen_ = true;
};

}  // namespace engine
