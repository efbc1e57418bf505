// The advertising service that ships: a full-screen card of our own (the game's art and a line of
// text) in place of a video. The card holds every touch and the game clock while it is up; its
// close button comes after kSkipAfter seconds, and a card left up for kLength seconds is watched
// to the end. A run without a player (headless, or flown by the pilot) closes the card itself at
// the end. The outcome is told from the frame loop, never from inside show().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/AdService.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class HouseAdCard final : public engine::Component, public AdService {
  public:
    // Real seconds, whatever the game speed.
    static constexpr float kSkipAfter = 3;
    static constexpr float kLength = 6;

    // Scene content, set by the builder.
    engine::GameObject* card = nullptr;         // the full-screen card, hidden between showings
    engine::GameObject* closeButton = nullptr;  // shown once the card may be skipped
    engine::Text* message = nullptr;
    engine::Text* countdown = nullptr;
    // The placements this provider answers for (the configured identifiers).
    std::vector<std::string> placements;
    // Texts by placement kind, in English (the keys of our localised texts): the interstitial
    // one, then the rewarded one.
    std::string lineVideo, lineRewarded;
    bool closesItself = false;

    bool supported() const override { return card != nullptr; }
    void initialise(const std::string& gameId, bool testMode) override;
    bool ready(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(AdResult)> onResult) override;

    // The close button: skipped before kLength, finished after.
    void Close();
    bool showing() const { return showing_; }

    void Update() override;

  private:
    void End(AdResult result);

    bool initialised_ = false;
    bool testMode_ = false;
    bool showing_ = false;
    float elapsed_ = 0;
    float heldScale_ = 1;  // the time scale to give back when the card goes
    std::function<void(AdResult)> onResult_;
    // A result waiting for the next frame (a placement that could not be shown).
    std::function<void()> pending_;
};

}  // namespace starsail
