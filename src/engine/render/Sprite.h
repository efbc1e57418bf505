// A picture drawn by code: an RGBA pixel buffer with its size in world units and its pivot.
//
// Pixels are 8-bit R, G, B, A in that byte order, straight (not premultiplied) alpha, rows from
// the top. A backend uploads a sprite once and again only after MarkChanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite final {
  public:
    // Insets in pixels that stay unscaled when the sprite is drawn sliced (nine-patch).
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    };

    Sprite(int width, int height, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> Create(int width, int height, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f});
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    std::string name;
    float pixelsPerUnit;
    Vector2 pivot;  // normalised, (0, 0) the bottom-left corner
    Border border;

    int width() const { return width_; }
    int height() const { return height_; }
    // Size in world units.
    Vector2 size() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }

    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // A process-unique id and a version that MarkChanged bumps; backends key textures on both.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t id_;
    uint32_t version_ = 1;
};

}  // namespace engine
