// Game controllers through SDL, with its virtual controller: plugged in and out while running,
// presses counted once, the stick steering until the controller goes.
#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

TEST(SdlPads, ControllersComeAndGoAndUnpluggingLetsGoOfTheStick) {
    SdlPads pads;
    std::string error;
    ASSERT_TRUE(pads.AttachVirtual(error)) << error;
    InputFrame f;
    pads.Poll(f);
    EXPECT_EQ(pads.connected(), 1u) << "plugged in while running";

    ASSERT_TRUE(pads.SetVirtualButton("a", true));
    ASSERT_TRUE(pads.SetVirtualAxis("leftx", -1));
    f = {};
    pads.Poll(f);
    EXPECT_TRUE(f.submit);
    EXPECT_FLOAT_EQ(f.axis.x, -1);
    f = {};
    pads.Poll(f);
    EXPECT_FALSE(f.submit) << "a held button presses once";
    EXPECT_FLOAT_EQ(f.axis.x, -1);

    ASSERT_TRUE(pads.SetVirtualAxis("leftx", 0.1f));
    f = {};
    pads.Poll(f);
    EXPECT_EQ(f.axis.x, 0) << "inside the dead zone";

    // The keys win over the stick.
    ASSERT_TRUE(pads.SetVirtualAxis("lefty", 1));
    f = {};
    f.axis = {1, 0};
    pads.Poll(f);
    EXPECT_EQ(f.axis.x, 1);
    EXPECT_EQ(f.axis.y, 0);
    f = {};
    pads.Poll(f);
    EXPECT_FLOAT_EQ(f.axis.y, -1) << "down on the stick is down in the game";

    // Unplugged mid-drag: the stick lets go, nothing is left open.
    pads.DetachVirtual();
    f = {};
    pads.Poll(f);
    EXPECT_EQ(pads.connected(), 0u);
    EXPECT_EQ(f.axis.x, 0);
    EXPECT_EQ(f.axis.y, 0);
    EXPECT_FALSE(pads.SetVirtualButton("a", true));

    EXPECT_FALSE(pads.AttachVirtual(error) && pads.SetVirtualButton("nonsense", true));
}

TEST(SdlKeys, KeysByNameBecomeTheGamesActions) {
    struct Case {
        const char* name;
        bool used;
    } cases[] = {{"Up", true}, {"Return", true}, {"Space", true},       {"Escape", true},
                 {"P", true},  {"Q", false},     {"no such key", false}};
    for (const auto& c : cases) {
        InputFrame f;
        EXPECT_EQ(SdlKeys::ApplyNamed(c.name, f), c.used) << c.name;
    }
    InputFrame f;
    SdlKeys::ApplyNamed("Left", f);
    EXPECT_EQ(f.navigate, NavMove::Left);
    SdlKeys::ApplyNamed("Return", f);
    EXPECT_TRUE(f.submit);
    SdlKeys::ApplyNamed("Escape", f);
    EXPECT_TRUE(f.back);
    SdlKeys::ApplyNamed("P", f);
    EXPECT_TRUE(f.pause);
}

// While a text field edits, letters, Space and the arrows type or do nothing; Enter, Escape and
// Backspace work the entry instead of pressing, going back or steering.
TEST(SdlKeys, WhileTextIsTypedKeysWorkTheEntry) {
    Platform::Get().SetTextInput(true);
    InputFrame f;
    for (const char* name : {"Space", "P", "Up", "Q"}) EXPECT_FALSE(SdlKeys::ApplyNamed(name, f));
    EXPECT_TRUE(SdlKeys::ApplyNamed("Return", f));
    EXPECT_TRUE(SdlKeys::ApplyNamed("Escape", f));
    EXPECT_TRUE(SdlKeys::ApplyNamed("Backspace", f));
    EXPECT_TRUE(SdlKeys::ApplyNamed("Backspace", f));
    Platform::Get().SetTextInput(false);
    EXPECT_TRUE(f.textDone);
    EXPECT_TRUE(f.textCancel);
    EXPECT_EQ(f.erase, 2);
    EXPECT_FALSE(f.submit || f.back || f.pause);
    EXPECT_EQ(f.navigate, NavMove::None);
    EXPECT_TRUE(SdlKeys::ApplyNamed("Return", f));
    EXPECT_TRUE(f.submit);
}

}  // namespace
}  // namespace engine
