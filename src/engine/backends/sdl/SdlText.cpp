/*
 * Finds the font files, renders each text into a white bitmap and returns the quads that place it.
 * Quads turns a TextDraw into a whole pixel size and a zoom, asks Rendered for the bitmaps, and
 * lays them out with their tints. Rendered answers from cache_ or, on a miss, renders with a font
 * from Font, which has a cache of its own. Quads and Evict have to be given the same frame
 * counter, and a quad's sprite pointer is good only until its text is evicted.
 */
#include "engine/backends/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"

namespace engine {

namespace {

constexpr int kMaxPixels = 400;            // larger texts are drawn at this size and scaled
constexpr int64_t kKeepFrames = 180;       // a text not drawn for three seconds is freed
constexpr FcChar32 kHangulProbe = 0xAC00;  // the first Hangul syllable

// One syllable is the test for the whole script. The character set belongs to the pattern, so it
// is not freed here.
bool HasHangul(FcPattern* font) {
    FcCharSet* cs = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) == FcResultMatch &&
           FcCharSetHasChar(cs, kHangulProbe);
}

// Returns a copy, because the string belongs to the pattern and goes when the font set is
// destroyed.
std::string FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string SdlText::FindFontFile(bool bold) {
    // An explicit font serves both weights (bold is then synthetic).
    if (const char* env = std::getenv("STARSAIL_FONT"); env && *env) return env;
    if (!FcInit()) return {};
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ko"));
    // The weight has to be added before the substitutions, which would otherwise fill in a default
    // one.
    if (bold) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // The sorted list puts the best match first; take the first that really has Hangul.
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result)) {
        for (int i = 0; i < set->nfont && found.empty(); ++i)
            if (HasHangul(set->fonts[i])) found = FileOf(set->fonts[i]);
        // No font holds the probe, so the best match is used and other scripts can still be drawn.
        if (found.empty() && set->nfont > 0) found = FileOf(set->fonts[0]);
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    return found;
}

SdlText::SdlText() {
    // On failure both paths stay empty, which makes Quads return 0 for every text.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(std::string("SdlText: font library failed: ") + TTF_GetError());
        return;
    }
    regularPath_ = FindFontFile(false);
    boldPath_ = FindFontFile(true);
    if (regularPath_.empty())
        Debug::LogError("SdlText: no interface font found; texts are not drawn");
}

SdlText::~SdlText() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* SdlText::Font(int pixels, bool bold, int outline) {
    // Style and outline are settings of the font object itself, so each combination gets its own
    // font.
    auto key = std::make_tuple(pixels, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    if (f) {
        // A bold request served by the regular face gets a synthetic bold.
        if (bold && (boldPath_.empty() || boldPath_ == regularPath_))
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    } else if (!path.empty()) {
        Debug::LogError(std::string("SdlText: cannot open font ") + path + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so a bad file is tried and logged once per key and not
    // on every new text.
    fonts_[key] = f;
    return f;
}

const Sprite* SdlText::Rendered(const TextDraw& t, int pixels, int wrap, int outline,
                                int64_t frame) {
    int halign = static_cast<int>(t.align) % 3;
    key_.assign(t.text);
    // The separator keeps the text apart from the size: without it, "Lv 1" at 12 and "Lv 11" at 2
    // would both begin "Lv 112".
    key_ += '\x1f';
    key_ += std::to_string(pixels);
    key_ += ',';
    key_ += std::to_string(wrap);
    key_ += ',';
    key_ += std::to_string(halign);
    key_ += t.bold ? ",b," : ",r,";
    key_ += std::to_string(outline);
    if (auto it = cache_.find(key_); it != cache_.end()) {
        it->second.lastUsed = frame;
        return it->second.bitmap.get();
    }
    Entry e;
    e.lastUsed = frame;
    if (TTF_Font* font = Font(pixels, t.bold, outline)) {
        // One font serves texts of every alignment, so this is set again before each render.
        TTF_SetFontWrappedAlign(font, halign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : halign == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        std::string text(t.text);
        // White takes on a tint's colour unchanged when multiplied by it. A wrap width of 0 breaks
        // lines only at newlines.
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                           static_cast<Uint32>(std::max(wrap, 0)));
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            e.bitmap = Sprite::Create(rgba->w, rgba->h);
            e.bitmap->name = "text";
            SDL_LockSurface(rgba);
            // Copied row by row, because the surface's pitch may include padding while the
            // sprite's rows are packed at four bytes per pixel.
            for (int y = 0; y < rgba->h; ++y)
                std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                            size_t(rgba->w) * 4, e.bitmap->pixels() + size_t(y) * rgba->w * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        if (s) SDL_FreeSurface(s);
    }
    // Stored even without a bitmap, so a text that cannot be rendered is not tried again every
    // frame.
    auto [it, inserted] = cache_.emplace(key_, std::move(e));
    return it->second.bitmap.get();
}

int SdlText::Quads(const TextDraw& t, int64_t frame, TextQuad (&out)[3]) {
    if (regularPath_.empty()) return 0;
    float size = std::min(t.pixelSize, float(kMaxPixels));
    // A size of 600 gives 400 pixels and a zoom of 1.5; 20.4 gives 20 pixels and a zoom of 1.02.
    // The minimum of 1 also keeps the division below from dividing by zero.
    int pixels = std::max(1, static_cast<int>(std::lround(size)));
    // Past the largest font the bitmap is stretched to the asked size.
    float zoom = t.pixelSize / float(pixels);
    float sx = zoom * t.scaleX, sy = zoom;
    // A bitmap made at its final size is drawn texel for pixel and on whole pixels. A scale a
    // rounding error off 1 made the nearest-texel draw drop one column of the bitmap somewhere
    // along the line, and a one-pixel stroke there (the stem of a Hangul syllable) came out dim.
    const bool exact = std::abs(sx - 1) < 0.01f && std::abs(sy - 1) < 0.01f;
    if (exact) sx = sy = 1;
    // The wrap width is in bitmap pixels, before scaling: a box 300 wide at sx 1.5 wraps at 200.
    // It is at least 1, since 0 would turn wrapping off.
    int wrap = t.wrap && t.box.width > 0 ? std::max(1, static_cast<int>(t.box.width / sx)) : 0;
    // The zoom will thicken the outline, so it is divided out first: 3 pixels at zoom 1.5 are
    // rendered as 2.
    int outline =
        t.outlinePixels >= 0.5f ? static_cast<int>(std::lround(t.outlinePixels / zoom)) : 0;

    const Sprite* main = Rendered(t, pixels, wrap, 0, frame);
    if (!main) return 0;
    float w = main->width() * sx, h = main->height() * sy;
    // The alignment counts along rows of three: 5 gives column 2 (right) and row 1 (middle).
    int h3 = static_cast<int>(t.align) % 3, v3 = static_cast<int>(t.align) / 3;
    float x = h3 == 0 ? t.box.x : (h3 == 1 ? t.box.x + (t.box.width - w) * 0.5f : t.box.xMax() - w);
    float y =
        v3 == 0 ? t.box.y : (v3 == 1 ? t.box.y + (t.box.height - h) * 0.5f : t.box.yMax() - h);
    if (exact) {
        x = std::round(x);
        y = std::round(y);
    }

    int n = 0;
    // The shadow is the text's own bitmap under another tint, so it needs no render of its own.
    if ((t.shadowOffset.x != 0 || t.shadowOffset.y != 0) && t.shadowColor.a > 0)
        out[n++] = {main, {x + t.shadowOffset.x, y + t.shadowOffset.y, w, h}, t.shadowColor};
    // The outlined bitmap is larger by the outline on every side, so it starts that much further
    // left and up to line up with the text. If it cannot be made, the text is still drawn.
    if (outline > 0 && t.outlineColor.a > 0)
        if (const Sprite* o = Rendered(t, pixels, wrap, outline, frame))
            out[n++] = {o,
                        {x - outline * sx, y - outline * sy, o->width() * sx, o->height() * sy},
                        t.outlineColor};
    out[n++] = {main, {x, y, w, h}, t.color};
    return n;
}

// A text last used at frame 100 survives a call at 280 and goes at 281. Fonts are not freed here;
// they stay open until the destructor.
void SdlText::Evict(int64_t frame) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame - it->second.lastUsed > kKeepFrames)
            it = cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
