/*
 * Draws an interface tree and converts between canvas units and window pixels. Draw starts
 * DrawNode at the canvas object, which recurses through the children, placing each in its parent's
 * rectangle. The opacity and the clip travel down in the shared UiDrawContext, so each node
 * restores what it changed before its next sibling is drawn. An enabled canvas is listed in its
 * scene's SceneList.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// Draws one object and its subtree: its graphics, then its children in order.
void DrawNode(const GameObject& obj, const Affine2& toScreen, const Rect& rect,
              UiDrawContext& ctx) {
    float alpha = ctx.alpha;
    bool masks = false;
    // Groups are gathered before anything is drawn, so a CanvasGroup fades its own object's
    // graphics wherever it stands among the components. Nested groups multiply: 0.5 inside 0.5
    // gives 0.25.
    for (auto& c : obj.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) ctx.alpha *= g->alpha;
        if (dynamic_cast<const RectMask*>(c.get())) masks = true;
    }
    if (ctx.alpha > 0) {
        for (auto& c : obj.components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled())
                g->Draw(ctx, toScreen, rect);
    }
    // The clip is set only after the object's own graphics are drawn, so a mask cuts its children
    // but not itself. Inside another mask the two areas intersect, so a child can't widen the
    // clip.
    bool wasClipped = ctx.out.clipped();
    Rect oldClip = ctx.out.clip();
    if (masks) {
        Rect area = toScreen.Bounds(rect);
        ctx.out.SetClip(wasClipped ? Rect::Intersect(oldClip, area) : area);
    }
    if (ctx.alpha > 0 && !(masks && ctx.out.clip().empty())) {
        for (const GameObject* child : obj.children()) {
            if (!child->activeInHierarchy()) continue;
            RectTransform::Placement p = RectTransform::Place(*child, rect);
            DrawNode(*child, toScreen * p.toParent, p.rect, ctx);
        }
    }
    if (masks) {
        if (wasClipped)
            ctx.out.SetClip(oldClip);
        else
            ctx.out.Unclip();
    }
    ctx.alpha = alpha;
}

}  // namespace

float Canvas::ScaleFactor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio makes the whole reference fit: 1440 × 2560 in a 1080 × 1920 window gives
    // 0.75, in 1920 × 1080 about 0.42.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

float Canvas::scaleFactor() const {
    return ScaleFactor(Platform::Get().screenSize());
}

Affine2 Canvas::CanvasToScreen(Vector2 screen) const {
    float s = ScaleFactor(screen);
    // The negative scale turns y up into y down. At 1080 × 1920 the canvas point (0, 1280) lands
    // on y = 960 - 0.75 * 1280 = 0, the top edge.
    return {s, 0, 0, -s, screen.x * 0.5f, screen.y * 0.5f};
}

Affine2 Canvas::canvasToScreen() const {
    return CanvasToScreen(Platform::Get().screenSize());
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    Vector2 screen = Platform::Get().screenSize();
    float s = ScaleFactor(screen);
    // A window without width or height gives a scale of 0, which can't be divided by.
    if (s <= 0) return {};
    return {(p.x - screen.x * 0.5f) / s, (screen.y * 0.5f - p.y) / s};
}

Rect Canvas::rootRect() const {
    return {-referenceResolution.x * 0.5f, -referenceResolution.y * 0.5f, referenceResolution.x,
            referenceResolution.y};
}

Rect Canvas::screenRect() const {
    return canvasToScreen().Bounds(rootRect());
}

void Canvas::Draw(UiDrawContext& ctx) const {
    if (!isActiveAndEnabled()) return;
    DrawNode(gameObject(), canvasToScreen(), rootRect(), ctx);
}

void Canvas::OnEnable() {
    SceneList<Canvas>::Add(scene(), this);
}
void Canvas::OnDisable() {
    SceneList<Canvas>::Remove(scene(), this);
}

}  // namespace engine
