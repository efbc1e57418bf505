/*
 * Answers where interface objects are on screen and what text they show, and sends clicks to them.
 * Positions are resolved through the object's canvas into window pixels, the same space in which
 * presses reach the event system. Click joins the two: it finds the object's centre, then sends a
 * press and a release there.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

bool ScreenRect(const GameObject& obj, Rect& out) {
    RectTransform::Resolved r = RectTransform::Resolve(obj);
    if (!r.canvas) return false;
    // The product applies toCanvas first, then the canvas's own mapping; Bounds gives an upright
    // box around the result.
    out = (r.canvas->canvasToScreen() * r.toCanvas).Bounds(r.rect);
    return true;
}

bool ScreenCentre(const GameObject& obj, Vector2& out) {
    Rect r;
    if (!ScreenRect(obj, r)) return false;
    out = r.center();
    return true;
}

float PixelsPerCanvasUnit(const Scene& scene) {
    const auto& canvases = SceneList<Canvas>::Of(scene);
    if (!canvases.empty()) return canvases.front()->scaleFactor();
    // Without a canvas, the scale is worked out from a default Canvas's reference size, taking the
    // tighter axis: a 500 by 1500 window against a 1000 by 2000 reference gives 0.5, not 0.75.
    Vector2 screen = Platform::Get().screenSize();
    Vector2 ref = Canvas{}.referenceResolution;
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

GameObject* Raycast(const Scene& scene, Vector2 screen) {
    EventSystem* es = EventSystem::Of(scene);
    return es ? es->Raycast(screen) : nullptr;
}

GameObject* Click(GameObject& obj) {
    EventSystem* es = EventSystem::Of(obj.scene());
    Vector2 at;
    if (!es || !obj.activeInHierarchy() || !ScreenCentre(obj, at)) return nullptr;
    es->Process(PointerEvent{PointerEvent::Kind::Down, kClickPointerId, at});
    // Read between press and release, so that nothing the release sets off can alter the answer.
    GameObject* took = es->lastPressTarget();
    es->Process(PointerEvent{PointerEvent::Kind::Up, kClickPointerId, at});
    return took;
}

}  // namespace engine::ui

namespace engine::ui {

namespace {

// Parents come before their children. An inactive object ends the walk for its whole subtree,
// while a disabled or empty Text drops only itself.
void CollectShown(const GameObject& obj, std::vector<ShownText>& out) {
    if (!obj.activeInHierarchy()) return;
    if (auto* t = obj.GetComponent<Text>())
        if (t->enabled() && !t->text.empty() && t->color.a > 0) out.push_back({obj.name, t->text});
    for (const GameObject* child : obj.children()) CollectShown(*child, out);
}

}  // namespace

std::vector<ShownText> ShownTexts(const Scene& scene) {
    std::vector<ShownText> out;
    for (const Canvas* canvas : SceneList<Canvas>::Of(scene))
        CollectShown(canvas->gameObject(), out);
    return out;
}

}  // namespace engine::ui
