/*
 * Picks which of two placements to show and passes it to the advertising service, with identifiers
 * read from the configuration at each call. VideoADShow alternates between ShowVideodAd and
 * ShowRewardedAd, which ask for readiness, log the answer and only then call show. Exceptions from
 * starting the service or showing a video end here in a log line.
 */
#include "progress/ClsVideoAD.h"

#include <exception>

#include "state/Config.h"
#include "state/LogMgr.h"

namespace starsail {

namespace {
constexpr const char* kDefaultGameId = "starsail-house";
constexpr const char* kDefaultInterstitial = "video";
constexpr const char* kDefaultRewarded = "rewardedVideo";
}  // namespace

std::string ClsVideoAD::GameId() {
    // Set but empty in the configuration: the service stays off.
    return Config::Get().Value("ad_game_id", kDefaultGameId);
}
std::string ClsVideoAD::InterstitialPlacement() {
    return Config::Get().NonEmpty("ad_interstitial_placement", kDefaultInterstitial);
}
std::string ClsVideoAD::RewardedPlacement() {
    return Config::Get().NonEmpty("ad_rewarded_placement", kDefaultRewarded);
}

void ClsVideoAD::Awake() {
    // A component that fails to register leaves here, so it never initialises the service.
    if (!RegisterInstance()) return;
    try {
        if (service && service->supported()) service->initialise(GameId(), true);
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsVideoAD::Awake=") + e.what(), true, 1);
    }
}

void ClsVideoAD::ShowRewardedAd() {
    try {
        LogMgr::ShowLog("ClsVideoAD::ShowRewardedAd start", true, 3);
        const bool ready = service && service->ready(InterstitialPlacement());
        LogMgr::ShowLog(
            std::string("ClsVideoAD::ShowRewardedAd ready=") + (ready ? "true" : "false"), true, 3);
        if (ready)
            service->show(RewardedPlacement(), [](AdResult r) {
                // The callback captures nothing and looks instance up when the result arrives, so
                // it holds no pointer to a component that may be gone by then.
                if (instance) instance->HandleShowResult(r);
            });
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsVideoAD::ShowRewardedAd=") + e.what(), true, 1);
    }
}

void ClsVideoAD::ShowVideodAd() {
    try {
        LogMgr::ShowLog("ClsVideoAD::ShowVideodAd start", true, 3);
        const bool ready = service && service->ready(InterstitialPlacement());
        LogMgr::ShowLog(std::string("ClsVideoAD::ShowVideodAd ready=") + (ready ? "true" : "false"),
                        true, 3);
        if (ready)
            service->show(InterstitialPlacement(), [](AdResult r) {
                if (instance) instance->HandleShowResult(r);
            });
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsVideoAD::ShowVideodAd=") + e.what(), true, 1);
    }
}

void ClsVideoAD::HandleShowResult(AdResult) {}

void ClsVideoAD::VideoADShow() {
    // The test uses the count before the increment: it begins at 1, so the first call goes to the
    // interstitial and the second, at 2, to the rewarded video.
    const int32_t before = VideoADcount++;
    if (before % 2 != 0)
        ShowVideodAd();
    else
        ShowRewardedAd();
}

}  // namespace starsail
