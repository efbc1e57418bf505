// The starsail program itself: its command line, scripted runs, and what an offscreen run draws.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backends/Backend.h"
#include "engine/backends/sdl/SdlBackend.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out;  // standard output and error together
};

Result Starsail(const std::string& args) {
    std::string cmd = std::string(STARSAIL_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("starsail-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string(); }

  private:
    static inline int counter_ = 0;
    fs::path path_;
};

std::string WriteScript(const TempDir& dir, const std::string& text) {
    std::string path = dir / "script.txt";
    std::ofstream(path) << text;
    return path;
}

TEST(GameRun, VersionHelpAndRefusals) {
    EXPECT_EQ(Starsail("--version").code, 0);
    Result help = Starsail("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--dump-state"), std::string::npos);
    Result bogus = Starsail("--bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_EQ(bogus.out, "starsail: unknown option '--bogus' (see starsail --help)\n");
    TempDir dir;
    Result noAssets =
        Starsail("--headless --seconds 1 --data-dir " + dir.str() + " --assets " + (dir / "none"));
    EXPECT_EQ(noAssets.code, 1);
    EXPECT_NE(noAssets.out.find("assets folder"), std::string::npos) << noAssets.out;
}

TEST(GameRun, NumberTextsOfTheInterface) {
    struct Case {
        const char* args;
        const char* line;
    } cases[] = {{"--double 1234567", "1,234 K\n"},
                 {"--double 999999", "999,999\n"},
                 {"--time 90", "1M 30S\n"},
                 {"--time 90000", "1D 1H\n"}};
    for (auto c : cases) {
        Result r = Starsail(std::string("tables display ") + c.args);
        EXPECT_EQ(r.code, 0) << c.args;
        EXPECT_EQ(r.out, c.line) << c.args;
    }
    EXPECT_NE(Starsail("tables display --double lots").code, 0);
}

TEST(GameRun, ScriptReachesTheMenuAndDumpsTheState) {
    TempDir dir;
    std::string script =
        WriteScript(dir,
                    "wait 2.5\n"
                    "expect active PanStart\n"
                    "expect text txtIntro " +
                        std::string("In 2099, the earth") + "\n");  // fails: the text goes on
    Result r = Starsail("--headless --data-dir " + (dir / "data") + " --script " + script);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("script line 3"), std::string::npos) << r.out;

    std::string ok = WriteScript(dir,
                                 "wait 12.2\n"
                                 "expect active BtnGameStart\n"
                                 "click BtnGameStart\n"
                                 "wait 0.2\n"
                                 "expect active BtnPlayStart\n"
                                 "expect inactive PanStart\n");
    Result menu = Starsail("--headless --data-dir " + (dir / "data") + " --script " + ok +
                           " --dump-state " + (dir / "state.json"));
    EXPECT_EQ(menu.code, 0) << menu.out;
    std::ifstream in(dir / "state.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"G_LevelMode\": 100"), std::string::npos);
    EXPECT_NE(json.find("\"FirstGame\": false"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data/Data/Cdsz4d17jugbmp0y7u8dazq.icfg"));
}

// The share of pixels in a rectangle that are much brighter than the dark backdrop.
double Ink(const engine::FrameCapture& f, int x0, int y0, int x1, int y1) {
    int bright = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) {
            const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
            if (p[0] + p[1] + p[2] > 3 * 150) ++bright;
        }
    return total ? static_cast<double>(bright) / total : 0;
}

TEST(GameRun, OffscreenStartScreenDrawsTheKoreanStory) {
    TempDir dir;
    std::string script = WriteScript(dir,
                                     "wait 9.6\n"
                                     "screenshot intro.png\n"
                                     "wait 2.8\n"
                                     "expect active BtnGameStart\n"
                                     "screenshot start.png\n");
    Result r = Starsail("--offscreen --window 360x640 --lang ko --data-dir " + (dir / "data") +
                        " --script " + script + " --screenshot-dir " + dir.str());
    ASSERT_EQ(r.code, 0) << r.out;
    engine::FrameCapture intro, start;
    ASSERT_TRUE(engine::SdlBackend::LoadPng(dir / "intro.png", intro));
    ASSERT_TRUE(engine::SdlBackend::LoadPng(dir / "start.png", start));
    ASSERT_EQ(intro.width, 360);
    ASSERT_EQ(intro.height, 640);
    // The story sits in the middle of the screen once it has scrolled up: glyph strokes there,
    // little ink at all in the empty band below it.
    double storyInk = Ink(intro, 30, 150, 330, 330);
    EXPECT_GT(storyInk, 0.03) << "no text drawn where the story is";
    EXPECT_LT(storyInk, 0.6) << "solid blocks, not glyphs";
    // The start button's rounded frame and label are drawn on the start screen.
    EXPECT_GT(Ink(start, 110, 500, 250, 560), 0.02);
}

}  // namespace

// The pilot plays each side mode from a fresh folder to results of its own, restarting or going
// on after each one.
TEST(GameRun, ThePilotPlaysEverySideMode) {
    const struct {
        const char* mode;
        const char* result;  // a line the pilot must write
    } cases[] = {
        {"training", "training level 0: cleared in "},
        // Won or lost and at which wave depends on what the first rewards bought.
        {"boss", "boss level 0: "},
        {"endless", "endless wave "},
        {"endless2", "endless2 wave "},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Result r = Starsail(std::string("--headless --autoplay --seed 2 --seconds 80 --mode ") +
                            c.mode + " --data-dir " + dir.str());
        EXPECT_EQ(r.code, 0) << c.mode << "\n" << r.out;
        EXPECT_NE(r.out.find(c.result), std::string::npos) << c.mode << "\n" << r.out;
        // More than one game: the pilot goes on after its first result.
        const size_t first = r.out.find(std::string(c.mode) + " ");
        ASSERT_NE(first, std::string::npos) << r.out;
        EXPECT_NE(r.out.find(std::string("\n") + c.mode + " ", first + 1), std::string::npos)
            << c.mode << "\n"
            << r.out;
    }
    // A boss level from the command line is the first the pilot fights.
    TempDir dir;
    Result r = Starsail("--headless --autoplay --seconds 40 --mode boss --level 3 --data-dir " +
                        dir.str());
    EXPECT_NE(r.out.find("boss level 3: "), std::string::npos) << r.out;
}

// The human-like pilot repeats itself for a seed, flies differently from the exact one and for
// another seed, and writes its road lines and the voyage's summary.
TEST(GameRun, TheHumanPilotRepeatsForASeed) {
    auto fly = [](const std::string& args) {
        TempDir dir;
        Result r =
            Starsail("--headless --autoplay --seconds 400 " + args + " --data-dir " + dir.str());
        EXPECT_EQ(r.code, 0) << r.out;
        return r.out;
    };
    const std::string human = fly("--pilot human --seed 4");
    EXPECT_EQ(fly("--pilot human --seed 4"), human);
    EXPECT_NE(fly("--pilot human --seed 5"), human);
    EXPECT_NE(fly("--seed 4"), human);
    EXPECT_NE(human.find("road 0: "), std::string::npos) << human;
    EXPECT_NE(human.find(", tries 1, mission "), std::string::npos) << human;
    EXPECT_NE(human.find("summary: pilot human, "), std::string::npos) << human;
    // Without upgrades the pilot never visits the hangar.
    const std::string bare = fly("--pilot human --no-upgrades --seed 4");
    EXPECT_EQ(bare.find("rewards collected"), std::string::npos) << bare;
    EXPECT_NE(bare.find("hangar visits 0"), std::string::npos) << bare;
}
