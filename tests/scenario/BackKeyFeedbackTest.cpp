// The back key answers on every screen: the menu's three-step walk to the quit question keeps its
// screen codes and says each step, the story is skipped, pause resumes, the endless list closes,
// and where the key has nothing to do the player is told so.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "flow/ObjectMgr.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

// Plays the game through the harness and checks what one press of back does on each screen, by
// active panels, the hint toast and the static ClsData state. A press is a single step with the
// key down, then 0.7 seconds without input, so a check sees the screen after it has reacted and a
// hint must last that long to be read. Clicks are likewise followed by a short run before the next
// check. Each test builds its own harness, and within a test every part starts from the screen the
// part before it left.
void PressBack(testing::GameHarness& game) {
    engine::InputFrame back;
    back.back = true;
    game.Run(testing::GameHarness::kStep, back);
    game.Run(0.7);
}

// A hidden toast gives an empty string, so text left in its label from an earlier hint is not
// taken for a new one.
std::string Hint(testing::GameHarness& game) {
    if (!game.Active("PanHintToast")) return {};
    return game.Object("TxtHintToast").GetComponent<engine::Text>()->text;
}

TEST(BackKeyFeedback, TheMenuWalkKeepsItsCodesAndSaysEachStep) {
    testing::GameHarness game;
    game.ToMenu();
    ASSERT_EQ(ClsData::G_LevelMode, 100);
    // What must hold after one press: the screen code, the hint, and whether the quit question is
    // open.
    struct Step {
        int mode;
        const char* hint;
        bool asking;
    };
    // From 100 the codes go 90, 80, 80: the third press leaves the code alone, and only the open
    // question sets it apart from the second.
    const Step steps[] = {{90, "Press back again", false},
                          {80, "Press back once more to quit", false},
                          {80, "", true}};
    for (const auto& s : steps) {
        PressBack(game);
        EXPECT_EQ(ClsData::G_LevelMode, s.mode);
        EXPECT_EQ(game.Active("PanPopupGameEnd"), s.asking);
        // An empty hint means the toast is not checked, not that it must be gone.
        if (*s.hint) {
            EXPECT_EQ(Hint(game), s.hint);
        }
    }
}

TEST(BackKeyFeedback, StorySkipsPauseResumesAndPlaySaysTheKeyIsIdle) {
    testing::GameHarness game;
    game.Run(5);  // the first-launch story is scrolling
    ASSERT_TRUE(game.Active("BtnIntroSkip"));
    // The start button must be absent beforehand, or finding it after the press would prove
    // nothing.
    ASSERT_FALSE(game.Active("BtnGameStart"));
    PressBack(game);
    EXPECT_TRUE(game.Active("BtnGameStart")) << "the story was not skipped";
    EXPECT_FALSE(game.Active("BtnIntroSkip"));

    ASSERT_TRUE(game.Click("BtnGameStart"));
    game.Run(0.5);
    ASSERT_TRUE(game.Click("BtnPlayStart"));
    game.Run(0.5);
    ASSERT_TRUE(game.Click("BtnPanPopupSailStart"));
    game.Run(2);
    PressBack(game);
    // The press must leave the flight running as well as show the hint.
    EXPECT_TRUE(ClsData::G_IsPlay);
    EXPECT_EQ(Hint(game), "Back works on the buttons here");
    for (const auto& shown : engine::ui::ShownTexts(game.scene()))
        EXPECT_NE(shown.name, "BtnShipTxt")
            << "the menu's ship button shows in play, where it does nothing";

    ASSERT_TRUE(game.Click("BtnPlayPause"));
    game.Run(0.2);
    ASSERT_TRUE(game.Active("PanPopUpPause"));
    PressBack(game);
    EXPECT_FALSE(game.Active("PanPopUpPause")) << "back did not resume";
    // Closing the panel is not enough: with a time scale of 0 the game would still stand still.
    EXPECT_GT(game.scene().time().timeScale, 0);

    // Home again: the menu's ship button is back.
    ASSERT_TRUE(game.Click("BtnPlayPause"));
    game.Run(0.2);
    ASSERT_TRUE(game.Click("PanPopUpBtnHome"));
    game.Run(0.5);
    // One match among all shown texts is enough here, so the results are gathered and checked
    // after the loop; the check in play above fails on any match.
    bool shipShown = false;
    for (const auto& shown : engine::ui::ShownTexts(game.scene()))
        shipShown |= shown.name == "BtnShipTxt";
    EXPECT_TRUE(shipShown) << "the menu came back without its ship button";

    // A message over the ship screen after that takes the taps around its box.
    ASSERT_TRUE(game.Click("BtnShip"));
    game.Run(0.3);
    ASSERT_NE(ObjectMgr::instance, nullptr);
    ObjectMgr::instance->PopupMessageRun("test", 2);
    game.Run(0.1);
    engine::Vector2 tile;
    // The level-up button's centre serves as a point beside the message box. The raycast only asks
    // which object would take a tap there, so nothing is pressed.
    ASSERT_TRUE(engine::ui::ScreenCentre(game.Object("BtnLevelUP"), tile));
    auto* took = engine::ui::Raycast(game.scene(), tile);
    ASSERT_NE(took, nullptr);
    EXPECT_EQ(took->name, "PanPopupMessage") << "a tap beside the message reached " << took->name;
}

TEST(BackKeyFeedback, TheEndlessListClosesToTheMenu) {
    testing::GameHarness game;
    game.ToMenu();
    ASSERT_TRUE(game.Click("BtnPlayChannenge"));
    game.Run(0.3);
    ASSERT_TRUE(game.Active("PanEndLessList"));
    PressBack(game);
    EXPECT_FALSE(game.Active("PanEndLessList"));
    EXPECT_TRUE(game.Active("BtnPlayStart"));
    // 100 is the menu's own code. Had the same press also counted as the first step towards
    // quitting, it would be 90.
    EXPECT_EQ(ClsData::G_LevelMode, 100) << "the press walked on past the menu";
}

// A lost run says why and what helps; pause does not.
TEST(BackKeyFeedback, FailExplainsItselfAndPauseDoesNot) {
    testing::GameHarness game;
    game.ToMenu();
    ASSERT_TRUE(game.Click("BtnPlayStart"));
    game.Run(0.5);
    ASSERT_TRUE(game.Click("BtnPanPopupSailStart"));
    game.Run(1);
    ASSERT_TRUE(game.Click("BtnPlayPause"));
    game.Run(0.2);
    EXPECT_FALSE(game.Active("PanPopUpPauseReason"));
    for (const auto& shown : engine::ui::ShownTexts(game.scene()))
        EXPECT_NE(shown.name, "BtnShipTxt")
            << "the menu's ship button shows behind the pause pop-up";
    // Play is resumed first, so the lost-run screen does not open on top of a pause.
    ASSERT_TRUE(game.Click("PanPopUpBtnResume"));
    game.Run(0.2);
    // The loss is staged: the value is emptied and the game-over screen called directly, without
    // flying until the ship is lost.
    ClsData::PlayerInfo.HPrest_ = 0;
    ASSERT_NE(ObjectMgr::instance, nullptr);
    ObjectMgr::instance->gameOverScreenSet();
    game.Run(0.2);
    ASSERT_TRUE(game.Active("PanPopUpPauseReason"));
    const std::string why = game.Object("PanPopUpPauseReason").GetComponent<engine::Text>()->text;
    EXPECT_NE(why.find("Your ship was destroyed."), std::string::npos) << why;
    EXPECT_NE(why.find("hangar"), std::string::npos) << why;
    ASSERT_TRUE(game.Click("PanPopUpBtnRestart"));
    game.Run(0.2);
    // The reason must go away with the restart, or it could still be there at the next plain
    // pause.
    EXPECT_FALSE(game.Active("PanPopUpPauseReason"));
}

}  // namespace
}  // namespace starsail
