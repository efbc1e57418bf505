// The online services: sign-in and the kill-count leaderboard through a games service (the local
// one unless another is installed), and the version check against the published version in the
// realtime database, asked for over HTTPS on a worker thread. Answers wait in a queue until this
// manager's Update takes them, so the comparison and its pop-up run on the frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/BackgroundRequests.h"
#include "services/GamesServices.h"
#include "state/Manager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace starsail {

class GameGoogleManager final : public Manager<GameGoogleManager> {
  public:
    // The leaderboard panel shows this many of the best results.
    static constexpr int kLeaderboardRows = 10;
    // Limits of a version request; tests shorten the time-outs.
    static inline long VersionConnectTimeoutMs = 3000;
    static inline long VersionTotalTimeoutMs = 5000;
    static constexpr size_t kVersionMaxBytes = 4096;

    std::string FireBasePath;  // the database endpoint (configuration "database_url")
    std::string Appurl;        // the store page (configuration "store_url")
    std::string android_banner_id, ios_banner_id, IOSurl, Winurl;
    std::string AppVersion_;
    bool GAuthented = false;

    // Filled by the scene builder.
    engine::GameObject* PanLeaderboard = nullptr;
    engine::Text* TxtLeaderboardList = nullptr;

    void Awake() override;
    void Update() override;

    void VersionCheck();
    void VersionStart();
    // `value` is the published version as text.
    void VersionCheckRecv(const std::string& value);
    void RunAppUpGrade();
    void SignIn();
    void SignOut();
    // The name the player goes by on the leaderboard.
    std::string PlayerName() const;
    // The settings' name field: keeps a new name (cleaned and cut as the system user's is), or
    // keeps the old one when nothing is left of it; either way one trace line.
    void SetPlayerName(const std::string& name);
    void ReportScoreEndlessScore();
    void LoadScoreEndlessScore();
    void ShowLeaderboardUI();
    void CloseLeaderboardUI();
    void PlayVersionCheck() {}

    // The games service in use; a test or another platform may install its own.
    services::GamesServices& games() { return *games_; }
    void SetGamesServices(std::unique_ptr<services::GamesServices> games) {
        games_ = std::move(games);
    }
    // Version requests still on their way.
    size_t versionRequestsPending() const { return versions_.pending(); }

    static constexpr const char* kKillCountBoard = "killcount";

  private:
    void TakeVersionAnswers();
    void FillLeaderboard(const std::vector<services::GamesServices::Score>& scores);

    std::unique_ptr<services::GamesServices> games_;
    services::BackgroundRequests versions_;
    std::string leaderboardId_;
    std::string caFile_;
};

}  // namespace starsail
