/*
 * Converts between world units, where y points up, and window pixels, where y points down. The two
 * screen-point methods take the platform's screen size, get the camera's window rectangle from
 * PixelRect and hand it to the pixel conversions, which rely on WorldView for the visible area.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneList.h"

namespace engine {

Rect Camera::PixelRect(Vector2 screen) const {
    // The viewport's y counts from the bottom, so the top edge is what remains above it: y 0.75
    // and height 0.25 give a pixel y of 0.
    return {viewport.x * screen.x, (1 - viewport.y - viewport.height) * screen.y,
            viewport.width * screen.x, viewport.height * screen.y};
}

Rect Camera::WorldView(float aspect) const {
    Vector2 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect;
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vector2 Camera::WorldToPixel(Vector2 world, const Rect& target) const {
    if (target.height <= 0 || orthographicSize <= 0) return {target.x, target.y};
    Rect view = WorldView(target.width / target.height);
    // One scale serves both axes because the view takes the target's aspect: size 5 on 600 pixels
    // gives 60 per unit.
    float k = target.height / view.height;
    return {target.x + (world.x - view.x) * k, target.y + (view.yMax() - world.y) * k};
}

Vector2 Camera::PixelToWorld(Vector2 pixel, const Rect& target) const {
    if (target.height <= 0 || orthographicSize <= 0) return {};
    Rect view = WorldView(target.width / target.height);
    float k = view.height / target.height;
    return {view.x + (pixel.x - target.x) * k, view.yMax() - (pixel.y - target.y) * k};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToPixel(world, PixelRect(Platform::Get().screenSize()));
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    return PixelToWorld(screen, PixelRect(Platform::Get().screenSize()));
}

void Camera::OnEnable() {
    SceneList<Camera>::Add(scene(), this);
}
void Camera::OnDisable() {
    SceneList<Camera>::Remove(scene(), this);
}

}  // namespace engine
