/*
 * Turns pointer, keyboard and pad input into calls on interface components. Awake registers an
 * input handler with the scene; each frame it reaches Process, which passes pointer events to
 * Down, Move and Up and then handles navigation and submit. Down finds the target by Raycast and
 * fills a slot in pointers_, which the later events of that pointer look up by id. Focus presses
 * go through the same path under an id of their own. Targets are kept as ObjRef and resolved again
 * before each use, because handlers may switch objects off.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SceneList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// The topmost object under `p` (canvas units) in this subtree whose graphic catches presses.
GameObject* RaycastNode(GameObject& obj, const Affine2& toCanvas, const Rect& rect, Vector2 p,
                        bool blocks) {
    bool masks = false;
    for (auto& c : obj.components()) {
        if (!c->isActiveAndEnabled()) continue;
        // The flag is passed down by value, so once a group clears it the whole subtree lets
        // presses through, whatever groups lie deeper.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && !g->blocksRaycasts)
            blocks = false;
        if (dynamic_cast<const RectMask*>(c.get())) masks = true;
    }
    Affine2 inv;
    // A node squashed to zero size has no inverse, so no local point can be found: it can't be hit
    // itself, and if it masks, its children can't either.
    bool invertible = toCanvas.Invert(inv);
    Vector2 local = invertible ? inv.Apply(p) : Vector2{};
    if (masks && (!invertible || !rect.Contains(local))) return nullptr;
    const auto& kids = obj.children();
    // The reverse of the drawing order: the last child first, and the object's own graphics after
    // all its children, so the first hit is the one on top.
    for (size_t i = kids.size(); i-- > 0;) {
        GameObject& child = *kids[i];
        if (!child.activeInHierarchy()) continue;
        RectTransform::Placement pl = RectTransform::Place(child, rect);
        if (GameObject* hit = RaycastNode(child, toCanvas * pl.toParent, pl.rect, p, blocks))
            return hit;
    }
    if (!blocks || !invertible) return nullptr;
    for (auto& c : obj.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get());
            g && g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(local, rect))
            return &obj;
    return nullptr;
}

template <class Handler>
bool HasHandler(const GameObject& obj) {
    for (auto& c : obj.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from `obj` up to its canvas with an enabled handler of that kind.
template <class Handler>
GameObject* HandlerAbove(GameObject* obj) {
    for (; obj; obj = obj->parent()) {
        if (HasHandler<Handler>(*obj)) return obj;
        // Tested after the handler check, so the canvas object may handle events itself, but
        // nothing above it does.
        if (obj->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Calls fn on every enabled handler of that kind on a live, active object.
template <class Handler, class Fn>
void Send(const ObjRef& target, Fn fn) {
    GameObject* obj = target.GetActive();
    if (!obj) return;
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) {
            fn(*h);
            if (!target.GetActive()) return;  // the handler switched its object off
        }
    }
}

}  // namespace

EventSystem* EventSystem::Of(const Scene& scene) {
    const auto& all = SceneList<EventSystem>::Of(scene);
    return all.empty() ? nullptr : all.front();
}

// The handler given to the scene holds only a weak pointer. OnDestroy drops the shared one, after
// which the handler does nothing instead of calling into a destroyed component.
void EventSystem::Awake() {
    self_ = std::make_shared<EventSystem*>(this);
    std::weak_ptr<EventSystem*> weak = self_;
    scene().AddInputHandler([weak](const InputFrame& input) {
        if (auto self = weak.lock(); self && *self && (*self)->isActiveAndEnabled())
            (*self)->Process(input);
    });
}

void EventSystem::OnEnable() {
    SceneList<EventSystem>::Add(scene(), this);
}

void EventSystem::OnDisable() {
    SceneList<EventSystem>::Remove(scene(), this);
    // Pointers held at this moment are forgotten without a release, click or end of drag being
    // sent. Their later moves and releases find no slot and are ignored.
    for (auto& p : pointers_) p = PointerState{};
}

void EventSystem::OnDestroy() {
    self_.reset();
}

bool EventSystem::anyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const PointerState& p) { return p.id >= 0; });
}

GameObject* EventSystem::Raycast(Vector2 screen, const Canvas** hitCanvas) const {
    const Canvas* best[16];
    int n = 0;
    for (const Canvas* c : SceneList<Canvas>::Of(scene()))
        if (n < 16 && c->isActiveAndEnabled()) best[n++] = c;
    // By rising order; equal orders keep their enabling order, the later on top. (A handful of
    // canvases: an insertion sort, which needs no buffer.)
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && best[j]->sortingOrder < best[j - 1]->sortingOrder; --j)
            std::swap(best[j], best[j - 1]);
    // From the highest sortingOrder down, so a hit on an upper canvas hides the ones below.
    for (int i = n; i-- > 0;) {
        const Canvas* canvas = best[i];
        GameObject& root = canvas->gameObject();
        // The point is already converted to canvas units, so the walk starts from the identity and
        // not from the canvas-to-screen transform.
        if (GameObject* hit = RaycastNode(root, Affine2::Identity(), canvas->rootRect(),
                                          canvas->ScreenToCanvas(screen), true)) {
            if (hitCanvas) *hitCanvas = canvas;
            return hit;
        }
    }
    if (hitCanvas) *hitCanvas = nullptr;
    return nullptr;
}

// Navigation comes before submit, so a frame with both presses the newly focused control.
void EventSystem::Process(const InputFrame& input) {
    for (int i = 0; i < input.pointerCount; ++i) Process(input.pointer[i]);
    if (input.navigate != NavMove::None) Navigate(input.navigate);
    if (input.submit) Submit();
}

bool EventSystem::Reachable(GameObject& obj, Vector2& centre) const {
    if (!obj.activeInHierarchy()) return false;
    const auto placed = RectTransform::Resolve(obj);
    if (!placed.canvas) return false;
    centre = placed.canvas->canvasToScreen().Apply(placed.toCanvas.Apply(placed.rect.center()));
    // Walking up from the hit lets a label lying on a button count as the button, while a pop-up
    // over it ends the walk without a match.
    for (GameObject* hit = Raycast(centre); hit; hit = hit->parent())
        if (hit == &obj) return true;
    return false;
}

void EventSystem::SetFocus(GameObject* obj) {
    GameObject* old = focus_.Get();
    if (old == obj) return;
    // The old control is told before the new one, so two controls are not focused at once. A
    // focused object that is gone counts as null.
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->SetFocused(false);
    focus_ = obj ? obj->ref() : ObjRef{};
    if (obj)
        if (auto* s = obj->GetComponent<Selectable>()) s->SetFocused(true);
}

bool EventSystem::Navigate(NavMove move) {
    Vector2 from;
    GameObject* current = focus_.Get();
    const bool haveFocus = current && Reachable(*current, from);
    // Directions are in window pixels, where y grows downwards, so Up is negative.
    const Vector2 dir = move == NavMove::Up     ? Vector2{0, -1}
                        : move == NavMove::Down ? Vector2{0, 1}
                        : move == NavMove::Left ? Vector2{-1, 0}
                                                : Vector2{1, 0};
    GameObject* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : SceneList<Selectable>::Of(scene())) {
        GameObject& obj = s->gameObject();
        Vector2 at;
        // Only controls that a tap works (buttons, toggles): a press at a slider's centre
        // would set it to its middle.
        if (&obj == current || !s->IsInteractable() || !dynamic_cast<PointerClickHandler*>(s) ||
            !Reachable(obj, at))
            continue;
        float score;
        if (haveFocus) {
            // The offset is split into its part along the direction and its part across it. With
            // Right, a control 100 ahead and level scores 100; one 40 ahead and 50 aside scores 40
            // + 2 * 50 = 140 and loses. Controls behind, or no more than a pixel ahead, are left
            // out.
            const Vector2 d{at.x - from.x, at.y - from.y};
            const float along = d.x * dir.x + d.y * dir.y;
            if (along <= 1) continue;
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            // Straight ahead beats a nearer control far off to the side.
            score = along + 2 * across;
        } else {
            // Without a focus the row counts more than the column: a control at (400, 100) scores
            // 800 and beats one at (0, 300) with 1200.
            score = at.y * 4 + at.x;
        }
        if (!best || score < bestScore) best = &obj, bestScore = score;
    }
    // With nowhere to go the focus stays, and the result still tells that a control is on screen.
    if (!best) return haveFocus;
    SetFocus(best);
    return true;
}

bool EventSystem::Submit() {
    GameObject* obj = focus_.Get();
    Vector2 at;
    if (!obj || !Reachable(*obj, at)) return false;
    // Down and Up share one position, so the press can't turn into a drag.
    Process(PointerEvent{PointerEvent::Kind::Down, kFocusPointerId, at});
    Process(PointerEvent{PointerEvent::Kind::Up, kFocusPointerId, at});
    return true;
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(e);
            break;
        case PointerEvent::Kind::Move:
            if (PointerState* p = Find(e.id)) Move(*p, e.screen);
            break;
        case PointerEvent::Kind::Up:
            if (PointerState* p = Find(e.id)) {
                // The release may be at a new position, so it is handled as a move first. That can
                // still start a drag, which takes the click away from a pressed button inside a
                // list.
                Move(*p, e.screen);
                Up(*p, e.screen);
            }
            break;
    }
}

// Free slots carry the id -1, so Find(-1) returns an unused one, or null when all are taken.
EventSystem::PointerState* EventSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEventData EventSystem::Data(const PointerState& p, Vector2 at) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = at;
    // Measured from lastPosition, so the data must be built before that is updated.
    d.delta = at - p.lastPosition;
    d.pressPosition = p.pressPosition;
    d.canvas = p.canvas;
    return d;
}

void EventSystem::Down(const PointerEvent& e) {
    // Cleared on each press, so a press that lands on nothing leaves no target from the one
    // before.
    lastPress_.Reset();
    // A second press of a pointer that is still down (its release was lost) cancels the first.
    if (PointerState* old = Find(e.id)) Up(*old, old->lastPosition, true);
    PointerState* p = Find(-1);
    if (!p) return;  // more fingers than we follow

    const Canvas* canvas = nullptr;
    GameObject* hit = Raycast(e.screen, &canvas);
    if (!hit) return;
    GameObject* press = HandlerAbove<PointerDownHandler>(hit);
    // A click handler is looked for only when nothing from the hit up to the canvas takes presses.
    if (!press) press = HandlerAbove<PointerClickHandler>(hit);
    GameObject* drag = HandlerAbove<DragHandler>(hit);
    // No slot is taken here, so the pointer's moves and release are ignored until it is pressed
    // again.
    if (!press && !drag) return;

    *p = PointerState{};
    p->id = e.id;
    p->pressPosition = p->lastPosition = e.screen;
    p->canvas = canvas;
    p->press = press ? press->ref() : ObjRef{};
    p->drag = drag ? drag->ref() : ObjRef{};
    p->eligibleForClick = press != nullptr;
    lastPress_ = p->press;

    // The slot is filled before the handlers run, so anyPointerDown is already true for them.
    PointerEventData d = Data(*p, e.screen);
    Send<PointerDownHandler>(p->press, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
}

// Starts a drag when its condition is met, then sends the step. A press at x = 0 with a list
// behind it that moves to 6 and then 12 starts on the second move: OnBeginDrag gets a zero delta,
// OnDrag a delta of 6, and pressPosition stays 0.
void EventSystem::Move(PointerState& p, Vector2 at) {
    if (at == p.lastPosition && p.dragging) return;
    GameObject* drag = p.drag.GetActive();
    if (drag && !p.dragging && at != p.lastPosition) {
        bool same = p.press == p.drag;
        if (same || (at - p.pressPosition).magnitude() >= kDragThreshold) {
            p.dragging = true;
            PointerEventData d = Data(p, at);
            if (!same && p.press) {
                // The drag takes the pointer: the pressed control lets go without a click.
                Send<PointerUpHandler>(p.press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
                // Cleared once the release is sent, so Up doesn't send a second one.
                p.press.Reset();
                p.eligibleForClick = false;
            }
            d.delta = {};
            Send<DragHandler>(p.drag, [&](DragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    // The flag is read again because OnBeginDrag may have disabled this component, which clears
    // the slot.
    if (p.dragging && at != p.lastPosition) {
        PointerEventData d = Data(p, at);
        Send<DragHandler>(p.drag, [&](DragHandler& h) { h.OnDrag(d); });
    }
    p.lastPosition = at;
}

void EventSystem::Up(PointerState& p, Vector2 at, bool cancelled) {
    PointerEventData d = Data(p, at);
    ObjRef press = p.press, drag = p.drag;
    bool dragging = p.dragging, eligible = p.eligibleForClick && !cancelled;
    p = PointerState{};  // free the slot first: a handler may press again

    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    // OnPointerUp may have switched the object off, so it is resolved again. The click also needs
    // the topmost object at the release point to lead up to the same object: sliding off a button
    // and letting go does nothing.
    if (eligible && press.GetActive()) {
        GameObject* over = Raycast(at);
        if (over && HandlerAbove<PointerClickHandler>(over) == press.Get())
            Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // Sent last, after any click, and for a cancelled press too, so a drag that began gets its
    // end.
    if (dragging) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace engine
