// Meteors: lumpy rocks, a polygon with a jagged outline, a rim of light and a few pits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace starsail::content {

class MeteorPainter final {
  public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The four rocks that the director sends across the route, grey to brown, with a glow.
    static std::vector<SpritePtr> RouteRocks();
    // A rock of the backdrop, lit from the upper left; `variant` adds corners, `rng` shapes it.
    static SpritePtr Backdrop(engine::Random& rng, int variant);

  private:
    struct Look {
        std::string name{};
        int size = 0;  // pixels across
        float pixelsPerUnit = 100;
        int corners = 0;
        bool fractionFirst = false;  // how a corner's angle is rounded (see Paint)
        float reachScale = 1, reachMin = 0, reachMax = 0;  // corners lie scale * (min..max) out
        engine::Color stone{};
        std::optional<engine::Color> stoneTo{};  // a stone mixed at random from `stone` to this
        bool lit = false;                        // a highlight on the upper left
        int pits = 0;
        float pitSpread = 0, pitMin = 0, pitMax = 0;  // pits within +-spread, radii min..max
        engine::Color pit{}, edge{};
        bool edgeOverPits = false;  // the rim of light is drawn last, over the pits
        float glow = 0;             // 0: none
    };

    static SpritePtr Paint(const Look& look, engine::Random& rng);
};

}  // namespace starsail::content
