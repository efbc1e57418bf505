// Texts for the SDL backend: the interface font (a Hangul-capable sans serif found through
// fontconfig), a font per pixel size, and rendered texts kept as white textures keyed by
// (text, size, wrap width, alignment, weight, outline), so a steady frame renders no text and
// colour comes from tinting.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlText final {
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The font files in use; empty when none was found (texts are then not drawn).
    const std::string& fontPath() const { return regularPath_; }
    const std::string& boldFontPath() const { return boldPath_; }

    void Draw(const TextDraw& t, int64_t frame);
    // Frees texts not drawn for a while.
    void Evict(int64_t frame);
    size_t cachedTexts() const { return cache_.size(); }

    // The font file for the interface: STARSAIL_FONT when set, else fontconfig's best sans serif
    // for Korean that really holds Hangul, else any sans serif; empty when there is none.
    static std::string FindFontFile(bool bold);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixels, bool bold, int outline);
    const Entry* Rendered(const TextDraw& t, int pixels, int wrap, int outline, int64_t frame);

    SDL_Renderer* renderer_;
    std::string regularPath_, boldPath_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;  // reused to build cache keys
};

}  // namespace engine
