// A small vector drawing kit that paints anti-aliased shapes into a Sprite's pixels.
//
// Coordinates are pixels with the origin at the top-left corner and y down, as the rows are
// stored; pixel (x, y) covers [x, x+1) × [y, y+1). Shapes are blended over what is there.
// Every shape is drawn from its signed distance, so edges get one pixel of smooth coverage.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpritePainter final {
  public:
    explicit SpritePainter(Sprite& target) : target_(target) {}
    // Marks the sprite changed, so that a backend uploads it again.
    ~SpritePainter() { target_.MarkChanged(); }
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

    // Sets every pixel to `c` (transparent by default), without blending.
    void Clear(Color c = {0, 0, 0, 0});

    void FillCircle(Vector2 centre, float radius, Color c);
    void StrokeCircle(Vector2 centre, float radius, float width, Color c);
    void FillEllipse(Vector2 centre, Vector2 radii, Color c);
    // A polygon of any shape (even-odd rule for self-crossings).
    void FillPolygon(std::span<const Vector2> points, Color c);
    void StrokePolygon(std::span<const Vector2> points, float width, Color c, bool closed = true);
    // A segment with round ends.
    void Line(Vector2 a, Vector2 b, float width, Color c);
    void FillRect(Rect r, Color c);
    void FillRoundedRect(Rect r, float radius, Color c);
    void StrokeRoundedRect(Rect r, float radius, float width, Color c);
    // A disc whose colour runs from `inner` at the centre to `outer` at the rim.
    void FillRadialGradient(Vector2 centre, float radius, Color inner, Color outer);

    // A soft blur of the sprite's own pixels (three box passes, close to a Gaussian).
    static void Blur(Sprite& sprite, float radius);
    // A new sprite, larger by the glow's reach on every side, holding a blurred translucent copy
    // of `src` (in `tint`, or in its own colours) under `src` itself. The pivot is moved so that
    // the shape stays where it was when drawn.
    static std::shared_ptr<Sprite> WithGlow(const Sprite& src, float radius, float strength,
                                            std::optional<Color> tint = std::nullopt);
    // The same, painted when its pixels are first read (Sprite::PaintLater); `src` must not
    // change until then.
    static std::shared_ptr<Sprite> WithGlowLater(std::shared_ptr<const Sprite> src, float radius,
                                                 float strength,
                                                 std::optional<Color> tint = std::nullopt);

  private:
    // The glow's pixels into `out`, a sprite of the size WithGlow gives.
    static void GlowInto(const Sprite& src, Sprite& out, float radius, float strength,
                         std::optional<Color> tint);
    template <class Sdf>
    void Cover(Rect bounds, Sdf sdf, Color c);
    void Blend(int x, int y, Color c, float coverage);

    Sprite& target_;
};

}  // namespace engine
