// What every painter of the game's pictures shares: value noise, hashing, colour mixing, and
// the frame of a painted sprite (a cleared canvas, a glow round the result).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"

namespace starsail::content {

class ArtKit final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using Draw = std::function<void(engine::SpritePainter&)>;

    // A cleared sprite of `width` x `height` pixels that `draw` paints.
    static SpritePtr Paint(int width, int height, float pixelsPerUnit, const Draw& draw);
    // A copy of `sprite` in a soft halo of its own colours (or of `tint`), painted when first
    // shown (engine::Sprite::PaintLater), since most glowing pictures wait for play: `sprite`
    // must not change after this.
    static SpritePtr Glow(const SpritePtr& sprite, float radius, float strength,
                          std::optional<engine::Color> tint = std::nullopt);
    // Paint, when first shown: for the large pictures that no early screen shows. `draw` keeps
    // copies of what it reads, and reads no random source that others go on drawing from.
    static SpritePtr PaintLater(int width, int height, float pixelsPerUnit, Draw draw);

    // A value in [0, 1) that looks random but is always the same for the same point.
    static float Hash(float x, float y);
    // Smooth value noise in [0, 1].
    static float Noise(float x, float y);
    // `a` moved towards `b` by `t` (clamped to 0..1), alpha included.
    static engine::Color Mix(engine::Color a, engine::Color b, float t);
    // The point at `angle` radians on the circle of `radius` round `centre`; `stretch` scales
    // the circle's axes into an ellipse.
    static engine::Vector2 OnCircle(engine::Vector2 centre, float radius, float angle,
                                    engine::Vector2 stretch = {1, 1});
};

}  // namespace starsail::content
