// Planets: a sphere lit from the upper left, with bands or spots, an atmosphere and for some a
// ring. The route's stars are painted close up, pixel by pixel; the backdrop's far planets are
// painted as stacked discs, cheap and soft.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace starsail::content {

class PlanetPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The route's ten stars (ocean world, banded giant, cratered rock, ...), one picture each.
    static std::vector<SpritePtr> RouteWorlds();
    // A far planet of the backdrop; `variant` picks its colours, ring and band count, `rng`
    // places its bands.
    static SpritePtr Backdrop(engine::Random& rng, int variant);

  private:
    enum class Detail {
        Close,    // shaded pixel by pixel: noise, spots, a lit rim, a ring round the sphere
        Distant,  // stacked discs and band strokes under a thin ring, with a faint halo
    };
    struct Look {
        std::string name{};
        int size = 0;  // pixels across
        float pixelsPerUnit = 100;
        Detail detail = Detail::Close;
        float radius = 0;  // the sphere's, a share of the size: smaller when a ring must fit
        engine::Color base{}, second{}, rim{};  // body, its other colour, atmosphere and ring
        float bands = 0;                        // close: stripe frequency; distant: how many
        int spots = 0;                          // craters or storms (close)
        bool ring = false;
    };

    // Painted when first shown, from a random source of its own.
    static SpritePtr Paint(const Look& look, engine::Random rng);
    static void PaintClose(engine::Sprite& sprite, const Look& look, engine::Random& rng);
    static void PaintDistant(engine::Sprite& sprite, const Look& look, engine::Random& rng);
};

}  // namespace starsail::content
