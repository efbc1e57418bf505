// One tile of the exchange panel: a tap selects its exchange.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace starsail {

class ClsExch final : public engine::Component {
  public:
    int32_t Kind = 0;                // the exchange kind it selects, set in the scene
    engine::Image* frame = nullptr;  // lit while its exchange is the one selected

    void OnClick();
};

}  // namespace starsail
