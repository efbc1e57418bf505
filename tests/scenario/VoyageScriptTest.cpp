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

TEST(VoyageScript, SailPauseResumeAndHomeThroughTheScriptDriver) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("starsail-vscript-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "sail.script";
    const auto dump = dir / "state.json";
    std::ofstream(script) << "wait 12.5\n"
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
    const std::string cmd = std::string(STARSAIL_BINARY) + " --headless --seed 4 --data-dir " +
                            (dir / "data").string() + " --script " + script.string() + " > " +
                            (dir / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    ASSERT_EQ(rc, 0) << out.str();
    std::stringstream state;
    state << std::ifstream(dump).rdbuf();
    const std::string json = state.str();
    EXPECT_NE(json.find("\"G_LevelMode\": 100"), std::string::npos) << json.substr(0, 400);
    EXPECT_NE(json.find("\"G_GameMode\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"G_IsPlay\": false"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// dump-texts writes what a player reads: here the Korean menu after one back press, its hint
// included, and nothing that is hidden.
TEST(VoyageScript, DumpTextsListsTheShownTextsInTheChosenLanguage) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("starsail-vtexts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto script = dir / "texts.script";
    const auto dump = dir / "texts.json";
    std::ofstream(script)
        << "wait 12.5\nclick BtnGameStart\nwait 0.5\nkey back\nwait 0.5\ndump-texts " +
               dump.string() + "\n";
    const std::string cmd = std::string(STARSAIL_BINARY) + " --headless --lang ko --data-dir " +
                            (dir / "data").string() + " --script " + script.string() + " > " +
                            (dir / "out.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    ASSERT_EQ(rc, 0) << out.str();
    std::stringstream texts;
    texts << std::ifstream(dump).rdbuf();
    const std::string json = texts.str();
    ASSERT_EQ(json.rfind("[", 0), 0u) << json.substr(0, 200);
    for (const char* shown :
         {"\"name\": \"BtnPlayStartTxt\",\n    \"text\": \"출항\"",
          "\"name\": \"TxtHintToast\",\n    \"text\": \"뒤로 키를 한 번 더 누르세요\""})
        EXPECT_NE(json.find(shown), std::string::npos) << shown << "\n" << json;
    for (const char* hidden : {"BtnGameStartTxt", "PanPopUpPauseTitle", "txtIntro"})
        EXPECT_EQ(json.find(hidden), std::string::npos) << hidden << " is hidden but listed";
    std::filesystem::remove_all(dir);
}

}  // namespace
