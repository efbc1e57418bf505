/*
 * Turns a scene's sprite renderers into quads for one camera. DrawCamera narrows the draw list's
 * clip to the target, gathers the renderers that may be visible into items_, sorts them and emits
 * their quads in that order. It puts back the clip it found, so a camera can be drawn in the
 * middle of a clipped interface.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void WorldRenderer::DrawCamera(const Scene& scene, const Camera& camera, const Rect& target,
                               const Rect* clip, DrawList& out) {
    if (target.empty() || camera.orthographicSize <= 0) return;
    Rect area = clip ? Rect::Intersect(target, *clip) : target;
    if (area.empty()) return;

    bool wasClipped = out.clipped();
    Rect oldClip = out.clip();
    out.SetClip(area);
    if (camera.clearFlags == Camera::ClearFlags::SolidColor)
        out.AddRect(area, camera.backgroundColor);

    // The aspect comes from the whole target, not the clipped area: a target half hidden by a mask
    // shows half the picture, not a squeezed one.
    Rect view = camera.WorldView(target.width / target.height);
    items_.clear();
    for (const SpriteRenderer* r : SceneList<SpriteRenderer>::Of(scene)) {
        if (!r->sprite || !r->isActiveAndEnabled()) continue;
        int layer = r->gameObject().layer;
        // The range is tested before the shift, which is undefined for a negative count or one
        // above 31.
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        Vector2 c[4];
        r->WorldCorners(c);
        // Culling uses the upright box around the corners, so a rotated sprite may pass when only
        // its box meets the view.
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
              x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
              y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (x1 < view.x || x0 > view.xMax() || y1 < view.y || y0 > view.yMax()) continue;
        items_.push_back({r->sortingOrder,
                          r->transform().position().z,
                          r->serial(),
                          r,
                          {c[0], c[1], c[2], c[3]}});
    }
    // The serial settles ties: std::sort may reorder equal items, and overlapping sprites could
    // then swap places between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });

    for (const Item& item : items_) {
        const SpriteRenderer& r = *item.renderer;
        Vector2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = camera.WorldToPixel(item.corners[i], target);
        float u0 = r.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
        float vBottom = r.flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
        const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        out.AddQuad(r.sprite.get(), px, uv, r.color);
    }

    if (wasClipped)
        out.SetClip(oldClip);
    else
        out.Unclip();
}

}  // namespace engine
