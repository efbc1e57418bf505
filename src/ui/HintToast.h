// A short line of feedback near the bottom of the screen, over everything: what the back key just
// did (or that it does nothing here), what a control without a visible effect did. It also gives
// the back key its early ways out: the first-launch story is skipped, the pause pop-up resumes.
#pragma once

#include <cstdint>
#include <string>

#include "state/Manager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class HintToast final : public Manager<HintToast> {
  public:
    engine::GameObject* panel = nullptr;  // shown while a hint is up
    engine::Text* text = nullptr;
    engine::GameObject* introSkip = nullptr;
    engine::Text* failReason = nullptr;  // in the pause pop-up, shown when it says FAIL
    // The menu's SHIP button has no use in play, paused or failed: hidden while the pause
    // button or the pause pop-up is up.
    engine::GameObject* shipButton = nullptr;
    engine::GameObject* playMarker = nullptr;
    engine::GameObject* pausePopup = nullptr;  // shown
                                               // while the first-launch story scrolls

    static constexpr double kShowSeconds = 1.8;
    // How long after a press the screen code may take to answer (one 0.2 s step at the slowest
    // game speed, with room to spare) before the press counts as doing nothing.
    static constexpr double kAnswerSeconds = 0.6;

    void Awake() override;
    void LateUpdate() override;

    // Shows one of our own texts (by its English key) in the chosen language.
    static void Show(const std::string& english);
    const std::string& shown() const { return shownKey_; }

  private:
    void Put(const std::string& english);
    void OnBackPress();
    void ShowFailReason();
    void ShowShipButton();
    int shipButtonShown_ = -1;
    // The pop-ups shown when the hint came up: one opening or closing ends the hint, so it never
    // lies over a pop-up it does not belong to.
    int PopupsShown() const;
    int popupsAtShow_ = 0;
    bool failShown_ = false;

    bool pending_ = false;
    int32_t modeAtPress_ = 0, lastMode_ = 0;
    double pressedAt_ = 0, hideAt_ = 0;
    std::string shownKey_;
};

}  // namespace starsail
