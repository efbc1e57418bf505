// Whether the leaderboard is enabled, kept in the preferences.
#pragma once

#include <cstdint>

#include "state/Manager.h"

namespace starsail {

class Services final : public Manager<Services> {
  public:
    static constexpr const char* kKey = "LeaderboardIsEnable";

    void Awake() override { RegisterInstance(); }

    bool ServicesAreEnable() const;
    void SetServicesAreEnable(bool on);
    void ReportToLeaderboard(double) {}
    void ShowLeaderboard();
};

}  // namespace starsail
