// The only caller of the advertising service: it starts the service at creation and shows its
// two placements, an interstitial video and a rewarded one, when the service has them ready.
// Nothing waits for a video's outcome: the rewards are paid by their tiles at once.
#pragma once

#include <cstdint>
#include <string>

#include "services/AdService.h"
#include "state/Manager.h"

namespace starsail {

class ClsVideoAD final : public Manager<ClsVideoAD> {
  public:
    // The service of this platform, set by the scene builder; none means no video ever.
    AdService* service = nullptr;
    int32_t VideoADcount = 1;

    // Registers, then starts the service (test mode on) with the configured game identifier.
    void Awake() override;

    // The rewarded placement, when the service has the interstitial one ready.
    void ShowRewardedAd();
    // The interstitial placement, when it is ready.
    void ShowVideodAd();
    // The outcome of a video: nothing depends on it.
    void HandleShowResult(AdResult result);
    // Interstitial on an odd count, rewarded on an even one; the count grows first.
    void VideoADShow();

    // The configured identifiers.
    static std::string GameId();
    static std::string InterstitialPlacement();
    static std::string RewardedPlacement();
};

}  // namespace starsail
