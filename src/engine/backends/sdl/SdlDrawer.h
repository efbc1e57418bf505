// Draws a DrawList with an SDL renderer: sprites uploaded once as textures (again after they
// change), triangles through the renderer's geometry call, texts through SdlText.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/backends/sdl/SdlText.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

class SdlDrawer final {
public:
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Draw(const DrawList& list);
    SdlText& text() { return text_; }
    size_t cachedTextures() const { return textures_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const Sprite& s);
    void Evict();

    SDL_Renderer* renderer_;
    SdlText text_;
    std::unordered_map<uint64_t, Entry> textures_;  // by sprite id
    int64_t frame_ = 0;
};

}  // namespace engine
