// The start-up screens and their timings, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"
#include "state/ClsStart.h"

namespace starsail {
namespace {

using testing::GameHarness;

// Steps the start-up screens through a GameHarness and checks which panels show, and what ClsData
// holds, at chosen moments. Run calls add up, so the moment of a check is the sum of the runs
// before it: 0.1 s and then 2.0 s puts it at 2.1 s. TextOf uses the component pointer unchecked,
// so the named object must carry a Text. One test runs two launches over the same data folder to
// see what the second finds there.
std::string TextOf(GameHarness& g, const std::string& name) {
    return g.Object(name).GetComponent<engine::Text>()->text;
}

TEST(Startup, FirstLaunchShowsLogoThenIntroThenStartScreen) {
    GameHarness g;
    g.Run(0.1);
    EXPECT_TRUE(g.Active("PanLogo"));
    EXPECT_FALSE(g.Active("PanStart"));
    EXPECT_TRUE(ClsData::PlaySetting.FirstGame);

    g.Run(2.0);  // the logo's two seconds are over: the intro plays
    EXPECT_FALSE(g.Active("PanLogo"));
    EXPECT_TRUE(g.Active("PanStart"));
    EXPECT_TRUE(g.Active("txtIntro"));
    EXPECT_FALSE(g.Active("BtnGameStart"));
    EXPECT_FALSE(g.Active("IntroClickMsg"));
    EXPECT_EQ(TextOf(g, "txtIntro"), ClsStart::IntroText_E);

    g.Run(9.5);  // 11.6 s: still in the intro
    EXPECT_FALSE(g.Active("BtnGameStart"));
    g.Run(0.6);  // 12.2 s: 2 s of logo and 10 s of intro are over
    EXPECT_TRUE(g.Active("BtnGameStart"));
    EXPECT_TRUE(g.Active("IntroClickMsg"));
    EXPECT_TRUE(g.Active("PanStart"));
}

TEST(Startup, IntroScrollsFromBelowToItsPlaceInSevenSeconds) {
    GameHarness g;
    // One 60th of a second past the two-second logo, the text has hardly moved, hence the 10-unit
    // tolerance around its starting height.
    g.Run(2.0 + 1.0 / 60);  // the intro has just begun
    auto& tf = g.Object("txtIntro").transform();
    EXPECT_NEAR(tf.localPosition.y, ObjectMgr::kIntroStartY, 10.f);
    g.Run(3.5);  // half way
    EXPECT_NEAR(tf.localPosition.y, (ObjectMgr::kIntroStartY + ObjectMgr::kIntroEndY) / 2, 20.f);
    EXPECT_EQ(tf.localPosition.x, 0.f);
    // 3.5 + 3.6 = 7.1 s is past the seven seconds, so the text must rest exactly on its end
    // height, without overshoot.
    g.Run(3.6);
    EXPECT_EQ(tf.localPosition.y, ObjectMgr::kIntroEndY);
}

TEST(Startup, KoreanDeviceGetsTheKoreanIntro) {
    GameHarness g("Korean");
    g.Run(2.1);
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_EQ(TextOf(g, "txtIntro"), ClsStart::IntroText_K);
}

TEST(Startup, TimeScaleZeroHoldsTheLogo) {
    GameHarness g;
    g.Run(0.1);
    // With the scale at 0, five seconds of frames add nothing to the logo's time. Back at 1, it
    // needs only the rest: 0.1 + 2 = 2.1 s.
    g.scene().time().timeScale = 0;
    g.Run(5);
    EXPECT_TRUE(g.Active("PanLogo"));
    g.scene().time().timeScale = 1;
    g.Run(2);
    EXPECT_FALSE(g.Active("PanLogo"));
}

TEST(Startup, SecondLaunchGoesFromTheLogoStraightToTheStartScreen) {
    std::string dir;
    {
        // This harness only supplies a folder name to build on. Clearing the "-kept" folder makes
        // the next launch a true first one.
        GameHarness first;
        dir = first.dataDir() + "-kept";
        std::filesystem::remove_all(dir);
    }
    {
        GameHarness g("English", dir);
        g.Run(12.5);
        ASSERT_TRUE(g.Active("BtnGameStart"));
        ObjectMgr::instance->GameStartClick();  // reaches the menu: no longer a first game
        EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
        EXPECT_EQ(ClsData::G_LevelMode, 100);
        EXPECT_TRUE(g.Active("BtnPlayStart"));
        EXPECT_FALSE(g.Active("PanStart"));
    }
    {
        GameHarness g("English", dir);
        // The first harness is gone by now, so FirstGame can only be false here if it was read
        // back from the kept folder.
        g.Run(0.5);
        EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
        EXPECT_FALSE(g.Object("TM").activeSelf());
        g.Run(1.7);  // 2.2 s
        EXPECT_FALSE(g.Active("PanLogo"));
        EXPECT_TRUE(g.Active("PanStart"));
        EXPECT_TRUE(g.Active("BtnGameStart"));
        EXPECT_TRUE(g.Active("IntroClickMsg"));
        EXPECT_FALSE(g.Active("txtIntro"));
    }
    std::filesystem::remove_all(dir);
}

TEST(Startup, TallScreenNarrowsTheMenuPanels) {
    struct Case {
        // The taller the screen for its width, the smaller the scale: ratios of about 1.78, 2.0,
        // 2.08 and 2.17 give 1, 0.91, 0.89 and 0.88.
        float w, h, scaleX;
    } cases[] = {{1080, 1920, 1.f}, {1080, 2160, 0.91f}, {1080, 2250, 0.89f}, {1080, 2340, 0.88f}};
    for (auto c : cases) {
        GameHarness g;
        engine::Platform::Get().SetScreenSize({c.w, c.h});
        g.Run(0.05);
        EXPECT_FLOAT_EQ(g.Object("PanLogo").transform().localScale.x, c.scaleX)
            << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(g.Object("PanExch").transform().localScale.x, c.scaleX)
            << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace starsail
