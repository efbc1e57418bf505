/*
 * Connects the game to a games service for names and scores, and to a database file holding the
 * published version. Awake reads the configuration, creates the local service if none was
 * installed and starts the version request; Update later collects the answers and turns a newer
 * version into a pop-up. GAuthented and ClsData::G_UserID mirror the sign-in state for the rest of
 * the game, while ClsData::G_LB_KillCount holds the best result known to be on the board and
 * decides whether a new one is sent.
 */
#include "ui/GameGoogleManager.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "services/LocalGamesServices.h"
#include "services/VersionRule.h"
#include "state/ClsData.h"
#include "state/Config.h"
#include "state/LocalText.h"
#include "state/LogMgr.h"

#ifndef STARSAIL_VERSION
// Used when the build passes no version of its own. VersionCheck copies it into AppVersion_, the
// left side of the comparison.
#define STARSAIL_VERSION "0.0.0"
#endif

namespace starsail {

namespace {
constexpr const char* kNotUserID = "Not UserID";
}

// A service installed through SetGamesServices before this runs is kept. If reading the
// configuration throws, the error is logged and no version request is started.
void GameGoogleManager::Awake() {
    if (!RegisterInstance()) return;
    try {
        const Config& config = Config::Get();
        FireBasePath = config.Value("database_url");
        Appurl = config.Value("store_url");
        android_banner_id = config.Value("android_banner_id");
        ios_banner_id = config.Value("ios_banner_id");
        IOSurl = config.Value("ios_url");
        Winurl = config.Value("win_url");
        caFile_ = config.Value("database_ca_file");
        leaderboardId_ = config.NonEmpty("leaderboard_id", kKillCountBoard);
        if (!games_)
            games_ = std::make_unique<services::LocalGamesServices>(
                engine::Platform::Get().persistentDataPath() + "/Data");
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("GameGoogleManager::Start Error =") + e.what(), true, 1);
        return;
    }
    VersionCheck();
}

void GameGoogleManager::Update() {
    TakeVersionAnswers();
}

void GameGoogleManager::VersionCheck() {
    try {
        // Set before the endpoint is looked at, so AppVersion_ is filled even when the check is
        // off.
        AppVersion_ = STARSAIL_VERSION;
        // No database configured: the check is off.
        LogMgr::ShowLog(FireBasePath.empty() ? "GameGoogleManager::VersionCheck off"
                                             : "GameGoogleManager::VersionCheck",
                        false, 3);
        if (FireBasePath.empty()) return;
        // Trailing slashes are cut so that the path is joined with exactly one, whether the
        // configured endpoint ends in none or in several.
        std::string url = FireBasePath;
        while (!url.empty() && url.back() == '/') url.pop_back();
        services::HttpsRequest request;
        request.url = url + "/PVersion.json";
        request.caFile = caFile_;
        request.connectTimeoutMs = VersionConnectTimeoutMs;
        request.totalTimeoutMs = VersionTotalTimeoutMs;
        request.maxBodyBytes = kVersionMaxBytes;
        // The request is handed to the background queue and this call returns; the answer is seen
        // in TakeVersionAnswers on a later frame.
        versions_.Start(std::move(request));
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("GameGoogleManager::VersionCheck  Error=") + e.what(), true, 1);
    }
}

// One client serves both; the database has no other instance to point.
void GameGoogleManager::VersionStart() {
    VersionCheck();
}

// Each answer is handled on its own: a failed request or an unreadable body is logged and skipped
// with continue, so the answers behind it in the same batch still get their turn.
void GameGoogleManager::TakeVersionAnswers() {
    std::vector<services::HttpsAnswer> answers;
    if (!versions_.Take(answers)) return;
    for (const auto& answer : answers) {
        if (!answer.ok) {
            // Offline, refused, too slow, untrusted: no pop-up, play goes on.
            LogMgr::ShowLog("GameGoogleManager::VersionCheckRecv Error=" + answer.error, true, 1);
            continue;
        }
        std::string value;
        try {
            value = services::PublishedVersionText(answer.body);
        } catch (const std::exception& e) {
            LogMgr::ShowLog(std::string("GameGoogleManager::VersionCheckRecv Error=") + e.what(),
                            true, 1);
            continue;
        }
        VersionCheckRecv(value);
    }
}

// Compares with AppVersion_, so VersionCheck must have run first. A major step opens the first
// version pop-up and a minor step the second; without an ObjectMgr there is no pop-up to open and
// the offer is dropped.
void GameGoogleManager::VersionCheckRecv(const std::string& value) {
    auto* om = ObjectMgr::Get();
    switch (services::CompareVersions(AppVersion_, value)) {
        case services::VersionOffer::Same:
            LogMgr::ShowLog("VersionCheckRecv No New Version", false, 3);
            break;
        case services::VersionOffer::Major:
            if (om) om->GoToVersionUP1();
            break;
        case services::VersionOffer::Minor:
            if (om) om->GoToVersionUP2();
            break;
        case services::VersionOffer::None:
            break;
    }
}

// The store page is opened before the quit is asked for. With no page configured this only quits.
void GameGoogleManager::RunAppUpGrade() {
    if (!Appurl.empty()) engine::Platform::Get().OpenURL(Appurl);
    // The quit goes through the frame loop's end, which saves everything first.
    engine::Platform::Get().Quit();
}

// Does nothing once signed in. A refusal leaves GAuthented false, so a later call tries again; an
// exception is logged and leaves the user name as it was.
void GameGoogleManager::SignIn() {
    if (GAuthented) return;
    try {
        std::string error;
        if (games_->Authenticate(error)) {
            ClsData::G_UserID = games_->localUserName();
            GAuthented = true;
        } else {
            ClsData::G_UserID = std::string(kNotUserID);
            GAuthented = false;
            LogMgr::ShowLog("GameGoogleManager::SignIn Error =" + error, true, 1);
        }
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("GameGoogleManager::SignIn Error =") + e.what(), true, 1);
    }
}

// Without a service the name is empty rather than an error, since the name field may ask before
// Awake has created one.
std::string GameGoogleManager::PlayerName() const {
    return games_ ? games_->localUserName() : std::string();
}

void GameGoogleManager::SetPlayerName(const std::string& name) {
    if (!games_) return;
    std::string error;
    if (!games_->SetUserName(name, error)) {
        LogMgr::ShowLog("GameGoogleManager::SetPlayerName kept the name: " + error, false, 3);
        return;
    }
    // G_UserID follows the new name only while signed in; otherwise it keeps the text that marks a
    // player without a sign-in. The name is read back from the service because it may differ from
    // what was typed.
    if (GAuthented) ClsData::G_UserID = games_->localUserName();
    LogMgr::ShowLog("GameGoogleManager::SetPlayerName=" + games_->localUserName(), false, 3);
}

void GameGoogleManager::SignOut() {
    games_->SignOut();
    ClsData::G_UserID = std::string(kNotUserID);
    GAuthented = false;
}

void GameGoogleManager::ReportScoreEndlessScore() {
    const double kills = ClsData::PlayerInfo.KillCount;
    // Sends only a result above the best one known: with 120 on the board, 120 kills are not sent
    // and 121 are. Written as a negated "less than", the test also turns away a NaN, which could
    // not be rounded below.
    if (!(ClsData::G_LB_KillCount < kills) || !games_->authenticated()) return;
    std::string error;
    // The known best is raised only after the service accepted the score, so a failed report is
    // tried again on the next call.
    if (games_->ReportScore(leaderboardId_, static_cast<int64_t>(std::llround(kills)), error))
        ClsData::G_LB_KillCount = kills;
    else
        LogMgr::ShowLog("GameGoogleManager::ReportScoreEndlessScore Error=" + error, true, 1);
}

void GameGoogleManager::LoadScoreEndlessScore() {
    std::vector<services::GamesServices::Score> scores;
    std::string error;
    if (!games_->LoadScores(leaderboardId_, scores, error)) {
        // No answer: what is known stays.
        LogMgr::ShowLog("GameGoogleManager::LoadScoreEndlessScore Error=" + error, true, 1);
        return;
    }
    // The first entry with the player's own id gives the best. It stays 0 when the player has no
    // entry or no id, so the next result above 0 is reported.
    double best = 0;
    const std::string me = games_->localUserId();
    for (const auto& s : scores) {
        if (!me.empty() && s.userId == me) {
            best = std::stod(s.formattedValue());
            break;
        }
    }
    ClsData::G_LB_KillCount = best;
}

void GameGoogleManager::ShowLeaderboardUI() {
    std::string error;
    // When the service refuses, SignIn makes one more attempt and sets the user name and flag to
    // match its outcome; the panel stays closed for this click.
    if (!games_->authenticated() && !games_->Authenticate(error)) {
        SignIn();
        return;
    }
    // The service can be signed in without SignIn having run, so the game's own flag and name are
    // brought in line here.
    if (!GAuthented) {
        ClsData::G_UserID = games_->localUserName();
        GAuthented = true;
    }
    std::vector<services::GamesServices::Score> scores;
    // The first load shows that the board can be read before a score is written to it. The second
    // fetches the list again so that a result just reported appears in it.
    if (games_->LoadScores(leaderboardId_, scores, error)) {
        ReportScoreEndlessScore();
        games_->LoadScores(leaderboardId_, scores, error);
        FillLeaderboard(scores);
    } else {
        // Said once; the file stays as it is for the player to look at.
        LogMgr::ShowLog("GameGoogleManager::ShowLeaderboardUI Error=" + error, true, 1);
        LocalText::Set(TxtLeaderboardList, "The leaderboard cannot be read.");
    }
    if (PanLeaderboard) PanLeaderboard->SetActive(true);
}

void GameGoogleManager::CloseLeaderboardUI() {
    if (PanLeaderboard) PanLeaderboard->SetActive(false);
}

void GameGoogleManager::FillLeaderboard(const std::vector<services::GamesServices::Score>& scores) {
    if (!TxtLeaderboardList) return;
    if (scores.empty()) {
        LocalText::Set(TxtLeaderboardList, "No results yet.");
        return;
    }
    std::string text;
    // Rows keep the order the service gave and are numbered from 1: of 25 scores, the first ten
    // are shown as 1 to 10.
    for (size_t i = 0; i < scores.size() && i < static_cast<size_t>(kLeaderboardRows); ++i) {
        const auto& s = scores[i];
        text += std::to_string(i + 1) + ".  " + s.formattedValue() + "   " + s.date + "   " +
                s.userName + "\n";
    }
    LocalText::Set(TxtLeaderboardList, text);
}

}  // namespace starsail
