// A picture drawn by code: an RGBA pixel buffer with its size in world units and its pivot.
//
// Pixels are 8-bit R, G, B, A in that byte order, straight (not premultiplied) alpha, rows from
// the top. A backend uploads a sprite once and again only after MarkChanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LargeBuffers.h"

namespace engine {

class Sprite final {
  public:
    // Insets in pixels that stay unscaled when the sprite is drawn sliced (nine-patch).
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    };

    Sprite(int width, int height, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // A sprite painted later (PaintLater) from the start: its pixels are not even made until
    // then.
    Sprite(int width, int height, float pixelsPerUnit, Vector2 pivot,
           std::function<void(Sprite&)> paintLater);
    static std::shared_ptr<Sprite> Create(int width, int height, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> CreateLater(int width, int height, float pixelsPerUnit,
                                               Vector2 pivot, std::function<void(Sprite&)> paint);
    ~Sprite();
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

    // Handing out writable pixels drops the cached row runs: they are made again on next use.
    uint8_t* pixels() {
        if (pending_) [[unlikely]]
            Develop();
        runsFresh_ = false;
        return pixels_.data();
    }
    const uint8_t* pixels() const {
        if (pending_) [[unlikely]]
            Develop();
        return pixels_.data();
    }

    // Paints the sprite when its pixels are first read instead of now, so that a picture the
    // first frames never show costs nothing at start-up. `paint` gets this sprite, cleared, and
    // must read only what it holds itself: it runs whenever the pixels are first wanted.
    void PaintLater(std::function<void(Sprite&)> paint);
    bool painted() const { return !pending_; }
    // Paints pictures still held back, the oldest first, until `budgetMs` has passed (at least
    // one, when any waits), with their row runs: a frame with time to spare calls it so that a
    // picture is ready before the frame that first shows it. Returns how many still wait. The
    // bytes are the same whenever a picture is painted.
    static size_t DevelopWaiting(double budgetMs);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // A process-unique id and a version that MarkChanged bumps; backends key textures on both.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // The stretches of a pixel row whose alpha is above 0, left to right, each from column
    // `first` to `last`; gaps of a few transparent pixels are kept inside a stretch. A drawer
    // skips the rest: a glow's empty surroundings, the dark between a star layer's stars. Worked
    // out on first use and kept until the pixels change.
    struct Run {
        int first, last;
        bool opaque;  // every pixel of the run has alpha 255
    };
    std::span<const Run> RowRuns(int y) const;
    // The convex hull of every visible pixel, each taken one pixel wider on all sides, in pixel
    // units (x right, y down from the top-left corner), counter-clockwise in those axes; empty
    // when no pixel shows. A drawer of a turned sprite passes over what lies outside it. Made
    // with the row runs.
    std::span<const Vector2> VisibleHull() const;

  private:
    void Develop() const;  // runs the painting PaintLater holds back
    int width_, height_;
    mutable std::vector<uint8_t, LargeAllocator<uint8_t>> pixels_;
    mutable std::function<void(Sprite&)> pending_;
    uint64_t id_;
    uint32_t version_ = 1;
    bool waiting_ = false;  // in the list DevelopWaiting works through
    void Wait();
    void MakeRuns() const;
    mutable std::vector<Run> runs_;
    mutable std::vector<uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
    mutable std::vector<Vector2> hull_;
    mutable uint32_t runsVersion_ = 0;  // the version runs_ was made for
    mutable bool runsFresh_ = false;
};

}  // namespace engine
