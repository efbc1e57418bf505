/*
 * Tests the start screen's music and sound buttons, its settings animation and its play button.
 * Each test gets its own Platform with preferences in a temporary folder, and the script under
 * test reads and writes them through Platform::Get(). Stored switches must be written before
 * Make(), because the script picks its sprites during the first frame, which Make() runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "progress/StartingScript.h"

namespace starsail::test {
namespace {

namespace fs = std::filesystem;

class StartingScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("starsail-start-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto platform = std::make_unique<engine::Platform>();
        platform->SetPersistentDataPath(dir.string());
        // Set hands back the platform that was in place. It is kept so that TearDown can restore
        // it, and prefs() reaches the new one only after this call.
        previous = engine::Platform::Set(std::move(platform));
        prefs().Open((dir / "prefs.txt").string());
    }
    void TearDown() override {
        // The scene is destroyed while the test's platform is still installed, before the former
        // one returns.
        scene.reset();
        engine::Platform::Set(std::move(previous));
        fs::remove_all(dir);
    }
    engine::Preferences& prefs() { return engine::Platform::Get().prefs(); }

    StartingScript& Make() {
        scene = std::make_unique<engine::Scene>();
        auto& obj = scene->CreateObject("StartingScript");
        music = &scene->CreateObject("BtnMusic").AddComponent<engine::Image>();
        sound = &scene->CreateObject("BtnSound").AddComponent<engine::Image>();
        loading = &scene->CreateObject("Loading");
        loading->SetActive(false);
        auto& s = obj.AddComponent<StartingScript>();
        s.musicButton = music;
        s.soundButton = sound;
        s.musicOn = on;
        s.musicOff = off;
        s.soundOn = on;
        s.soundOff = off;
        s.loadingPicture = loading;
        // Runs only after the buttons, sprites and loading picture are assigned, since the script
        // shows the stored switches on this frame.
        scene->Step(1.f / 60, {});
        return s;
    }

    fs::path dir;
    std::unique_ptr<engine::Platform> previous;
    std::unique_ptr<engine::Scene> scene;
    // Two sprites of equal size: the tests tell them apart by pointer alone.
    std::shared_ptr<engine::Sprite> on = engine::Sprite::Create(4, 4),
                                    off = engine::Sprite::Create(4, 4);
    engine::Image* music = nullptr;
    engine::Image* sound = nullptr;
    engine::GameObject* loading = nullptr;
};

TEST_F(StartingScriptTest, ButtonsShowTheStoredSwitchesAndFlipThem) {
    prefs().SetString("Music", "Off");
    auto& s = Make();
    EXPECT_EQ(music->sprite, off);
    EXPECT_EQ(sound->sprite, on);  // no preference reads as on
    s.SwitchMusic();
    EXPECT_EQ(prefs().GetString("Music"), "On");
    EXPECT_EQ(music->sprite, on);
    // With no stored value the sound counts as on, so the first switch has to write "Off" rather
    // than "On".
    s.SwitchSound();
    EXPECT_EQ(prefs().GetString("Sound"), "Off");
    EXPECT_EQ(sound->sprite, off);
    s.SwitchSound();
    EXPECT_EQ(prefs().GetString("Sound"), "On");
}

TEST_F(StartingScriptTest, SettingsOpenAndCloseInTurnAndPlayLoadsTheGame) {
    auto& s = Make();
    s.OpenSettings();
    EXPECT_EQ(s.settingsAnimation(), "Open");
    s.OpenSettings();
    EXPECT_EQ(s.settingsAnimation(), "Close");
    s.OpenSettings();
    EXPECT_EQ(s.settingsAnimation(), "Open");
    s.LoadMainScene();
    EXPECT_TRUE(loading->activeSelf());
    // The load is only requested from the platform, which records scene 1; the test's own scene
    // stays alive, so the loading picture can still be checked.
    EXPECT_EQ(engine::Platform::Get().sceneLoadRequested(), 1);
}

}  // namespace
}  // namespace starsail::test
