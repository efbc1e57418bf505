/*
 * Checks where a message given to LogMgr::ShowLog ends up: in the debug output, in the log file,
 * in both or in neither. Its flag and level arguments decide about the file, while the debug
 * switch and the log level in ClsData affect the debug output. The tests read the file back from a
 * temporary folder and compare debugLines for the other side. The last test covers the component
 * itself, which keeps one registered instance per scene.
 */
#include "state/LogMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StateTestSupport.h"
#include "engine/core/Scene.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

class LogMgrTest : public testing::StateTest {
  protected:
    // The base set-up has to run first, because the log path is then pointed at the folder it
    // provides.
    void SetUp() override {
        StateTest::SetUp();
        ClsData::G_RootPAthpersistentDataPath = dir().string();
    }

    // A missing file reads as empty text, so a test that must prove its absence asks the file
    // system instead.
    std::string LogFile() const {
        std::ifstream in(dir() / "ErrorLog.log", std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LogMgrTest, ErrorsAppendOneDatedLineEach) {
    LogMgr::ShowLog("ObjectMgr::GameLogoClick=boom", true, 1);
    LogMgr::ShowLog("안드로메다::Start Error=다시", true, 1);
    EXPECT_EQ(LogFile(),
              "2026-12-23 09:30:05::ObjectMgr::GameLogoClick=boom\n"
              "2026-12-23 09:30:05::안드로메다::Start Error=다시\n");
    EXPECT_EQ(debugLines, (std::vector<std::string>{"ObjectMgr::GameLogoClick=boom",
                                                    "안드로메다::Start Error=다시"}));
}

TEST_F(LogMgrTest, DebugSwitchAndLevelOnlyGateTheDebugOutput) {
    ClsData::IsShowDebug = false;
    LogMgr::ShowLog("hidden error", true, 1);
    EXPECT_TRUE(debugLines.empty());
    EXPECT_EQ(LogFile(), "2026-12-23 09:30:05::hidden error\n");

    ClsData::IsShowDebug = true;
    ClsData::G_LogLevel = 0;  // below every level: nothing reaches the debug output
    LogMgr::ShowLog("quiet error", true, 1);
    EXPECT_TRUE(debugLines.empty());
    EXPECT_NE(LogFile().find("quiet error"), std::string::npos);
}

TEST_F(LogMgrTest, TracesAndUnflaggedMessagesNeverReachTheFile) {
    // Level 3 stays out of the file despite the flag, and level 1 stays out without it: an entry
    // needs both.
    LogMgr::ShowLog("trace", true, 3);
    LogMgr::ShowLog("unflagged error", false, 1);
    ClsData::IsShowDebug = false;
    LogMgr::ShowLog("unflagged hidden", false, 1);
    EXPECT_EQ(debugLines, (std::vector<std::string>{"trace", "unflagged error"}));
    EXPECT_FALSE(std::filesystem::exists(dir() / "ErrorLog.log"));
}

TEST_F(LogMgrTest, AnUnwritableLogIsReportedToTheDebugOutputOnly) {
    std::filesystem::create_directory(dir() / "ErrorLog.log");  // a folder in the file's place
    EXPECT_NO_THROW(LogMgr::ShowLog("lost", true, 1));
    // The message itself still arrives, followed by a second line about the failed write. That
    // second report can't go to the file, which is what just failed.
    ASSERT_EQ(debugLines.size(), 2u);
    EXPECT_EQ(debugLines[0], "lost");
    EXPECT_EQ(debugLines[1].rfind("Com01::ShowLog Error=", 0), 0u) << debugLines[1];

    ClsData::G_RootPAthpersistentDataPath = (dir() / "missing" / "folder").string();
    EXPECT_NO_THROW(LogMgr::ShowLog("also lost", true, 1));
}

TEST_F(LogMgrTest, NoFileBeforeTheSaveFolderIsKnown) {
    ClsData::G_RootPAthpersistentDataPath = std::string();
    EXPECT_NO_THROW(LogMgr::ShowLog("early", true, 1));
    EXPECT_EQ(debugLines, std::vector<std::string>{"early"});
}

TEST_F(LogMgrTest, OneInstanceRegistersAndASecondCopyRemovesItself) {
    {
        engine::Scene scene;
        auto& first = scene.CreateObject("LogMgr").AddComponent<LogMgr>();
        EXPECT_EQ(LogMgr::instance, &first);
        scene.CreateObject("LogMgr2").AddComponent<LogMgr>();
        // The copy's removal is checked after one step of the scene, and the first instance must
        // still be the registered one.
        scene.Step(1.0f / 60, engine::InputFrame{});
        EXPECT_EQ(LogMgr::instance, &first);
        EXPECT_EQ(scene.FindIncludingInactive("LogMgr2"), nullptr);
        ASSERT_NE(scene.FindIncludingInactive("LogMgr"), nullptr);
    }
    EXPECT_EQ(LogMgr::instance, nullptr);  // a fresh scene starts without one
}

}  // namespace
}  // namespace starsail
