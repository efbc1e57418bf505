// Turns enemy deaths into drops and pickups into resources. A fixed cycle of five deaths decides
// which drop a death may leave (money, Titanium, Diamonds) and a chance roll whether it does;
// a pickup pays by the running mode and its difficulty.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "state/Manager.h"

namespace starsail {

class GameController final : public Manager<GameController> {
  public:
    // Scene settings.
    const engine::Template* coinTemplate = nullptr;  // kinds 1, 2, 3
    const engine::Template* Res1Template = nullptr;
    const engine::Template* DiaTemplate = nullptr;
    int32_t chanceForCoin = 40;  // percent
    int32_t chanceForRes1 = 20;
    int32_t chanceForDia = 5;
    const engine::Template* ShowTemplate = nullptr;  // the floating number
    engine::GameObject* ParentShow = nullptr;
    engine::GameObject* DropParent = nullptr;  // where drops are made (the world)
    int32_t BonusIdx = 0;                      // place in the cycle of five deaths

    // Draws the chance roll in [0, 1]; the game's random stream unless a test sets it.
    std::function<float()> roll;

    void Awake() override;
    void Start() override;

    // One enemy death at (x, y).
    void CreateBonus(float Vec2_x, float Vec2_y);
    // One pickup of kind 1 money, 2 Titanium, 3 Diamonds: paid into the wallet at once.
    void GetBonus(int32_t BKind);
    // A floating number over the interface.
    void CreateShow(double Getmoney);
    // After a short delay, the game-over screen.
    void GameOver();
    void OpenStartScreen();

    // The amount of a pickup in the running mode, added to the wallet; 0 when the mode or kind
    // pays nothing.
    static double PayBonus(int32_t BKind);
    // base x rate, rounded half to even, at least 1, added to the kind's resource.
    static double AddAmount(int32_t BKind, double base, double rate);
    // The sail's pickup rate by road index.
    static double SailRate(int32_t rIdx);

    static constexpr float kGameOverDelay = 0.5f;
    // Reward numbers made before play, for a burst of pickups within their three seconds.
    static constexpr int kShowsMadeAhead = 24;

  private:
    std::array<bool, 3> missingLogged_{};  // a kind's missing template, said once
};

}  // namespace starsail
