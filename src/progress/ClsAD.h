// One reward tile of the ad panel: the bundle its slot pays on the present road, the waiting
// time, and the time left, refreshed once a second while the tile is shown. A tap on a ready
// tile pays the bundle at once (slots 2 to 5 also show a video) and starts the slot's rest.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class ClsAD final : public engine::Component {
  public:
    static constexpr float kRefreshTime = 1;  // seconds of game time between refreshes

    // Scene content, set by the builder.
    int32_t Kind_ = 0;  // the slot shown
    engine::Text* txttimeStd_ = nullptr;
    engine::Text* txttimeRest_ = nullptr;
    engine::Text* txtMoney_ = nullptr;
    engine::Text* txtRes1_ = nullptr;
    engine::Text* txtDia_ = nullptr;
    engine::GameObject* readyMark = nullptr;  // shown while the slot can be collected

    double Money_ = 0, Res1_ = 0, Dia_ = 0;

    // Computes and shows the amounts, then restarts the refresh of the time left.
    void SetAD();
    // A tap: refused while the slot rests; otherwise the video (slots 2..5), the pay, the rest.
    void OnClick();

    // The amounts slot `kind` shows after `TIdx` roads with the present bonus results, in the
    // order Money, Titanium, Diamonds; false for a slot without a tile (amounts untouched).
    static bool Amounts(int32_t kind, int32_t TIdx, double& money, double& res1, double& dia);

  private:
    engine::Routine RestTimeShow();
    void ShowRestTime();
};

}  // namespace starsail
