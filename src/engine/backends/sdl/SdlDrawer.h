// Draws a DrawList with an SDL renderer (the window): sprites uploaded once as textures (again
// after they change), triangles through the renderer's geometry call, texts as tinted bitmaps.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlText;
class Sprite;

class SdlDrawer final {
  public:
    SdlDrawer(SDL_Renderer* renderer, SdlText& text);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void Draw(const DrawList& list, int64_t frame);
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
    SdlText& text_;
    std::unordered_map<uint64_t, Entry> textures_;  // by sprite id
    int64_t frame_ = 0;
};

}  // namespace engine
