// The keyboard and the pad in the running game: the focus moves between the controls on screen,
// shows, and presses them as a tap would; the back and pause keys; and the real program driven
// by keys and by SDL's virtual game controller through the script driver, headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameHarness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "state/ClsData.h"

namespace starsail {
namespace {

using engine::NavMove;
using testing::GameHarness;

// The tests fill this by position, and three of the four fields are bools, so a changed order
// would still compile and press other keys. {NavMove::None, true} submits, {NavMove::None, false,
// true} pauses, and {NavMove::None, false, false, true} goes back.
struct Keys {
    NavMove move = NavMove::None;
    bool submit = false, pause = false, back = false;
};

// One frame with these keys; the focused control's name after it.
std::string Press(GameHarness& g, Keys k) {
    // A new frame for each call, so nothing stays pressed from the call before, and two calls in a
    // row count as two separate presses.
    engine::InputFrame in;
    in.navigate = k.move;
    in.submit = k.submit;
    in.pause = k.pause;
    in.back = k.back;
    g.scene().Step(GameHarness::kStep, in);
    auto* focus = engine::EventSystem::Of(g.scene())->focused();
    // With nothing focused the result is an empty string, which no expected name matches, so a
    // lost focus fails the comparison instead of crashing.
    return focus ? focus->name : std::string();
}

TEST(KeyboardPad, FocusMovesBetweenTheControlsOnScreenAndPressesThem) {
    GameHarness g;
    g.ToMenu();
    // The first step takes the control nearest the top: the sail button.
    ASSERT_EQ(Press(g, {NavMove::Down}), "BtnPlayStart");
    auto* sail = g.Object("BtnPlayStart").GetComponent<engine::Selectable>();
    EXPECT_TRUE(sail->isFocused());
    auto* frame = g.Object("BtnPlayStart").GetComponent<engine::Image>();
    // The sail button already has the focus here, so its resting border can no longer be read from
    // it. The boss button, still unfocused, lends its own; this needs both buttons to share the
    // same blue at rest.
    const engine::Color ownBorder =
        g.Object("BtnPlayBoss").GetComponent<engine::Image>()->borderColor;
    EXPECT_EQ(frame->borderColor.b, sail->focusedBorderColor.b) << "the focus shows";
    // Up at the topmost control keeps the focus and does not wrap round to the bottom.
    EXPECT_EQ(Press(g, {NavMove::Up}), "BtnPlayStart") << "nothing above it";
    EXPECT_EQ(Press(g, {NavMove::Down}), "BtnPlayBoss");
    EXPECT_FALSE(sail->isFocused());
    EXPECT_EQ(frame->borderColor.b, ownBorder.b) << "and goes with the focus";
    EXPECT_EQ(Press(g, {NavMove::Down}), "BtnItem");
    // Submit without a move presses the control that already has the focus, here BtnItem from the
    // step before.
    Press(g, {NavMove::None, true});
    // 0.1 s is 6 frames without input, so the press is not repeated while the panel opens.
    g.Run(0.1);
    EXPECT_TRUE(g.Active("PanItem")) << "Enter pressed the items button";
    Press(g, {NavMove::None, false, false, true});
    g.Run(0.1);
    EXPECT_FALSE(g.Active("PanItem")) << "the back key closed it";

    // The focus stayed where it was; under a pop-up only its own controls take it.
    ASSERT_EQ(Press(g, {NavMove::Up}), "BtnPlayBoss");
    // Two steps up from BtnItem lead through BtnPlayBoss to the sail button, which shows that
    // opening and closing the panel did not reset the focus.
    ASSERT_EQ(Press(g, {NavMove::Up}), "BtnPlayStart");
    Press(g, {NavMove::None, true});
    g.Run(0.2);
    ASSERT_TRUE(g.Active("PanPopupSailStart"));
    const std::string inPopup = Press(g, {NavMove::Down});
    EXPECT_EQ(inPopup, "BtnPanPopupSailStart");
    Press(g, {NavMove::None, true});
    // The sail has to be running before the pause key is tried, hence the long wait and the check
    // of G_IsPlay.
    g.Run(3);
    ASSERT_TRUE(ClsData::G_IsPlay);

    // The pause key pauses and resumes.
    Press(g, {NavMove::None, false, true});
    g.Run(0.1);
    EXPECT_TRUE(g.Active("PanPopUpPause"));
    // Run counts fixed steps, not game time, so its frames still pass while timeScale is 0 and the
    // second press can resume.
    EXPECT_EQ(g.scene().time().timeScale, 0);
    Press(g, {NavMove::None, false, true});
    g.Run(0.1);
    EXPECT_FALSE(g.Active("PanPopUpPause"));
    EXPECT_GT(g.scene().time().timeScale, 0);
}

// Walks the settings panel far enough in both directions to meet its controls, noting where each
// step lands, and compares the music slider's value before and after.
TEST(KeyboardPad, SlidersAreLeftToThePointer) {
    GameHarness g;
    g.ToMenu();
    ASSERT_TRUE(g.Click("BtnSetting"));
    g.Run(0.1);
    const auto volume = g.Object("SliderBGM").GetComponent<engine::Slider>()->value();
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) seen.push_back(Press(g, {NavMove::Down}));
    for (int i = 0; i < 12; ++i) seen.push_back(Press(g, {NavMove::Up}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "SliderBGM"), 0);
    // Guards the check above: if the focus never moved at all, the slider would be missing from
    // the list too and the test would pass for nothing.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "BtnLeaderboard"), seen.end());
    EXPECT_EQ(g.Object("SliderBGM").GetComponent<engine::Slider>()->value(), volume);
}

// `env` goes before the command, as in "USER=Grace".
std::string RunScript(const std::string& name, const std::string& script,
                      const std::string& env = {}) {
    // The test's name keeps the scripts of one process apart, and the process id keeps parallel
    // runs apart.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("starsail-" + name + "-" + std::to_string(::getpid()));
    // A run that was killed may have left its folder behind under the same process id; old saves
    // there would change the start of the game.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program reads it.
    std::ofstream(dir / "run.script") << script;
    const std::string cmd =
        env + " " + std::string(STARSAIL_BINARY) + " --headless --seed 4 --data-dir " +
        (dir / "data").string() + " --script " + (dir / "run.script").string() + " --dump-state " +
        (dir / "state.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    // Blocks until the program ends, so its output and state files are complete when they are read
    // below.
    const int rc = std::system(cmd.c_str());
    std::stringstream out, state;
    out << std::ifstream(dir / "out.txt").rdbuf();
    state << std::ifstream(dir / "state.json").rdbuf();
    // Both files are already in memory by now, so the folder can go before the checks, and a
    // failure leaves nothing behind.
    std::filesystem::remove_all(dir);
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a string. After a failed run the caller still gets whatever state was dumped.
    EXPECT_EQ(rc, 0) << out.str();
    return state.str();
}

// Each Down only gives the focus and the key after it presses, so the pairs must stay together.
// Return and Space take turns as the pressing key, which covers both.
TEST(KeyboardPad, TheProgramPlaysWithKeysThroughTheScriptDriver) {
    const std::string state = RunScript("keys",
                                        "wait 12.5\n"
                                        "key Down\n"
                                        "key Return\n"
                                        "wait 0.5\n"
                                        "expect active BtnPlayStart\n"
                                        "key Down\n"
                                        "key Space\n"
                                        "wait 0.2\n"
                                        "expect active PanPopupSailStart\n"
                                        "key Down\n"
                                        "key Return\n"
                                        "wait 3\n"
                                        "expect active PanRoadInfo\n"
                                        "key P\n"
                                        "wait 0.2\n"
                                        "expect active PanPopUpPause\n"
                                        "key P\n"
                                        "wait 0.3\n"
                                        "expect inactive PanPopUpPause\n");
    // The state is dumped at the end of the script, after the second P, so this also shows that
    // pausing and resuming did not end the sail.
    EXPECT_NE(state.find("\"G_IsPlay\": true"), std::string::npos) << state.substr(0, 400);
}

// The same walk as with the keys, using the pad's down button to focus, a to press and start to
// pause. The stick is pushed before the pause, while the ship can still turn.
TEST(KeyboardPad, TheProgramPlaysWithAVirtualGamepad) {
    const std::string state = RunScript("pad",
                                        "wait 12.5\n"
                                        "pad dpdown\n"
                                        "pad a\n"
                                        "wait 0.5\n"
                                        "expect active BtnPlayStart\n"
                                        "pad dpdown\n"
                                        "pad a\n"
                                        "wait 0.2\n"
                                        "expect active PanPopupSailStart\n"
                                        "pad dpdown\n"
                                        "pad a\n"
                                        "wait 3\n"
                                        "expect active PanRoadInfo\n"
                                        "pad-axis leftx 1 0.5\n"
                                        "wait 0.2\n"
                                        "pad start\n"
                                        "wait 0.2\n"
                                        "expect active PanPopUpPause\n"
                                        "pad start\n"
                                        "wait 0.3\n"
                                        "expect inactive PanPopUpPause\n");
    EXPECT_NE(state.find("\"G_IsPlay\": true"), std::string::npos) << state.substr(0, 400);
    // The stick pushed right turned the ship's nose to the right: -90 degrees.
    EXPECT_NE(state.find("\"G_PlayerBodyangle\": -90"), std::string::npos) << state.substr(0, 2000);
}

// The settings' name field typed with the keyboard: the system user's name first, then the
// entry, cut at 32 bytes, which sign-in then uses. Letters typed there do not act as keys.
TEST(KeyboardPad, ThePlayerTypesTheirNameInTheSettings) {
    // The second space after "type" belongs to the entry: "Grace" and " Hopperr" less one letter
    // give "Grace Hopper", 12 bytes. The next entry begins with P, the pause key elsewhere, and
    // Escape drops it without closing the panel. The last one adds ", the admiral of the", 20
    // bytes, which makes 32, so " fleet" is cut; a second click on the field ends that entry.
    const std::string state =
        RunScript("name",
                  "wait 12.5\n"
                  "click BtnGameStart\n"
                  "wait 0.5\n"
                  "click BtnSetting\n"
                  "wait 0.2\n"
                  "expect text BtnPlayerNameTxt Grace\n"
                  "click BtnPlayerName\n"
                  "type  Hopperr\n"
                  "key Backspace\n"
                  "key Return\n"
                  "wait 0.1\n"
                  "expect text BtnPlayerNameTxt Grace Hopper\n"
                  "expect active PanSetting\n"
                  "click BtnPlayerName\n"
                  "type P-the-admiral-of-the-fleet\n"
                  "key Escape\n"
                  "wait 0.1\n"
                  "expect text BtnPlayerNameTxt Grace Hopper\n"
                  "expect active PanSetting\n"
                  "click BtnPlayerName\n"
                  "type , the admiral of the fleet\n"
                  "click BtnPlayerName\n"
                  "wait 0.1\n"
                  "expect text BtnPlayerNameTxt Grace Hopper, the admiral of the\n"
                  "click BtnLeaderboard\n"
                  "wait 0.1\n",
                  "USER=Grace LOGNAME=Grace");
    // The closing quote is part of the search, so a name that ran on past the 32nd byte would not
    // match.
    EXPECT_NE(state.find("\"G_UserID\": \"Grace Hopper, the admiral of the\""), std::string::npos)
        << state.substr(0, 600);
}

}  // namespace
}  // namespace starsail
