/*
 * Rebuilds a draw list in two passes over the scene, cameras that target the screen and then
 * canvases, each filtered to the active ones and sorted. Draw order is simply the order of the
 * calls, so the passes must not be swapped. The member vectors are scratch space, refilled on each
 * call.
 */
#include "engine/backends/FrameComposer.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// A stable sort of a few items without the buffer std::stable_sort takes.
template <class T, class Less>
void SortFew(std::vector<T>& v, Less less) {
    // Insertion sort: an item moves forward only while strictly less than its neighbour, so equal
    // ones keep their scene list order. The cost grows with the square of the count.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

void FrameComposer::Compose(const Scene& scene, DrawList& out) {
    out.Clear();
    Vector2 screen = Platform::Get().screenSize();

    // Clearing keeps the capacity, so later frames can refill the list without allocating.
    cameras_.clear();
    for (const Camera* c : SceneList<Camera>::Of(scene))
        if (c->isActiveAndEnabled() && c->targetsScreen()) cameras_.push_back(c);
    SortFew(cameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : cameras_)
        world_.DrawCamera(scene, *c, c->PixelRect(screen), nullptr, out);

    canvases_.clear();
    for (const Canvas* c : SceneList<Canvas>::Of(scene))
        if (c->isActiveAndEnabled()) canvases_.push_back(c);
    SortFew(canvases_,
            [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Canvases draw into the same list and share the world renderer the cameras used.
    UiDrawContext ctx{out, world_, scene};
    for (const Canvas* c : canvases_) c->Draw(ctx);
}

}  // namespace engine
