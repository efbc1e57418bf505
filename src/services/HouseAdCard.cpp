/*
 * Stands in for a video advert with a card that stops the game clock and counts real seconds. A
 * showing starts in show(), is advanced by Update() and ends in End(), reached from Close() or
 * from Update() when the card closes itself. A refused showing leaves a failure in pending_, which
 * the next Update() delivers.
 */
#include "services/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "state/LocalText.h"

namespace starsail {

void HouseAdCard::initialise(const std::string& gameId, bool testMode) {
    initialised_ = !gameId.empty();
    testMode_ = testMode;
}

bool HouseAdCard::ready(const std::string& placement) const {
    if (!initialised_ || !card || showing_ || placement.empty()) return false;
    return std::find(placements.begin(), placements.end(), placement) != placements.end();
}

void HouseAdCard::show(const std::string& placement, std::function<void(AdResult)> onResult) {
    if (!ready(placement)) {
        // Told on the next frame, as a real service would.
        pending_ = [onResult] {
            if (onResult) onResult(AdResult::Failed);
        };
        return;
    }
    // The second entry of placements is the rewarded one; with a single entry the interstitial
    // line is used.
    const bool rewarded = placements.size() > 1 && placement == placements[1];
    LocalText::Set(message, rewarded ? lineRewarded : lineVideo);
    onResult_ = std::move(onResult);
    showing_ = true;
    elapsed_ = 0;
    heldScale_ = scene().time().timeScale;
    scene().time().timeScale = 0;
    if (closeButton) closeButton->SetActive(false);
    if (countdown) countdown->text = std::to_string(static_cast<int>(kLength));
    card->SetActive(true);
}

void HouseAdCard::Close() {
    // A press at 2 s does nothing, at 4 s it ends as Skipped, at 6 s or later as Finished.
    if (!showing_ || elapsed_ < kSkipAfter) return;
    End(elapsed_ >= kLength ? AdResult::Finished : AdResult::Skipped);
}

void HouseAdCard::End(AdResult result) {
    showing_ = false;
    if (card) card->SetActive(false);
    // The game gets its clock back, unless something stopped it on purpose meanwhile.
    if (scene().time().timeScale == 0) scene().time().timeScale = heldScale_;
    // The callback is moved out first, so it may call show() again without its new onResult_ being
    // wiped.
    auto done = std::move(onResult_);
    onResult_ = nullptr;
    if (done) done(result);
}

void HouseAdCard::Update() {
    if (pending_) {
        auto tell = std::move(pending_);
        pending_ = nullptr;
        tell();
    }
    if (!showing_) return;
    // What started under the card (a road, a menu) set its own clock: keep it for later.
    auto& clock = scene().time();
    if (clock.timeScale != 0) {
        heldScale_ = clock.timeScale;
        clock.timeScale = 0;
    }
    // Unscaled time is needed here: the clock stands at 0, so scaled time would never advance the
    // card.
    elapsed_ += clock.unscaledDeltaTime;
    // Rounded up: at 5.2 s the card still reads 1, and from 6 s the text is empty.
    const int left = std::max(0, static_cast<int>(std::ceil(kLength - elapsed_)));
    if (countdown) countdown->text = left > 0 ? std::to_string(left) : std::string();
    if (closeButton && elapsed_ >= kSkipAfter) closeButton->SetActive(true);
    if (closesItself && elapsed_ >= kLength) End(AdResult::Finished);
}

}  // namespace starsail
