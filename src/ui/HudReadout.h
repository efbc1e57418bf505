// The numbers a player reads beside the hull and shield bars ("HULL 80/100"), and a word where
// the ship has no shield yet. Texts are
// written only when their value changes, into the texts' own buffers, so a warm frame allocates
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace starsail {

class HudReadout final : public engine::Component {
  public:
    engine::Text* hullText = nullptr;
    engine::Text* shieldText = nullptr;

    void LateUpdate() override;

    // "80/100" with thousands grouped, written into out without growing it past its buffer.
    static void FormatPair(double got, double of, std::string& out);
    // "1,234": a whole number, grouped, the same way.
    static void FormatWhole(double v, std::string& out);

  private:
    std::string scratch_;
    int64_t hull_ = -1, hullMax_ = -1, shield_ = -1, shieldMax_ = -1;
    int32_t lang_ = -1;
};

}  // namespace starsail
