// Texts for the SDL backend: the interface font (a Hangul-capable sans serif found through
// fontconfig), a font per pixel size, and rendered texts kept as white bitmaps keyed by
// (text, size, wrap width, alignment, weight, outline), so a steady frame renders no text and
// colour comes from tinting. Both the window's renderer and the offscreen rasterizer draw them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/backends/SoftRasterizer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlText final {
  public:
    SdlText();
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The font files in use; empty when none was found (texts are then not drawn).
    const std::string& fontPath() const { return regularPath_; }
    const std::string& boldFontPath() const { return boldPath_; }

    // The bitmaps that draw `t` (shadow, outline, text, in order) and where; returns how many.
    int Quads(const TextDraw& t, int64_t frame, TextQuad (&out)[3]);
    // Frees texts not drawn for a while.
    void Evict(int64_t frame);
    size_t cachedTexts() const { return cache_.size(); }

    // The font file for the interface: STARSAIL_FONT when set, else fontconfig's best sans serif
    // for Korean that really holds Hangul, else any sans serif; empty when there is none.
    static std::string FindFontFile(bool bold);

  private:
    struct Entry {
        std::shared_ptr<Sprite> bitmap;  // null when the text could not be rendered
        int64_t lastUsed = 0;
    };

    TTF_Font* Font(int pixels, bool bold, int outline);
    const Sprite* Rendered(const TextDraw& t, int pixels, int wrap, int outline, int64_t frame);

    std::string regularPath_, boldPath_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;  // reused to build cache keys
};

}  // namespace engine
