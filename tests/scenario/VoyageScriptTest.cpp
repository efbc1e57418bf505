// The sail through the script driver of the real program, headless: the menu, the mission, a
// road under way, pause and resume, the back key ignored in play, home, and the state dump.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// A folder of its own for one run of the program with a script; removed at the end.
class VoyageScript : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program headless with `options` and the script text; its status, and its output
    // in `out`.
    int Run(const std::string& options, const std::string& script, std::string& out) const {
        std::ofstream(dir_ / "run.script") << script;
        const std::string cmd = std::string(STARSAIL_BINARY) + " --headless " + options +
                                " --data-dir " + (dir_ / "data").string() + " --script " +
                                (dir_ / "run.script").string() + " > " +
                                (dir_ / "out.txt").string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        out = Slurp(dir_ / "out.txt");
        return rc;
    }

    const std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("starsail-vscript-" + std::to_string(::getpid()));
};

TEST_F(VoyageScript, SailPauseResumeAndHomeThroughTheScriptDriver) {
    const auto dump = dir_ / "state.json";
    const std::string script =
        "wait 12.5\n"
        "click BtnGameStart\n"
        "wait 0.5\n"
        "expect active BtnPlayStart\n"
        "click BtnPlayStart\n"
        "wait 0.2\n"
        "expect active PanPopupSailStart\n"
        "click BtnPanPopupSailStart\n"
        "wait 3\n"
        "expect active PanRoadInfo\n"
        "expect inactive BtnPlayStart\n"
        "key back\n"
        "wait 0.5\n"
        "expect active BtnPlayPause\n"
        "click BtnPlayPause\n"
        "wait 0.2\n"
        "expect text PanPopUpPauseTitle PAUSE\n"
        "expect inactive PanPopUpBtnRestart\n"
        "click PanPopUpBtnResume\n"
        "wait 0.5\n"
        "expect inactive PanPopUpPause\n"
        "click BtnPlayPause\n"
        "wait 0.2\n"
        "click PanPopUpBtnHome\n"
        "wait 0.5\n"
        "expect active BtnPlayStart\n"
        "expect inactive PanRoadInfo\n"
        "dump-state " +
        dump.string() + "\n";
    std::string out;
    ASSERT_EQ(Run("--seed 4", script, out), 0) << out;
    const std::string json = Slurp(dump);
    EXPECT_NE(json.find("\"G_LevelMode\": 100"), std::string::npos) << json.substr(0, 400);
    EXPECT_NE(json.find("\"G_GameMode\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"G_IsPlay\": false"), std::string::npos);
}

// dump-texts writes what a player reads: here the Korean menu after one back press, its hint
// included, and nothing that is hidden.
TEST_F(VoyageScript, DumpTextsListsTheShownTextsInTheChosenLanguage) {
    const auto dump = dir_ / "texts.json";
    std::string out;
    ASSERT_EQ(Run("--lang ko",
                  "wait 12.5\nclick BtnGameStart\nwait 0.5\nkey back\nwait 0.5\ndump-texts " +
                      dump.string() + "\n",
                  out),
              0)
        << out;
    const std::string json = Slurp(dump);
    ASSERT_EQ(json.rfind("[", 0), 0u) << json.substr(0, 200);
    for (const char* shown :
         {"\"name\": \"BtnPlayStartTxt\",\n    \"text\": \"출항\"",
          "\"name\": \"TxtHintToast\",\n    \"text\": \"뒤로 키를 한 번 더 누르세요\""})
        EXPECT_NE(json.find(shown), std::string::npos) << shown << "\n" << json;
    for (const char* hidden : {"BtnGameStartTxt", "PanPopUpPauseTitle", "txtIntro"})
        EXPECT_EQ(json.find(hidden), std::string::npos) << hidden << " is hidden but listed";
}

}  // namespace
