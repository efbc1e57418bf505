// The ship screen in the real program, drawn offscreen: scripted taps level a part and open the
// weapon list, and the pictures show the hangar and the list where a player looks for them.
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

int RunStarsail(const std::string& args, std::string& out) {
    std::string cmd = std::string(STARSAIL_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The share of pixels in the box that are bright cyan (the ship's colour) or warm gold.
struct Colours {
    double cyan = 0, gold = 0;
};
Colours Sample(const engine::FrameCapture& f, int x0, int y0, int x1, int y1) {
    int cyan = 0, gold = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) {
            const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
            if (p[2] > 170 && p[1] > 150 && p[0] < 140) ++cyan;
            if (p[0] > 200 && p[1] > 150 && p[2] < 120) ++gold;
        }
    return {total ? double(cyan) / total : 0, total ? double(gold) / total : 0};
}

TEST(ShipScreenShot, HangarAndWeaponListAreDrawnAndAnswerTaps) {
    const fs::path dir =
        fs::temp_directory_path() / ("starsail-e2e-ship-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script) << "wait 12.5\n"
                             "click BtnGameStart\n"
                             "wait 0.5\n"
                             "click BtnShip\n"
                             "wait 0.3\n"
                             "expect active PanShip\n"
                             "expect text txtDetailTitle Laser 1\n"
                             "click SP5\n"
                             "wait 0.2\n"
                             "expect text txtDetailTitle Armor\n"
                             "click BtnLevelUP\n"
                             "wait 0.2\n"
                             "expect text txtDetailLevel 1\n"
                             "expect text SP5Level 1\n"
                             "screenshot hangar.png\n"
                             "click SP0\n"
                             "wait 0.2\n"
                             "click BtnWeaponList\n"
                             "wait 0.3\n"
                             "expect active PanWeaponList\n"
                             "screenshot weapons.png\n";
    std::string out;
    const int code =
        RunStarsail("--offscreen --window 360x640 --data-dir " + (dir / "data").string() +
                        " --script " + script + " --screenshot-dir " + dir.string(),
                    out);
    ASSERT_EQ(code, 0) << out;
    engine::FrameCapture hangar, weapons;
    ASSERT_TRUE(engine::SdlBackend::LoadPng((dir / "hangar.png").string(), hangar));
    ASSERT_TRUE(engine::SdlBackend::LoadPng((dir / "weapons.png").string(), weapons));
    ASSERT_EQ(hangar.width, 360);
    // The ship's cyan outline glows across the hangar's middle band; the selected tile's gold
    // frame and the level badges show over it.
    const Colours ship = Sample(hangar, 10, 180, 350, 500);
    EXPECT_GT(ship.cyan, 0.02) << ship.cyan;
    EXPECT_GT(ship.gold, 0.001) << ship.gold;
    // The weapon list covers the hangar: its cyan ship outline is gone under the list, while the
    // mounted weapon's tile is framed in gold.
    const Colours list = Sample(weapons, 10, 180, 350, 500);
    EXPECT_LT(list.cyan, ship.cyan / 2) << list.cyan;
    EXPECT_GT(list.gold, 0.001) << list.gold;
    fs::remove_all(dir);
}

}  // namespace
