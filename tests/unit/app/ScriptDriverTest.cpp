// The script driver against a fake game: commands become input at the right frames, and the
// first failure names its line.
#include <gtest/gtest.h>

#include <map>

#include "app/ScriptDriver.h"
#include "engine/core/Scene.h"

namespace starsail::app {
namespace {

using PK = engine::PointerEvent::Kind;

// Stands in for the game: it answers the driver's questions from plain fields the test fills in,
// and records what the driver asks of it. The driver meets it only through ScriptHost.
class FakeHost final : public ScriptHost {
  public:
    engine::Scene scene;
    // Keyed by object name. An object without an entry has no text at all, which the driver must
    // report differently from a text that does not match.
    std::map<std::string, std::string> texts;
    std::vector<std::string> shots;
    // The only clock the driver sees. It moves when the Tick helper or a test moves it, so waits
    // and holds take no real time.
    double now = 0;

    engine::GameObject* FindObject(const std::string& name) override {
        // Hidden objects must be found too: "expect inactive Hidden" could not pass if a hidden
        // object looked like a missing one.
        return scene.FindIncludingInactive(name);
    }
    bool ScreenCentre(engine::GameObject& obj, engine::Vector2& px) override {
        // The local position is taken as pixels without any conversion, so an object placed at
        // (100, 200) is expected to be clicked at exactly (100, 200).
        px = {obj.transform().localPosition.x, obj.transform().localPosition.y};
        return true;
    }
    // A drag of 100 canvas units therefore covers 50 pixels.
    float PixelsPerCanvasUnit() override { return 0.5f; }
    std::optional<std::string> TextOf(engine::GameObject& obj) override {
        auto it = texts.find(obj.name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        shots.push_back(path);
        return true;
    }
    bool DumpState(const std::string&, std::string&) override { return true; }
    bool DumpTexts(const std::string&, std::string&) override { return true; }
    double Realtime() override { return now; }
    // Knows "back" alone. Any other name fails while the script runs, not while it loads, and the
    // pad test uses that to make its last line fail.
    bool Key(const std::string& name, engine::InputFrame& input, std::string& error) override {
        if (name != "back") {
            error = "no key " + name;
            return false;
        }
        input.back = true;
        return true;
    }
    std::vector<std::string> pad;  // "a down", "leftx 0.5"
    bool PadButton(const std::string& name, bool down, std::string&) override {
        pad.push_back(name + (down ? " down" : " up"));
        return true;
    }
    bool PadAxis(const std::string& name, float value, std::string&) override {
        // std::to_string writes six decimals, so 0.5 becomes "0.500000" and is cut to "0.50".
        pad.push_back(name + " " + std::to_string(value).substr(0, 4));
        return true;
    }
};

struct Frame {
    engine::InputFrame input;
    bool ok;
};

// Runs one frame, then moves the clock. The first call thus sees time 0 and the third sees 2/60 s,
// which the pad test counts on when it sets the clock by hand.
Frame Tick(ScriptDriver& d, FakeHost& h) {
    Frame f;
    f.ok = d.Tick(h, f.input);
    h.now += 1.0 / 60;
    return f;
}

TEST(ScriptDriver, ClickPressesThenReleasesAtTheObjectsCentre) {
    FakeHost h;
    h.scene.CreateObject("BtnGo").transform().localPosition = {100, 200, 0};
    ScriptDriver d;
    std::string error;
    // The comment and the blank line must not cost a frame: the very first tick below already
    // presses.
    ASSERT_TRUE(d.Load("# a comment\n\nclick BtnGo\n", error)) << error;
    Frame down = Tick(d, h);
    ASSERT_EQ(down.input.pointerCount, 1);
    EXPECT_EQ(down.input.pointer[0].kind, PK::Down);
    EXPECT_EQ(down.input.pointer[0].screen, (engine::Vector2{100, 200}));
    Frame up = Tick(d, h);
    ASSERT_EQ(up.input.pointerCount, 1);
    EXPECT_EQ(up.input.pointer[0].kind, PK::Up);
    // The script is finished with the release itself; no extra tick is needed.
    EXPECT_TRUE(d.finished());
}

TEST(ScriptDriver, WaitHoldsTheNextCommandForItsSeconds) {
    FakeHost h;
    ScriptDriver d;
    std::string error;
    ASSERT_TRUE(d.Load("wait 0.5\nkey back\n", error));
    int frames = 0;
    for (;; ++frames) {
        Frame f = Tick(d, h);
        ASSERT_TRUE(f.ok);
        if (f.input.back) break;
        // Keeps a wait that never ends from hanging the test.
        ASSERT_LT(frames, 100);
    }
    // Half a second at 60 frames a second is 30 frames. One either way is allowed, as the clock is
    // a sum of rounded 1/60 steps.
    EXPECT_NEAR(frames, 30, 1);
}

TEST(ScriptDriver, DragMovesInCanvasUnitsThenReleases) {
    FakeHost h;
    h.scene.CreateObject("Stick").transform().localPosition = {50, 50, 0};
    ScriptDriver d;
    std::string error;
    ASSERT_TRUE(d.Load("drag Stick 100 40 0.1\n", error));
    engine::PointerEvent last{};
    bool released = false;
    // The drag lasts 0.1 s, about 6 frames, so 20 ticks are ample.
    for (int i = 0; i < 20 && !released; ++i) {
        Frame f = Tick(d, h);
        for (int k = 0; k < f.input.pointerCount; ++k) {
            // Keeps the latest event of all frames, so the check after the loop looks at the
            // release and wants it at the end of the drag, not at the start.
            last = f.input.pointer[k];
            released |= last.kind == PK::Up;
        }
    }
    ASSERT_TRUE(released);
    // 0.5 pixels a canvas unit; canvas y up is window y down.
    EXPECT_EQ(last.screen, (engine::Vector2{100, 30}));
}

TEST(ScriptDriver, ExpectationsPassOrFailNamingTheLine) {
    FakeHost h;
    h.scene.CreateObject("Shown");
    h.scene.CreateObject("Hidden").SetActive(false);
    h.texts["Shown"] = "SAIL COMPLETED";
    struct Case {
        const char* script;
        bool passes;
        const char* mentions;
    } cases[] = {
        {"expect active Shown\nexpect inactive Hidden\nexpect text Shown SAIL COMPLETED\n", true,
         ""},
        {"expect active Shown\nexpect active Hidden\n", false, "line 2"},
        {"expect inactive Shown\n", false, "line 1"},
        {"\n\nexpect text Shown SAIL\n", false, "line 3"},
        {"click Nowhere\n", false, "Nowhere"},
        {"expect text Hidden x\n", false, "no text"},
    };
    for (const auto& c : cases) {
        ScriptDriver d;
        std::string error;
        ASSERT_TRUE(d.Load(c.script, error)) << error;
        bool ok = true;
        // Stops at the first failure so that the driver's error is the one of that line. The
        // longest script has three commands, so five ticks leave room.
        for (int i = 0; i < 5 && ok && !d.finished(); ++i) ok = Tick(d, h).ok;
        EXPECT_EQ(ok && d.error().empty(), c.passes) << c.script;
        if (!c.passes) {
            // Read from the driver, not from the local error: these scripts load well and fail
            // only when run.
            EXPECT_NE(d.error().find(c.mentions), std::string::npos) << d.error();
        }
    }
}

TEST(ScriptDriver, LinesThatDoNotParseAreRefusedWithTheirNumber) {
    // One character more than a frame's text can hold. It must be refused on loading, before any
    // frame is built.
    const std::string tooLong(engine::InputFrame::kMaxText + 1, 'x');
    const std::string bad[] = {"wait soon",        "click",    "drag A 1 2", "key",
                               "expect visible A", "fly away", "screenshot", "type",
                               "type " + tooLong};
    for (const std::string& line : bad) {
        ScriptDriver d;
        std::string error;
        EXPECT_FALSE(d.Load("wait 1\n" + line + "\n", error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(ScriptDriver, PadPressesForOneFrameAndHoldsAnAxisForItsSeconds) {
    FakeHost h;
    ScriptDriver d;
    std::string error;
    ASSERT_TRUE(d.Load("pad a\npad-axis leftx 0.5 1\nkey nothing\n", error)) << error;
    Tick(d, h);
    EXPECT_EQ(h.pad, (std::vector<std::string>{"a down"}));
    Tick(d, h);  // released, and nothing more in that frame
    EXPECT_EQ(h.pad, (std::vector<std::string>{"a down", "a up"}));
    Tick(d, h);
    EXPECT_EQ(h.pad.back(), "leftx 0.50");
    // The hold lasts 1 s and so ends at about 1.033 s. 0.95 lies before that and must add no
    // entry; 1.05 lies after it and must bring the axis back to 0.
    h.now = 0.95;  // the hold began at 2/60 s
    Tick(d, h);
    EXPECT_EQ(h.pad.size(), 3u) << "held for its second";
    h.now = 1.05;
    Tick(d, h);
    EXPECT_EQ(h.pad.back(), "leftx 0.00");
    const Frame f = Tick(d, h);
    EXPECT_FALSE(f.ok);
    EXPECT_NE(d.error().find("line 3"), std::string::npos) << d.error();

    // In turn: no button name, an axis value out of range, and no hold time.
    for (const char* bad : {"pad\n", "pad-axis leftx 2 1\n", "pad-axis leftx 0.5\n"})
        EXPECT_FALSE(d.Load(bad, error)) << bad;
}

// The text after one blank goes into one frame as written, blanks inside it included.
TEST(ScriptDriver, TypeAddsItsTextToOneFrame) {
    FakeHost h;
    ScriptDriver d;
    std::string error;
    // Two blanks follow the first "type": one separates, the other belongs to the text. The second
    // text is not ASCII and its bytes must arrive unchanged.
    ASSERT_TRUE(d.Load("type  Ada L\ntype \xED\x95\x9C\n", error)) << error;
    EXPECT_EQ(Tick(d, h).input.typed(), " Ada L");
    EXPECT_EQ(Tick(d, h).input.typed(), "\xED\x95\x9C");
    // Ticking past the end of the script is allowed and types nothing again.
    EXPECT_EQ(Tick(d, h).input.typed(), "");
}

}  // namespace
}  // namespace starsail::app
