/*
 * Lends a camera to a canvas rectangle. SetCamera flips targetsScreen_ on the camera it lets go
 * and the one it takes, and keeps a reference to the camera's object; Draw looks the camera up
 * again each time and draws nothing when it is gone or disabled.
 */
#include "engine/ui/CameraView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void CameraView::SetCamera(Camera* cam) {
    // The old camera is released first, so setting the same camera again still ends with
    // targetsScreen_ false.
    if (Camera* old = camera()) old->targetsScreen_ = true;
    cameraObject_ = cam ? cam->gameObject().ref() : ObjRef{};
    if (cam) cam->targetsScreen_ = false;
}

Camera* CameraView::camera() const {
    GameObject* obj = cameraObject_.Get();
    return obj ? obj->GetComponent<Camera>() : nullptr;
}

void CameraView::Draw(UiDrawContext& ctx, const Affine2& toScreen, const Rect& rect) const {
    Camera* cam = camera();
    if (!cam || !cam->isActiveAndEnabled()) return;
    Rect target = toScreen.Bounds(rect);
    const Rect* clip = ctx.out.clipped() ? &ctx.out.clip() : nullptr;
    Rect clipCopy = clip ? *clip : Rect{};
    ctx.world.DrawCamera(ctx.scene, *cam, target, clip ? &clipCopy : nullptr, ctx.out);
}

}  // namespace engine
