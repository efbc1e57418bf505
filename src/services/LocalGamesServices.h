// The games service on this computer: the player is a name kept in the preferences (the system
// user's name until one is chosen), and each leaderboard is a file in the save folder holding the
// results reported to it, written durably like the other saves (on the writer's thread in play, so
// the provider answers from what it last read or wrote). A file that cannot be read is left as it
// is: nothing is reported over it and loading it fails with the reason.
#pragma once

#include <map>

#include "services/GamesServices.h"

namespace starsail::services {

class LocalGamesServices final : public GamesServices {
  public:
    static constexpr const char* kPlayerNameKey = "PlayerName";
    // The results a board keeps; the lowest go first when there are more.
    static constexpr size_t kMaxScores = 100;
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxNameBytes = 32;

    // `folder` holds the board files (the save folder).
    explicit LocalGamesServices(std::string folder) : folder_(std::move(folder)) {}

    bool Authenticate(std::string& error) override;
    bool authenticated() const override { return authenticated_; }
    std::string localUserId() const override { return authenticated_ ? name_ : std::string(); }
    // Before sign-in, the name that signing in would choose.
    std::string localUserName() const override;
    void SignOut() override;
    // Cleaned as at sign-in and kept in the preferences; a name with nothing left is refused.
    bool SetUserName(std::string_view name, std::string& error) override;
    bool ReportScore(std::string_view board, int64_t value, std::string& error) override;
    bool LoadScores(std::string_view board, std::vector<Score>& out, std::string& error) override;

    // The file of a board, for the tests and the error lines.
    std::string BoardPath(std::string_view board) const;
    // A name as kept: control characters become blanks, trimmed, at most kMaxNameBytes bytes
    // (never cutting a UTF-8 sequence); empty when nothing is left.
    static std::string CleanName(std::string_view name);

  private:
    // The kept name, else the system user's, cleaned.
    static std::string ChosenName();
    bool Read(std::string_view board, std::vector<Score>& out, std::string& error) const;

    std::string folder_;
    std::string name_;
    bool authenticated_ = false;
    // Boards as last read or written, by file.
    mutable std::map<std::string, std::vector<Score>, std::less<>> boards_;
};

}  // namespace starsail::services
