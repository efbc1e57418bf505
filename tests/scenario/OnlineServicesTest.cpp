// The online services in the running game: the version check against a local HTTPS server
// (the right pop-up or none, never a stalled frame), the store page and quit of an accepted
// update, and the local leaderboard behind its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "services/LocalGamesServices.h"
#include "state/ClsData.h"
#include "state/Config.h"
#include "support/TlsTestServer.h"
#include "ui/GameGoogleManager.h"
#include "ui/Services.h"

namespace starsail {
namespace {

using testing::GameHarness;
using testing::TestCert;
using testing::TlsTestServer;

// Opens in binary mode so the bytes compare exactly with what a test wrote. A file that cannot be
// opened gives an empty string rather than an error, so a count over it is 0.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each search resumes one character after the last match, so overlapping matches count too: "aa"
// is found twice in "aaa".
int CountOf(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Fixture that points the game at a local HTTPS server. It shortens the version check's time
// limits and puts the shared settings back afterwards, because Config and the two limits are
// static and would otherwise carry over into the next test.
class OnlineServices : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's authority file.
        caFile_ = (std::filesystem::temp_directory_path() /
                   ("starsail-online-ca-" + std::to_string(::getpid()) + ".pem"))
                      .string();
        ca_.WritePem(caFile_);
        // Shorter than the 3000 and 5000 ms that TearDown puts back, so the cases that wait for a
        // timeout end after about 1.5 seconds each.
        GameGoogleManager::VersionConnectTimeoutMs = 1000;
        GameGoogleManager::VersionTotalTimeoutMs = 1500;
    }
    void TearDown() override {
        Config::Get().Reset();
        GameGoogleManager::VersionConnectTimeoutMs = 3000;
        GameGoogleManager::VersionTotalTimeoutMs = 5000;
        std::filesystem::remove(caFile_);
    }

    // Call this before building the GameHarness: the game asks for the version as soon as it is
    // created, so a later change would miss that first request. With trust false the test
    // authority's file is not named, and the server's certificate has nothing to vouch for it.
    void Configure(const std::string& url, bool trust = true) {
        Config::Get().Set("database_url", url);
        Config::Get().Set("database_ca_file", trust ? caFile_ : "");
        Config::Get().Set("store_url", "https://store.example/starsail");
    }

    // Steps frames until every version answer is in; the slowest frame's seconds.
    static double RunUntilAnswered(GameHarness& g) {
        // Only the Step call is timed, so the result is the longest single frame and not the whole
        // wait. The ten-second limit on the real clock ends the loop if an answer never arrives;
        // the callers' own checks then fail instead of the test hanging.
        double worst = 0;
        const auto start = std::chrono::steady_clock::now();
        while (GameGoogleManager::instance->versionRequestsPending() > 0 &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            const auto t0 = std::chrono::steady_clock::now();
            g.scene().Step(GameHarness::kStep, {});
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        // A few more frames after the last answer, so that its pop-up has time to open before the
        // caller looks for it.
        g.Run(0.1);
        return worst;
    }

    // Declared before local_, which is signed with it: members are initialised in the order of
    // their declaration.
    TestCert ca_ = TestCert::Make("starsail test authority", nullptr, nullptr, 1);
    TestCert local_ = TestCert::Make("127.0.0.1", &ca_, "DNS:localhost,IP:127.0.0.1", 2);
    std::string caFile_;
};

TEST_F(OnlineServices, PublishedVersionOpensTheRightPopupOrNone) {
    // The running version, to build newer and older ones from.
    std::string app;
    int major = 0, minor = 0;
    {
        // A game of its own, in its own scope, just to read the version. It is gone before the
        // first case builds another one, which is why the text is copied into app.
        GameHarness probe;
        app = GameGoogleManager::instance->AppVersion_;
        ASSERT_EQ(std::sscanf(app.c_str(), "%d.%d", &major, &minor), 2) << app;
    }
    const auto Quoted = [](const std::string& v) { return "\"" + v + "\""; };
    const std::string M = std::to_string(major), m = std::to_string(minor);
    // An older major version with a higher minor part: no update is offered.
    const std::string older = (major > 0 ? std::to_string(major - 1) : std::string("-1")) + "." +
                              std::to_string(minor + 5) + ".0";
    using Style = TlsTestServer::Style;
    // One row per server behaviour. The last two fields have defaults, so just the certificate and
    // server-down rows spell them out. Rows that must fail but offer 99.0.0 would open the major
    // pop-up if their answer were accepted, so popup 0 shows that it was dropped.
    struct Case {
        const char* what;
        TlsTestServer::Answer answer;
        int popup;       // 0 none, 1 major, 2 minor
        bool errorLine;  // each of the two checks writes one
        bool trust = true;
        bool down = false;
    } cases[] = {
        {"newer major", {200, Quoted(std::to_string(major + 1) + ".0.0")}, 1, false},
        {"newer minor", {200, Quoted(M + "." + std::to_string(minor + 1) + ".0")}, 2, false},
        {"newer third part", {200, Quoted(M + "." + m + ".999")}, 0, false},
        {"equal", {200, Quoted(app)}, 0, false},
        {"older major, higher minor", {200, Quoted(older)}, 0, false},
        {"two parts", {200, Quoted(std::to_string(major + 1) + ".0")}, 0, false},
        {"a number", {200, std::to_string(major + 1)}, 0, false},
        {"not a number", {200, Quoted("x.1.0")}, 0, false},
        {"five parts", {200, Quoted("9.9.9.9.9")}, major < 9 ? 1 : 0, false},
        {"not a version at all", {200, "null"}, 0, true},
        {"not found", {404, "null"}, 0, true},
        {"body too large", {200, Quoted(std::string(6000, '9'))}, 0, true},
        {"an endless body", {200, "", "", Style::Endless}, 0, true},
        {"an answer that never comes", {200, "", "", Style::Never}, 0, true},
        {"an answer byte by byte", {200, Quoted("99.0.0"), "", Style::ByteByByte, 300}, 0, true},
        {"untrusted certificate", {200, Quoted("99.0.0")}, 0, true, false},
        {"server down", {200, Quoted("99.0.0")}, 0, true, true, true},
    };
    double worstFrame = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server is declared before the harness, so it is destroyed after it: the game never
        // outlives the server it is talking to. The handler returns the same answer to both
        // requests.
        TlsTestServer server(local_, [&](const std::string&) { return c.answer; });
        const std::string url =
            c.down ? "https://127.0.0.1:" + std::to_string(TlsTestServer::ClosedPort())
                   : server.url() + "/db/";
        Configure(url, c.trust);
        GameHarness g;
        g.Run(0.1);  // the start step has asked again
        // The worst frame is kept across all cases, so one slow case is enough to fail the limit
        // at the end.
        worstFrame = std::max(worstFrame, RunUntilAnswered(g));
        EXPECT_EQ(g.Active("PanPopupVersionUP1"), c.popup == 1);
        EXPECT_EQ(g.Active("PanPopupVersionUP2"), c.popup == 2);
        // A server that is down, or whose certificate is refused, receives no request, so there is
        // no path to check. Otherwise the file name must have been joined to the base URL ending
        // in /db/.
        if (!c.down && c.trust) {
            const auto paths = server.paths();
            EXPECT_EQ(paths.size(), 2u) << "once at creation, once at start";
            for (const auto& p : paths) EXPECT_EQ(p, "/db/PVersion.json");
        }
        const std::string log = ReadAll(g.dataDir() + "/Data/ErrorLog.log");
        // Two lines and not one, because the check at creation and the one at the start step fail
        // separately. In the other rows the log must hold none.
        EXPECT_EQ(CountOf(log, "GameGoogleManager::VersionCheckRecv Error="), c.errorLine ? 2 : 0)
            << log;
        // Play went on: the logo gave way to the start screen in its time.
        g.Run(2.0);
        EXPECT_FALSE(g.Active("PanLogo"));
    }
    std::printf("worst frame during the version checks: %.2f ms\n", worstFrame * 1000);
    // A frame that waited for the silent server would last until the 1.5 second limit, far beyond
    // this quarter of a second, so the bound tells waiting apart from ordinary slow frames.
    EXPECT_LT(worstFrame, 0.25) << "a frame waited for the network";
}

TEST_F(OnlineServices, AcceptingAnUpdateOpensTheStorePageAndQuits) {
    TlsTestServer server(local_, [](const std::string&) {
        return TlsTestServer::Answer{200, "\"999.0.0\""};
    });
    Configure(server.url());
    GameHarness g;
    g.Run(0.1);
    RunUntilAnswered(g);
    ASSERT_TRUE(g.Active("PanPopupVersionUP1"));
    // Later only closes the pop-up. That no quit is requested here matters for the end of the
    // test: it ties the quit found there to the Ok button.
    ASSERT_TRUE(g.Click("PanPopupVersionUP1Later"));
    EXPECT_FALSE(g.Active("PanPopupVersionUP1"));
    EXPECT_FALSE(engine::Platform::Get().quitRequested());

    // Asks once more by hand. The refusal is not remembered, so the same answer opens the pop-up
    // again.
    GameGoogleManager::instance->VersionCheck();
    RunUntilAnswered(g);
    ASSERT_TRUE(g.Click("PanPopupVersionUP1Ok"));
    EXPECT_FALSE(g.Active("PanPopupVersionUP1"));
    EXPECT_EQ(engine::Platform::Get().lastOpenedUrl(), "https://store.example/starsail");
    EXPECT_TRUE(engine::Platform::Get().quitRequested());
}

// Configure is not called, so no database URL is set; the Reset in TearDown keeps the URL of an
// earlier test from leaking in.
TEST_F(OnlineServices, NoDatabaseNoRequest) {
    GameHarness g;
    g.Run(0.5);
    EXPECT_EQ(GameGoogleManager::instance->versionRequestsPending(), 0u);
    EXPECT_FALSE(g.Active("PanPopupVersionUP1"));
    EXPECT_FALSE(g.Active("PanPopupVersionUP2"));
}

TEST_F(OnlineServices, LeaderboardReportsOnlyAHigherKillCountAndShowsTheBest) {
    GameHarness g;
    g.ToMenu();
    auto& online = *GameGoogleManager::instance;
    // The cast to a reference throws std::bad_cast if another services backend is in use, so the
    // test cannot go on with a wrong path.
    const std::string board = dynamic_cast<services::LocalGamesServices&>(online.games())
                                  .BoardPath(GameGoogleManager::kKillCountBoard);
    // Set before the sign-in, which takes the user id from this preference.
    engine::Platform::Get().prefs().SetString(services::LocalGamesServices::kPlayerNameKey, "Ada");
    // Another player's result, already on the board.
    std::filesystem::create_directories(std::filesystem::path(board).parent_path());
    // A header line, then kills, time and name separated by tabs. 900 is above every score the
    // local player makes here, so Zed stays first throughout.
    const std::string before = "starsail-leaderboard 1\n900\t2026-01-01 10:00\tZed\n";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the game reads it.
    std::ofstream(board) << before;

    // Not signed in: nothing is sent.
    ClsData::PlayerInfo.KillCount = 42;
    online.ReportScoreEndlessScore();
    GameHarness::FinishWrites();
    EXPECT_EQ(ReadAll(board), before);
    EXPECT_EQ(ClsData::G_LB_KillCount, 0);

    ASSERT_TRUE(g.Click("BtnSetting"));
    // This one click signs the player in, sends the 42 kills that were held back above and opens
    // the panel.
    ASSERT_TRUE(g.Click("BtnLeaderboard"));
    GameHarness::FinishWrites();
    EXPECT_TRUE(online.GAuthented);
    EXPECT_EQ(ClsData::G_UserID, std::string("Ada"));
    EXPECT_EQ(ClsData::G_LB_KillCount, 42);
    EXPECT_TRUE(g.Active("PanLeaderboard"));
    const std::string shown = online.TxtLeaderboardList->text;
    // The second row is matched only up to its kill count, because the time after it is that of
    // this run; the name is looked for separately.
    EXPECT_NE(shown.find("1.  900   2026-01-01 10:00   Zed\n2.  42   "), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Ada"), std::string::npos) << shown;

    // Equal, then lower: nothing more is sent. Higher: a second result.
    online.ReportScoreEndlessScore();
    ClsData::PlayerInfo.KillCount = 40;
    online.ReportScoreEndlessScore();
    ClsData::PlayerInfo.KillCount = 57.6;  // rounded
    online.ReportScoreEndlessScore();
    GameHarness::FinishWrites();
    const std::string file = ReadAll(board);
    EXPECT_EQ(CountOf(file, "\tAda\n"), 2) << file;
    EXPECT_NE(file.find("58\t"), std::string::npos) << file;
    // A smaller offset in the file means an earlier row, so these two checks prove the order 900,
    // 58, 42.
    EXPECT_LT(file.find("900\t"), file.find("58\t")) << "best first";
    EXPECT_LT(file.find("58\t"), file.find("42\t")) << "best first";

    // Loading takes the local player's best, not another player's.
    ClsData::G_LB_KillCount = 0;
    online.LoadScoreEndlessScore();
    EXPECT_EQ(ClsData::G_LB_KillCount, 58);
    online.SignOut();
    EXPECT_EQ(ClsData::G_UserID, std::string("Not UserID"));
    // The load must overwrite the 58 still held from before with 0, not leave it standing.
    online.LoadScoreEndlessScore();
    EXPECT_EQ(ClsData::G_LB_KillCount, 0) << "no entry of a signed-out player";
    ASSERT_TRUE(g.Click("BtnLeaderboardClose"));
    EXPECT_FALSE(g.Active("PanLeaderboard"));
}

TEST_F(OnlineServices, UnreadableLeaderboardIsKeptAndSaidOnce) {
    GameHarness g;
    g.ToMenu();
    auto& online = *GameGoogleManager::instance;
    const std::string board = dynamic_cast<services::LocalGamesServices&>(online.games())
                                  .BoardPath(GameGoogleManager::kKillCountBoard);
    // The header is valid and the fault is in the second line, which is the line number the log
    // must name.
    const std::string garbage = "starsail-leaderboard 1\nnot a line\n";
    std::ofstream(board) << garbage;
    // Above the stored best of 0, so these kills would be sent if the board could be read. An
    // unchanged file therefore shows that the write was held back.
    ClsData::PlayerInfo.KillCount = 10;
    online.ShowLeaderboardUI();
    GameHarness::FinishWrites();
    EXPECT_EQ(ReadAll(board), garbage) << "nothing written over it";
    EXPECT_EQ(ClsData::G_LB_KillCount, 0);
    EXPECT_TRUE(g.Active("PanLeaderboard"));
    EXPECT_EQ(online.TxtLeaderboardList->text, "The leaderboard cannot be read.");
    const std::string log = ReadAll(g.dataDir() + "/Data/ErrorLog.log");
    // Opening the leaderboard must leave a single entry naming the file, not one for each step
    // that needs it.
    EXPECT_EQ(CountOf(log, "Leaderboard_killcount.txt"), 1) << log;
    EXPECT_NE(log.find("unreadable line 2"), std::string::npos) << log;
}

// The switch is off until set and is kept as the text "true" in the preferences, under the key
// read here.
TEST_F(OnlineServices, ServicesSwitchIsAPreference) {
    GameHarness g;
    auto& services = *Services::instance;
    EXPECT_FALSE(services.ServicesAreEnable());
    services.SetServicesAreEnable(true);
    EXPECT_EQ(engine::Platform::Get().prefs().GetString("LeaderboardIsEnable"), "true");
    EXPECT_TRUE(services.ServicesAreEnable());
    services.SetServicesAreEnable(false);
    EXPECT_FALSE(services.ServicesAreEnable());
}

}  // namespace
}  // namespace starsail
