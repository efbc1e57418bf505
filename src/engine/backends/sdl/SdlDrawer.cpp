/*
 * Replays a DrawList's commands in order through SDL's 2D renderer. Draw stores the frame number,
 * keeps the renderer's clip rectangle in step with each command, and sends either tinted bitmap
 * copies for a text or one indexed batch of triangles. Both take their textures from TextureFor,
 * which uploads a sprite's pixels when its version differs from the cached one and stamps the
 * entry with the frame. Evict reads those stamps, so old textures are freed only if the frame
 * number advances from call to call.
 */
#include "engine/backends/sdl/SdlDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backends/sdl/SdlText.h"
#include "engine/render/Sprite.h"

namespace engine {

// DrawVertex is handed to the renderer as it is.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
// Equal size would not catch reordered members; the cast in Draw relies on these offsets too.
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// A bitmap not drawn for three seconds gives up its texture (changing texts make new bitmaps).
constexpr int64_t kKeepFrames = 180;
// With consecutive frames, a texture last used at frame 1 is 179 frames old at the scan of frame
// 180 and stays; the scan at 240 frees it.
constexpr int64_t kEvictEvery = 60;

// Clamps first, since converting an out-of-range float to uint8_t is undefined. Adding 0.5 rounds
// to the nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SdlText& text) : renderer_(renderer), text_(text) {}

// SDL frees a renderer's textures together with the renderer, so the drawer has to be destroyed
// first.
SdlDrawer::~SdlDrawer() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlDrawer::TextureFor(const Sprite& s) {
    Entry& e = textures_[s.id()];
    e.lastUsed = frame_;
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      s.width(), s.height());
        // The entry stays with a null texture, so the next draw of this sprite tries again.
        if (!e.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.version = 0;
    }
    if (e.version != s.version()) {
        SDL_UpdateTexture(e.texture, nullptr, s.pixels(), s.width() * 4);
        e.version = s.version();
    }
    return e.texture;
}

void SdlDrawer::Draw(const DrawList& list, int64_t frame) {
    frame_ = frame;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    bool clipOn = false;
    SDL_Rect current{};
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.clipped) {
            // Rounds outward so that partly covered edge pixels stay visible: a clip from x 10.4
            // to 20.2 becomes x 10, width 21 - 10 = 11.
            SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)),
                       static_cast<int>(std::floor(cmd.clip.y)),
                       static_cast<int>(std::ceil(cmd.clip.xMax()) - std::floor(cmd.clip.x)),
                       static_cast<int>(std::ceil(cmd.clip.yMax()) - std::floor(cmd.clip.y))};
            if (r.w <= 0 || r.h <= 0) continue;
            if (!clipOn || r.x != current.x || r.y != current.y || r.w != current.w ||
                r.h != current.h) {
                SDL_RenderSetClipRect(renderer_, &r);
                current = r;
                clipOn = true;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipOn = false;
        }
        if (cmd.kind == DrawCommand::Kind::Text) {
            TextQuad quads[3];
            int n = text_.Quads(list.texts()[cmd.text], frame_, quads);
            for (int i = 0; i < n; ++i) {
                SDL_Texture* tex = TextureFor(*quads[i].sprite);
                if (!tex) continue;
                const Color& c = quads[i].color;
                // A shadow and its text share one texture under different tints, so both mods are
                // set before each copy.
                SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(tex, Byte(c.a));
                SDL_FRect dst{quads[i].dst.x, quads[i].dst.y, quads[i].dst.width,
                              quads[i].dst.height};
                SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            }
            continue;
        }
        SDL_Texture* tex = cmd.texture ? TextureFor(*cmd.texture) : nullptr;
        // Without this, a null texture would draw the sprite's triangles in plain vertex colours.
        if (cmd.texture && !tex) continue;
        // The vertex pointer starts at the command's own first vertex, so its indices count from
        // there and not from the start of the list.
        SDL_RenderGeometry(renderer_, tex,
                           reinterpret_cast<const SDL_Vertex*>(&verts[cmd.firstVertex]),
                           static_cast<int>(cmd.vertexCount), &idx[cmd.firstIndex],
                           static_cast<int>(cmd.indexCount));
    }
    // The clip stays set in the renderer, and the next Draw starts out assuming there is none.
    if (clipOn) SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kEvictEvery == 0) Evict();
}

void SdlDrawer::Evict() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
