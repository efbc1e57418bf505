// The games service the online manager talks to: sign-in, scores reported to a leaderboard and
// read back. The game ships a local provider (LocalGamesServices); another provider can sit
// behind the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace starsail::services {

class GamesServices {
  public:
    struct Score {
        std::string userId;
        std::string userName;
        int64_t value = 0;
        std::string date;  // when it was reported, "YYYY-MM-DD HH:MM"
        // The value as the service formats it (digits only).
        std::string formattedValue() const { return std::to_string(value); }
    };

    virtual ~GamesServices() = default;

    // Signs the local user in; false with the reason in `error`.
    virtual bool Authenticate(std::string& error) = 0;
    virtual bool authenticated() const = 0;
    virtual std::string localUserId() const = 0;
    virtual std::string localUserName() const = 0;
    virtual void SignOut() = 0;
    // Changes the name the player goes by (the next results go under it); false with the reason.
    virtual bool SetUserName(std::string_view name, std::string& error) = 0;
    virtual bool ReportScore(std::string_view board, int64_t value, std::string& error) = 0;
    // The board's scores, best first; false with the reason in `error`.
    virtual bool LoadScores(std::string_view board, std::vector<Score>& out,
                            std::string& error) = 0;
};

}  // namespace starsail::services
