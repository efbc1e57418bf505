/*
 * Runs the sound manager and its settings panel in a real scene on the null audio backend, which
 * records what would have been played. The tests set the switches and volumes in
 * ClsData::SoundSetting, call PlaySound, StartMusic or a control, and then look at the record, the
 * audio sources or the settings. Whether settings were saved is judged by files turning up in a
 * temporary folder. ClsData::G_SettingSaveFlag ties the panel to saving: it is off while the panel
 * is being filled, and changes to the controls are written once it is on again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/SettingsContent.h"
#include "content/SoundContent.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/null/NullAudio.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "progress/SoundManager.h"
#include "state/ClsData.h"
#include "state/SaveFiles.h"
#include "ui/ClickMgr.h"

namespace starsail::test {
namespace {

namespace fs = std::filesystem;

// The sound manager and the settings panel in a scene of their own, with the click manager
// behind the controls and a private save folder.
class SoundTest : public ::testing::Test {
  protected:
    // Global state is reset first, then the save path and known settings are put in place, and
    // only then is the scene built. The sound manager has to exist before the settings panel,
    // which takes it as an argument. One frame is stepped at the end so that the components have
    // started before a test begins.
    void SetUp() override {
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        audio = dynamic_cast<engine::NullAudio*>(&engine::AudioBackend::Get());
        ASSERT_NE(audio, nullptr) << "tests run on the null audio backend";
        folder =
            fs::temp_directory_path() /
            ("starsail-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run of the same test may have left behind; a stale file would
        // upset the checks for an empty folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        ClsData::G_RootPAthpersistentDataPath = folder.string() + "/";
        auto& s = ClsData::SoundSetting;
        s.SoundEffect = s.BgmEffect = true;
        s.SoundVolume = 0.6f;
        s.BgmVolume = 0.4f;
        s.GameSpeed = 2;

        scene = std::make_unique<engine::Scene>();
        scene->BeginBuild();
        scene->CreateObject("ClickMgr").AddComponent<ClickMgr>();
        auto& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        panel = &scene->CreateObject("PanSetting", &canvas);
        panel->AddComponent<engine::RectTransform>().sizeDelta = {1344, 2200};
        sm = &content::SoundContent::Build(*scene, nullptr);
        content::SettingsContent::Build(*scene, panel, *sm);
        scene->EndBuild();
        scene->Step(1.f / 60, {});
        // Drops whatever building and the first frame have played, so that tests count from zero.
        audio->ClearPlayed();
    }

    void TearDown() override {
        // The scene goes first, while the state and the folder its components may use still exist.
        // The pointers panel and sm dangle from here on.
        scene.reset();
        ClsData::ResetAll();
        SaveFiles::ResetAll();
        audio->ClearPlayed();
        fs::remove_all(folder);
    }

    // Splits the record by kind of playback: true gives the effects played as one-shots, false the
    // clips started on a source, both in the order they were played.
    std::vector<std::string> Played(bool oneShot) const {
        std::vector<std::string> out;
        for (const auto& p : audio->played())
            if (p.oneShot == oneShot) out.push_back(p.clip);
        return out;
    }
    // Any file at all counts as a save, so this can tell only whether something has been written
    // since SetUp, not what or how often.
    bool FolderEmpty() const { return fs::is_empty(folder); }

    engine::NullAudio* audio = nullptr;
    fs::path folder;
    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* panel = nullptr;
    SoundManager* sm = nullptr;
};

TEST_F(SoundTest, EveryNamedEffectPlaysItsClipOverTheOthers) {
    const struct {
        const char* name;
        const char* clip;
    } rows[] = {{"powerUp", "bonus"},           {"ray", "ray"},   {"shortLazer", "shortLazer"},
                {"shortLazer3", "shortLazer3"}, {"coin", "coin"}, {"rocket", "rocket"},
                {"swirling", "swirling"}};
    for (auto r : rows) {
        audio->ClearPlayed();
        sm->PlaySound(r.name);
        // Asserted rather than expected, because the next line reads the first entry and must not
        // run on an empty record.
        ASSERT_EQ(Played(true), std::vector<std::string>{r.clip}) << r.name;
        EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.6f);
    }
    audio->ClearPlayed();
    sm->PlaySound("nothing");
    sm->PlaySound("");
    EXPECT_TRUE(audio->played().empty());
}

// Every effect is short and audible, every loop long enough not to grate, none clipped flat.
TEST_F(SoundTest, EveryClipIsAudibleAndSizedForItsUse) {
    // A failed ASSERT_NE leaves only this lambda, so one missing clip does not stop the checks of
    // the rest.
    auto check = [](const engine::AudioClipPtr& c, float minSeconds, float maxSeconds) {
        ASSERT_NE(c, nullptr);
        float peak = 0;
        double energy = 0;
        for (float v : c->samples()) {
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        // The divisor is at least 1, so a clip without samples gives an rms of 0 and fails the
        // limit below instead of dividing by zero.
        const double rms =
            std::sqrt(energy / static_cast<double>(std::max<size_t>(1, c->sampleCount())));
        EXPECT_GT(peak, 0.1f) << c->name();
        EXPECT_LE(peak, 1.0f) << c->name();
        EXPECT_GT(rms, 0.01) << c->name();
        EXPECT_GE(c->length(), minSeconds) << c->name();
        EXPECT_LE(c->length(), maxSeconds) << c->name();
    };
    for (const auto& c :
         {sm->shortLazer, sm->shortLazer3, sm->rocket, sm->swirling, sm->ray, sm->coin, sm->bonus})
        check(c, 0.05f, 1.5f);
    for (const auto& c : sm->explosion) check(c, 0.3f, 1.5f);
    for (const auto& c : sm->backgroundMusic) check(c, 8, 30);
    for (const auto& c : sm->playMusic) check(c, 5, 30);
    EXPECT_NE(sm->backgroundMusic[0]->name(), sm->backgroundMusic[1]->name());
    EXPECT_NE(sm->playMusic[0]->name(), sm->playMusic[1]->name());
}

TEST_F(SoundTest, ExplosionsTakeTurns) {
    ASSERT_EQ(sm->explosion.size(), 3u);
    // Four plays over three clips show the wrap: the turn goes 0, 1, 2 and back to 0.
    for (int i = 0; i < 4; ++i) sm->PlaySound("explosion");
    const auto& e = sm->explosion;
    EXPECT_EQ(Played(true),
              (std::vector<std::string>{e[0]->name(), e[1]->name(), e[2]->name(), e[0]->name()}));
}

TEST_F(SoundTest, EffectsSwitchedOffPlayNothing) {
    ClsData::SoundSetting.SoundEffect = false;
    sm->PlaySound("coin");
    sm->PlaySound("explosion");
    EXPECT_TRUE(audio->played().empty());
    // A muted explosion does not use up a turn, so the next audible one still starts with the
    // first clip.
    EXPECT_EQ(sm->explosionIdx_, 0);
}

TEST_F(SoundTest, EffectsFollowTheStoredVolume) {
    // Changed after the manager was built: the volume has to be taken from the settings when the
    // effect plays, and it is left on the source as well.
    ClsData::SoundSetting.SoundVolume = 0.25f;
    sm->PlaySound("rocket");
    ASSERT_EQ(audio->played().size(), 1u);
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(sm->effectsSource->volume(), 0.25f);
}

TEST_F(SoundTest, MenuAndPlayMusicLoopAtTheMusicVolume) {
    sm->StartMusic(1);
    ASSERT_EQ(audio->played().size(), 1u);
    // Taken as a copy, so the entry stays as it was when the next StartMusic adds to the record.
    // Either track is accepted, since the choice between the two varies.
    const auto menu = audio->played()[0];
    EXPECT_TRUE(menu.clip == "menu1" || menu.clip == "menu2") << menu.clip;
    EXPECT_TRUE(menu.loop);
    EXPECT_FALSE(menu.oneShot);
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.4f);
    sm->StartMusic(2);
    ASSERT_EQ(audio->played().size(), 2u);
    const auto play = audio->played()[1];
    EXPECT_TRUE(play.clip == "play1" || play.clip == "play2") << play.clip;
    EXPECT_TRUE(sm->musicSource->isPlaying());
    sm->StopMusic();
    EXPECT_FALSE(sm->musicSource->isPlaying());
}

TEST_F(SoundTest, BothTracksOfAKindComeUp) {
    bool seen[2] = {};
    // If each pick is even and independent, one track is missing after 40 starts with a chance of
    // 2 in 2^40, about 2 in a million million, so a failure here points at the choice and not at
    // bad luck.
    for (int i = 0; i < 40; ++i) {
        audio->ClearPlayed();
        sm->StartMusic(1);
        // The comparison serves as the index: false marks slot 0, true slot 1. With nothing
        // played, at(0) throws and the test fails.
        seen[audio->played().at(0).clip == "menu2"] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(SoundTest, MusicSwitchedOffLeavesThePlayerAlone) {
    sm->StartMusic(2);
    const auto clip = sm->musicSource->clip;
    ClsData::SoundSetting.BgmEffect = false;
    // A volume other than the 0.4 in use, so that a StartMusic that touched the source despite the
    // switch would show up in the last check.
    ClsData::SoundSetting.BgmVolume = 0.9f;
    audio->ClearPlayed();
    for (int kind : {1, 2, 3}) sm->StartMusic(kind);
    EXPECT_TRUE(audio->played().empty());
    EXPECT_EQ(sm->musicSource->clip, clip);
    EXPECT_TRUE(sm->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.4f);
}

TEST_F(SoundTest, KindThreeRestoresATrackAndTheVolumeButNeverStarts) {
    ClsData::SoundSetting.BgmVolume = 0.7f;
    sm->StartMusic(3);
    EXPECT_TRUE(audio->played().empty());
    ASSERT_NE(sm->musicSource->clip, nullptr);
    // rfind with position 0 is a prefix test: it gives 0 only if the name begins with "menu".
    EXPECT_EQ(sm->musicSource->clip->name().rfind("menu", 0), 0u);
    EXPECT_FALSE(sm->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.7f);
    sm->StartMusic(7);  // not a kind: nothing, not even the volume
    ClsData::SoundSetting.BgmVolume = 0.1f;
    sm->StartMusic(0);
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.7f);
}

TEST_F(SoundTest, TheSettingsPanelShowsTheStoredSettingsWithoutSavingThem) {
    auto& p = ClsData::PlaySetting;
    p.LangSelect = 1;
    p.JoyPos = 1;
    p.IsUseTurningFource = false;
    // Switched on by hand, so that finding it off afterwards proves MenuSetting cleared it.
    // Without that, setting the controls would make their handlers write the settings just read.
    ClsData::G_SettingSaveFlag = true;
    sm->MenuSetting();
    EXPECT_FALSE(ClsData::G_SettingSaveFlag);
    EXPECT_FLOAT_EQ(sm->SliderBGM->value(), 0.4f);
    EXPECT_FLOAT_EQ(sm->SliderFX->value(), 0.6f);
    EXPECT_TRUE(sm->LangK->isOn());
    EXPECT_FALSE(sm->LangE->isOn());
    EXPECT_TRUE(sm->JoyRight->isOn());
    EXPECT_FALSE(sm->JoyLeft->isOn());
    EXPECT_TRUE(sm->TurningForceFalse->isOn());
    EXPECT_FALSE(sm->TurningForceTrue->isOn());
    EXPECT_FALSE(sm->Speed1->isOn());
    EXPECT_TRUE(sm->Speed2->isOn());
    EXPECT_FALSE(sm->Speed3->isOn());
    // The handlers ran (the settings stay as they were) but nothing was written.
    EXPECT_EQ(p.LangSelect, 1);
    EXPECT_EQ(p.JoyPos, 1);
    EXPECT_FALSE(p.IsUseTurningFource);
    EXPECT_TRUE(FolderEmpty());

    // 110 frames are about 1.83 s and 125 frames about 2.08 s, so the pause before saving is
    // allowed again has to end between the two. Its end must not write anything by itself.
    for (int i = 0; i < 110; ++i) scene->Step(1.f / 60, {});
    EXPECT_FALSE(ClsData::G_SettingSaveFlag);
    for (int i = 0; i < 15; ++i) scene->Step(1.f / 60, {});
    EXPECT_TRUE(ClsData::G_SettingSaveFlag);
    EXPECT_TRUE(FolderEmpty());

    // From now on a change by the player is saved.
    sm->TurningForceTrue->SetIsOn(true);
    EXPECT_TRUE(p.IsUseTurningFource);
    EXPECT_FALSE(sm->TurningForceFalse->isOn());
    EXPECT_FALSE(FolderEmpty());
}

TEST_F(SoundTest, TheOtherSettingsPickTheOtherToggles) {
    auto& p = ClsData::PlaySetting;
    p.LangSelect = 0;
    p.JoyPos = 2;
    p.IsUseTurningFource = true;
    // 0 matches none of the three toggles and falls back to Speed1. Coming after 3, it also shows
    // that Speed3 is switched off again.
    for (int speed : {1, 3, 0}) {
        ClsData::SoundSetting.GameSpeed = speed;
        sm->MenuSetting();
        EXPECT_TRUE(sm->LangE->isOn());
        EXPECT_TRUE(sm->JoyLeft->isOn());
        EXPECT_TRUE(sm->TurningForceTrue->isOn());
        EXPECT_EQ(sm->Speed3->isOn(), speed == 3) << speed;
        EXPECT_EQ(sm->Speed1->isOn(), speed != 3) << speed;
    }
}

TEST_F(SoundTest, TheSpeedSetsSwitchOneToggleOn) {
    sm->Speed3Set();
    EXPECT_TRUE(sm->Speed3->isOn());
    EXPECT_FALSE(sm->Speed1->isOn() || sm->Speed2->isOn());
    sm->Speed1Set();
    EXPECT_TRUE(sm->Speed1->isOn());
    EXPECT_FALSE(sm->Speed2->isOn() || sm->Speed3->isOn());
}

TEST_F(SoundTest, TheVolumeSlidersChangeAndSaveTheSettings) {
    // Allows saving at once, without stepping through the pause that follows filling the panel.
    ClsData::G_SettingSaveFlag = true;
    sm->StartMusic(1);
    // Close to zero counts as off although the exact value is still stored. The same handler turns
    // the switch back on at 0.5.
    sm->SliderBGM->SetValue(0.005f);
    EXPECT_FALSE(ClsData::SoundSetting.BgmEffect);
    EXPECT_FLOAT_EQ(ClsData::SoundSetting.BgmVolume, 0.005f);
    EXPECT_FALSE(FolderEmpty());
    sm->SliderBGM->SetValue(0.5f);
    EXPECT_TRUE(ClsData::SoundSetting.BgmEffect);
    // Moves the slider away from zero first, so that the step to 0 is certainly a change.
    sm->SliderFX->SetValue(0.3f);
    sm->SliderFX->SetValue(0.0f);
    EXPECT_FALSE(ClsData::SoundSetting.SoundEffect);
    // The switch and the playback are separate: BgmEffect has been on since the slider went to
    // 0.5, yet the music started above is not running.
    EXPECT_FALSE(sm->musicSource->isPlaying());
    sm->SliderFX->SetValue(0.8f);
    EXPECT_TRUE(ClsData::SoundSetting.SoundEffect);
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.5f);
}

}  // namespace
}  // namespace starsail::test
