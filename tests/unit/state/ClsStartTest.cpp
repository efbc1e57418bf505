/*
 * Tests the start-up component in two ways. Tests of a single step make a bare ClsStart and call
 * its loading or default-setting methods directly, while tests of the life cycle call Build, which
 * runs the creation step, and then StepFrame for the first frame. Creation prepares the data
 * folder, the settings and the tutorial; the first frame reads the screen, fills the texts and
 * asks for the version. Results are read from the static ClsData, the current platform and the
 * captured debug lines, so what a test needs in the platform or the data folder must be set before
 * Build.
 */
#include "state/ClsStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "StateTestSupport.h"
#include "engine/core/Scene.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "ui/GameGoogleManager.h"

namespace starsail {
namespace {

class ClsStartTest : public testing::StateTest {
  protected:
    // Builds a scene holding a tutorial object and ClsStart wired to it, as the scene builder
    // does, and wakes it (the creation step runs).
    ClsStart& Build() {
        // Everything up to EndBuild is wired before any creation step runs, so ClsStart finds TM
        // already set and the flow is already switched off.
        scene_.BeginBuild();
        tutorial_ = &scene_.CreateObject("Tutorial");
        auto& start = scene_.CreateObject("ClsStart").AddComponent<ClsStart>();
        start.TM = tutorial_;
        // The online services are asked for the version on the first frame, and the flow fits
        // its menu panels to the screen (the flow switched off: it plays no start-up here).
        scene_.CreateObject("GameGoogleManager").AddComponent<GameGoogleManager>();
        auto& flow = scene_.CreateObject("ObjectMgr").AddComponent<ObjectMgr>();
        flow.SetEnabled(false);
        panel_ = &scene_.CreateObject("PanShip");
        flow.screens.ScreenFitPanels[0] = panel_;
        scene_.EndBuild();
        return start;
    }
    void StepFrame() { scene_.Step(1.0f / 60, engine::InputFrame{}); }

    engine::Platform& platform() { return engine::Platform::Get(); }

    engine::Scene scene_;
    engine::GameObject* tutorial_ = nullptr;
    engine::GameObject* panel_ = nullptr;  // one of the menu panels the screen fit narrows
    // Counts the debug lines that begin with the method's name, since the log is where a version
    // request shows; rfind with position 0 matches only at the start of a line.
    int versionChecks() const {
        int n = 0;
        for (const auto& l : debugLines) n += l.rfind("GameGoogleManager::VersionCheck", 0) == 0;
        return n;
    }
};

TEST_F(ClsStartTest, TextTablesHaveTheirCountsAndExactBlanks) {
    ClsStart start;
    start.LoadLangData();
    start.LoadItemLangData();
    ASSERT_EQ(start.Lang_E.size(), 36u);
    ASSERT_EQ(start.Lang_K.size(), 36u);
    ASSERT_EQ(start.LangPlanet_E.size(), 125u);
    ASSERT_EQ(start.LangPlanet_K.size(), 125u);
    EXPECT_EQ(ClsData::G_Lang_S.size(), 36u);
    EXPECT_EQ(ClsData::G_LangPlanet_S.size(), 125u);

    EXPECT_EQ(start.Lang_E[0], "Attack");
    EXPECT_EQ(start.Lang_K[0], "공격력");
    EXPECT_EQ(start.Lang_E[5], "Attack Speed ");
    EXPECT_EQ(start.Lang_E[16], start.Lang_K[16]);
    EXPECT_EQ(start.Lang_E[30], "Enemy ### Destory");
    EXPECT_EQ(start.Lang_E[31], "Destroy Boss  in ### Seconds.");
    EXPECT_EQ(start.Lang_K[27], "###번 터렛은 우주선 레벨이 $$$이상이어야 사용 가능합니다.");
    EXPECT_EQ(start.Lang_E[35], "You have to kill more than 10 enemies to be recorded.");
    EXPECT_EQ(start.LangPlanet_E[0], "Earth");
    EXPECT_EQ(start.LangPlanet_E[118], "Andromeda");
    EXPECT_EQ(start.LangPlanet_E[124], "Porrima");
    EXPECT_EQ(start.LangPlanet_K[38], "리퍼레이");
    EXPECT_EQ(start.LangPlanet_K[115], "네카르 ");
    EXPECT_EQ(start.LangPlanet_K[124], "포리마");

    // Only the three entries above carry blanks at an end or twice in a row.
    int blanks = 0;
    // Each entry counts once, however many blanks it has. The three are Lang_E[5] and
    // LangPlanet_K[115], which end in a blank, and Lang_E[31], which has two in a row.
    for (const auto* table :
         {&start.Lang_E, &start.Lang_K, &start.LangPlanet_E, &start.LangPlanet_K})
        for (const auto& s : *table) {
            EXPECT_FALSE(s.empty());
            if (s.front() == ' ' || s.back() == ' ' || s.find("  ") != std::string::npos) ++blanks;
        }
    EXPECT_EQ(blanks, 3);
}

TEST_F(ClsStartTest, SetLCopiesKoreanOnlyForLanguageOne) {
    ClsStart start;
    // 7 is no known language and falls back to English. The same object loads three times, so each
    // load must replace the texts of the one before: index 0 has to change from "Attack" to Korean
    // and back.
    for (int lang : {0, 1, 7}) {
        ClsData::PlaySetting.LangSelect = lang;
        start.LoadLangData();
        start.LoadItemLangData();
        const bool korean = lang == 1;
        EXPECT_EQ(*ClsData::G_Lang_S[0], korean ? "공격력" : "Attack") << lang;
        EXPECT_EQ(*ClsData::G_Lang_S[35], korean ? start.Lang_K[35] : start.Lang_E[35]) << lang;
        EXPECT_EQ(*ClsData::G_LangPlanet_S[1], korean ? "화성" : "Mars") << lang;
        EXPECT_EQ(*ClsData::G_LangPlanet_S[124], korean ? "포리마" : "Porrima") << lang;
    }
    // A switch replaces the texts in place.
    ClsData::PlaySetting.LangSelect = 1;
    // The loop ended on 7, so the English texts are in place here and these two calls alone must
    // bring in the Korean ones.
    start.SetL();
    start.SetPlanetL();
    EXPECT_EQ(*ClsData::G_Lang_S[13], "에너지");
    EXPECT_EQ(*ClsData::G_LangPlanet_S[0], "지구");
}

TEST_F(ClsStartTest, InitPlaySettingFollowsTheDeviceLanguage) {
    struct Case {
        const char* device;
        int lang;
    };
    // The device's language is matched exactly: "korean" in lower case counts as any other
    // language and gives 0.
    for (const Case& c :
         {Case{"Korean", 1}, Case{"English", 0}, Case{"Japanese", 0}, Case{"korean", 0}}) {
        // Without the reset, values set in one round would still be there in the next and could
        // hide a default that is not written.
        ClsData::ResetAll();
        ClsData::PlaySetting.NOAdMode = true;
        // Differs from the default of 1, so the check below proves that JoyPos is overwritten
        // while NOAdMode is left alone.
        ClsData::PlaySetting.JoyPos = -1;
        platform().SetSystemLanguage(c.device);
        ClsStart start;
        start.InitPlaySetting();
        const auto& s = ClsData::PlaySetting;
        EXPECT_EQ(s.LangSelect, c.lang) << c.device;
        EXPECT_TRUE(s.FirstGame);
        EXPECT_FALSE(s.IsUseTurningFource);
        EXPECT_EQ(s.JoyPos, 1);
        EXPECT_TRUE(s.NOAdMode);  // the stored-only switches keep their values
    }
}

TEST_F(ClsStartTest, InitSoundSettingSetsTheDefaults) {
    ClsStart start;
    start.InitSoundSetting();
    const auto& s = ClsData::SoundSetting;
    EXPECT_TRUE(s.SoundEffect);
    EXPECT_TRUE(s.BgmEffect);
    EXPECT_EQ(s.SoundVolume, 50);
    EXPECT_EQ(s.BgmVolume, 50);
    EXPECT_EQ(s.GameSpeed, 2);
}

TEST_F(ClsStartTest, CreationPreparesFolderSettingsAndTutorial) {
    // Starts from a rate other than 60, so that the 60 found after Build can only come from the
    // creation step.
    platform().SetTargetFrameRate(30);
    platform().SetSystemLanguage("Korean");
    ClsStart& start = Build();
    EXPECT_EQ(ClsStart::instance, &start);
    EXPECT_EQ(platform().targetFrameRate(), 60);
    EXPECT_EQ(*ClsData::G_RootPAthpersistentDataPath, dir().string() + "/Data");
    EXPECT_TRUE(std::filesystem::is_directory(dir() / "Data"));
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_EQ(ClsData::SoundSetting.GameSpeed, 2);
    EXPECT_TRUE(ClsData::PlaySetting.FirstGame);
    EXPECT_TRUE(start.tutorialPlayOnStart);
    EXPECT_TRUE(tutorial_->activeSelf());
    // Nothing of the first frame has happened yet.
    EXPECT_EQ(versionChecks(), 0);
    EXPECT_FLOAT_EQ(panel_->transform().localScale.x, 1);
    // The texts are optionals that stay empty until the first frame, so code that runs during
    // creation cannot read them yet.
    EXPECT_FALSE(ClsData::G_Lang_S[0].has_value());
}

TEST_F(ClsStartTest, ALaterLaunchKeepsItsSettingsAndSkipsTheTutorial) {
#ifndef STARSAIL_FIXTURES_DIR
    FAIL() << "STARSAIL_FIXTURES_DIR is not defined";
#else
    // A settings file written after the main menu was reached: FirstGame false, Korean.
    const std::filesystem::path file = "Cdsz4d17jugbmp0y7u8dazq.icfg";
    const std::filesystem::path fixture =
        std::filesystem::path(STARSAIL_FIXTURES_DIR) / "saves" / file;
    ASSERT_TRUE(std::filesystem::exists(fixture)) << "missing fixture " << fixture;
    // The folder has to exist first, as copy_file does not create it, and the file has to be in
    // place before Build because creation reads the settings.
    std::filesystem::create_directories(dir() / "Data");
    std::filesystem::copy_file(fixture, dir() / "Data" / file);
    // The device says English and the file says Korean, so the language found shows which of the
    // two won.
    platform().SetSystemLanguage("English");

    ClsStart& start = Build();
    EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);  // the file's language, not the device's
    EXPECT_EQ(ClsData::PlaySetting.JoyPos, -1);
    EXPECT_EQ(ClsData::SoundSetting.GameSpeed, 2);  // no sound file: its defaults
    EXPECT_FALSE(start.tutorialPlayOnStart);
    EXPECT_FALSE(tutorial_->activeSelf());
#endif
}

TEST_F(ClsStartTest, FirstFrameReadsScreenBuildsTextsAndAsksForTheVersion) {
    // 2340 / 1080 is about 2.17, just over the 2.12 at which the panels are narrowed.
    platform().SetScreenSize({1080, 2340});
    Build();
    StepFrame();
    EXPECT_EQ(ClsData::G_ScreenW, 1080);
    EXPECT_EQ(ClsData::G_ScreenH, 2340);
    EXPECT_FLOAT_EQ(panel_->transform().localScale.x, 0.88f);  // a screen taller than 2.12 : 1
    EXPECT_EQ(*ClsData::G_Lang_S[0], "Attack");
    EXPECT_EQ(*ClsData::G_LangPlanet_S[118], "Andromeda");
    EXPECT_EQ(versionChecks(), 1);
    // A second frame must not ask again: the request belongs to the first frame alone.
    StepFrame();
    EXPECT_EQ(versionChecks(), 1);
}

TEST_F(ClsStartTest, ASecondCopyRemovesItself) {
    ClsStart& first = Build();
    // Added after the scene was built, when the first copy already holds instance; the extra
    // object is gone once a frame has run, and instance still points to the first.
    auto& second = scene_.CreateObject("ClsStart2");
    second.AddComponent<ClsStart>();
    StepFrame();
    EXPECT_EQ(ClsStart::instance, &first);
    EXPECT_EQ(scene_.FindIncludingInactive("ClsStart2"), nullptr);
}

// A platform that cannot tell the screen's size.
struct NoScreen final : engine::Platform {
    engine::Vector2 screenSize() const override { throw std::runtime_error("no screen"); }
};

TEST_F(ClsStartTest, AFirstFrameFailureSkipsTheRestAndIsLogged) {
    Build();
    // Swapped in only after Build, so creation succeeds and the failure falls in the first frame.
    // The new platform needs the same data path, or the error log would not land in this test's
    // folder.
    auto failing = std::make_unique<NoScreen>();
    failing->SetPersistentDataPath(dir().string());
    auto previous = engine::Platform::Set(std::move(failing));
    StepFrame();
    engine::Platform::Set(std::move(previous));
    // Reading the screen comes before the texts and the version request, so its exception leaves
    // both undone; it is caught and logged rather than passed on to the scene.
    EXPECT_FALSE(ClsData::G_Lang_S[0].has_value());
    EXPECT_EQ(versionChecks(), 0);
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.back(), "ClsStart::Start Error=no screen");
    EXPECT_TRUE(std::filesystem::exists(dir() / "Data" / "ErrorLog.log"));
}

}  // namespace
}  // namespace starsail
