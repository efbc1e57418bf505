// The command line: what each flag sets, and the one-line refusals.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace starsail::app {
namespace {

// Only for command lines that must be accepted. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value, so after a refusal the error is printed and the caller
// still gets the options as far as they were filled.
Options Parse(std::vector<std::string> argv) {
    Options o;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(argv, o, error)) << error;
    return o;
}

TEST(CommandLine, FlagsSetTheirOptions) {
    // The command word comes first, and each flag that takes a value finds it in the next element.
    // --headless and --autoplay take none, so the element after them must be read as a new flag.
    Options o = Parse({"play",
                       "--headless",
                       "--data-dir",
                       "/tmp/x",
                       "--lang",
                       "ko",
                       "--window",
                       "720x1280",
                       "--seed",
                       "42",
                       "--seconds",
                       "1.5",
                       "--speed",
                       "3",
                       "--script",
                       "s.txt",
                       "--screenshot-dir",
                       "shots",
                       "--dump-state",
                       "d.json",
                       "--autoplay",
                       "--mode",
                       "boss",
                       "--level",
                       "7",
                       "--pilot",
                       "human"});
    EXPECT_EQ(o.command, Options::Command::Play);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.lang, "ko");
    EXPECT_EQ(o.windowW, 720);
    EXPECT_EQ(o.windowH, 1280);
    EXPECT_EQ(o.seed, 42u);
    // An ASSERT, since the next line dereferences the optional and must not run when it is empty.
    ASSERT_TRUE(o.seconds.has_value());
    EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
    EXPECT_EQ(o.speed, 3);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.dumpState, "d.json");
    EXPECT_EQ(o.mode, "boss");
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.pilot, "human");
    // With --autoplay alone the mode is "sail" and the pilot "exact". These two lines also leave
    // out the command word, so a flag may stand first.
    EXPECT_EQ(Parse({"--autoplay"}).mode, "sail");
    EXPECT_EQ(Parse({"--autoplay"}).pilot, "exact");
}

TEST(CommandLine, SubCommandsKeepTheirOwnArguments) {
    // Everything after "tables" lands in args in its order, without the word itself. "--double" is
    // no flag of the main parser, yet it must pass through untouched rather than be refused as
    // unknown.
    Options o = Parse({"tables", "display", "--double", "12"});
    EXPECT_EQ(o.command, Options::Command::Tables);
    EXPECT_EQ(o.args, (std::vector<std::string>{"display", "--double", "12"}));
    EXPECT_EQ(Parse({"save", "dump", "f"}).command, Options::Command::Save);
    EXPECT_EQ(Parse({"--help"}).command, Options::Command::Help);
    EXPECT_EQ(Parse({"--version"}).command, Options::Command::Version);
}

TEST(CommandLine, BadInputIsRefusedWithAMessage) {
    // Each row pairs a refused command line with a piece of text its message must hold. That is
    // mostly the flag at fault, or the rule it breaks where the flag alone would say too little.
    // "10x10" has the right form and is still refused, so the size itself is checked too.
    struct Case {
        std::vector<std::string> argv;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--lang", "fr"}, "--lang"},
        {{"--lang"}, "needs a value"},
        {{"--window", "big"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seconds", "-2"}, "--seconds"},
        // No limit is the absence of the flag: none of these would ever end a run.
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "inf"}, "above 0"},
        {{"--seconds", "infinity"}, "above 0"},
        {{"--seconds", "nan"}, "above 0"},
        {{"--seconds", "1e999"}, "--seconds"},
        // An empty name would quietly mean the default folder or the current one.
        {{"--data-dir", ""}, "--data-dir needs a name"},
        {{"--assets", ""}, "--assets needs a name"},
        {{"--script", ""}, "--script needs a name"},
        {{"--screenshot-dir", ""}, "--screenshot-dir needs a name"},
        {{"--dump-state", ""}, "--dump-state needs a name"},
        {{"--speed", "4"}, "--speed"},
        {{"--headless", "--offscreen"}, "exclude"},
        {{"--autoplay", "--mode", "arcade"}, "--mode"},
        {{"--autoplay", "--level", "-1"}, "--level"},
        {{"--mode", "boss"}, "need --autoplay"},
        {{"--level", "3"}, "need --autoplay"},
        {{"--autoplay", "--pilot", "robot"}, "--pilot"},
        {{"--pilot", "human"}, "need --autoplay"},
        {{"--no-upgrades"}, "need --autoplay"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so nothing set by one refused line can reach the next.
        Options o;
        std::string error;
        // Prints the first and last element, enough to tell the rows apart.
        EXPECT_FALSE(ParseCommandLine(c.argv, o, error)) << c.argv[0] << " " << c.argv.back();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

}  // namespace
}  // namespace starsail::app
