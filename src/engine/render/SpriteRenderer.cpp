#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/SceneList.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
}

SpriteRenderer::SpriteRenderer() : serial_(g_nextSerial++) {}

bool SpriteRenderer::WorldCorners(Vector2 (&out)[4]) const {
    if (!sprite) return false;
    const Transform& t = transform();
    float sine, cosine;
    t.WorldSinCos(sine, cosine);
    Affine2 m = Affine2::TRS(t.position(), sine, cosine, t.lossyScale());
    Vector2 size = sprite->size();
    float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    out[0] = m.Apply({x0, y0});
    out[1] = m.Apply({x1, y0});
    out[2] = m.Apply({x1, y1});
    out[3] = m.Apply({x0, y1});
    return true;
}

// Constant time both ways: a pooled shot switches on and off many times a second, and the
// world renderer sorts what it draws, so the list's order means nothing.
void SpriteRenderer::OnEnable() {
    SceneList<SpriteRenderer>::Join(scene(), this, listPlace_);
}
void SpriteRenderer::OnDisable() {
    SceneList<SpriteRenderer>::Leave(scene(), this, listPlace_,
                                     [](SpriteRenderer& r) -> size_t& { return r.listPlace_; });
}

}  // namespace engine
