// The starsail program and its saves under every way a run can end: stop signals in each
// backend, a second game on the same folder, saves that fail, processes killed at random points,
// and (as root, on a loop-mounted ext4 or a small tmpfs) a full disk and a power cut.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PrivateDisplay.h"
#include "engine/platform/Files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kFixtures = fs::path(STARSAIL_FIXTURES_DIR) / "saves";
constexpr const char* kRoadFile = "wAIDtd9Bnfws6qGc3sePgp4.icfg";
constexpr const char* kPlayerFile = "Id4Ebnwsf8esqhc3srgp2Ws.icfg";

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A starsail process with its standard output and error read as they come, each line stamped
// with the time it arrived.
class Game {
  public:
    explicit Game(const std::vector<std::string>& args, const std::string& display = {}) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            if (display.empty()) {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
            } else {
                setenv("DISPLAY", display.c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
            }
            std::vector<char*> argv{const_cast<char*>(STARSAIL_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(STARSAIL_BINARY, argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
        started_ = Clock::now();
    }
    ~Game() {
        if (pid_ > 0 && code_ == kRunning) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) close(out_);
    }

    // Reads what has come, waiting up to `ms` for more.
    void Pump(int ms) {
        pollfd p{out_, POLLIN, 0};
        if (out_ < 0 || poll(&p, 1, ms) <= 0) return;
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return;
        const double at = Seconds();
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                partial_ += buf[i];
                continue;
            }
            lines_.push_back({partial_, at});
            text_ += partial_ + "\n";
            partial_.clear();
        }
    }
    // Waits (reading) until a line starting with `prefix` has come; false after `seconds`.
    bool WaitFor(const std::string& prefix, double seconds) {
        for (size_t seen = 0; Seconds() < seconds;) {
            for (; seen < lines_.size(); ++seen)
                if (lines_[seen].text.rfind(prefix, 0) == 0) return true;
            if (Exited()) return false;
            Pump(20);
        }
        return false;
    }
    bool Exited() {
        if (code_ != kRunning) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return true;
    }
    // The exit status (the negative signal number when a signal ended it); reads to the end.
    int Wait(double seconds = 60) {
        while (!Exited() && Seconds() < seconds + 60) Pump(20);
        for (int i = 0; i < 50 && out_ >= 0; ++i) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) break;
            Pump(0);
        }
        return code_;
    }
    void Signal(int sig) { kill(pid_, sig); }
    double Seconds() const {
        return std::chrono::duration<double>(Clock::now() - started_).count();
    }
    pid_t pid() const { return pid_; }
    const std::string& text() const { return text_; }

    struct Line {
        std::string text;
        double at;
    };
    // The highest road the pilot reported finished before `before` seconds, or -1.
    int LastRoadBefore(double before) const {
        int road = -1;
        for (const Line& l : lines_) {
            int n = -1;
            if (l.at < before && std::sscanf(l.text.c_str(), "road %d: kills", &n) == 1)
                road = std::max(road, n);
        }
        return road;
    }

  private:
    static constexpr int kRunning = 1000;
    pid_t pid_ = -1;
    int out_ = -1;
    int code_ = kRunning;
    Clock::time_point started_;
    std::string partial_, text_;
    std::vector<Line> lines_;
};

// The JSON of `save dump FILE`, or empty when it fails.
std::string Dump(const fs::path& file) {
    Game g({"save", "dump", file.string()});
    return g.Wait() == 0 ? g.text() : std::string();
}

// Whether every save file of the folder reads (`save dump-dir`); the tool's message otherwise.
std::string AllRead(const fs::path& saves) {
    Game g({"save", "dump-dir", saves.string()});
    return g.Wait() == 0 ? std::string() : g.text();
}

// The saved road's index (-1 when there is none or it does not read).
int SavedRoad(const fs::path& data) {
    const std::string json = Dump(data / "Data" / kRoadFile);
    int road = -1;
    const size_t at = json.find("\"RIdx\": ");
    if (at != std::string::npos) road = std::atoi(json.c_str() + at + 8);
    return road;
}

class SaveSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("starsail-safety-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Data() const { return dir_ / "data"; }
    void PutFixtures() const {
        fs::create_directories(Data() / "Data");
        for (const auto& e : fs::directory_iterator(kFixtures))
            if (e.path().extension() == ".icfg")
                fs::copy_file(e.path(), Data() / "Data" / e.path().filename());
        for (const auto& e : fs::directory_iterator(Data() / "Data"))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    std::vector<std::string> Pilot() const {
        return {"--headless", "--autoplay", "--seed", "3", "--data-dir", Data().string()};
    }
    fs::path dir_;
};

// SIGTERM, SIGINT and SIGHUP end a headless run the way a quit does: the quit step's saves, and
// status 0. The voyage so far is in the files.
TEST_F(SaveSafety, StopSignalsAreAQuitThatSaves) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        fs::remove_all(Data());
        Game g(Pilot());
        ASSERT_TRUE(g.WaitFor("road 1:", 30)) << g.text();
        g.Signal(sig);
        EXPECT_EQ(g.Wait(), 0) << g.text();
        EXPECT_GE(SavedRoad(Data()), 2);
        for (const char* f :
             {kPlayerFile, "Rts3Klr7nND9fHaW46EewPx3.icfg", "Had4XmgW7klG9zpuv5Bes.icfg"})
            EXPECT_FALSE(Dump(Data() / "Data" / f).empty()) << f;
        EXPECT_FALSE(fs::exists(Data() / "Data" / "ErrorLog.log"))
            << Slurp(Data() / "Data" / "ErrorLog.log");
    }
}

// Offscreen and in a window (where closing the terminal sends SIGHUP) the same: the run ends
// through its normal end (the state dump is written) and the quit step saves. The saves are
// read once the menu is reached.
void SignalOnceInTheMenu(const fs::path& data, const fs::path& dump, const std::string& backend,
                         const std::string& display, int sig) {
    const auto before = fs::last_write_time(data / "Data" / kPlayerFile);
    std::vector<std::string> args = {"--autoplay", "--data-dir", data.string(), "--dump-state",
                                     dump.string()};
    if (!backend.empty()) args.insert(args.begin(), backend);
    Game g(args, display);
    ASSERT_TRUE(g.WaitFor("autoplay: reached the menu", 60)) << g.text();
    g.Signal(sig);
    EXPECT_EQ(g.Wait(), 0) << g.text();
    EXPECT_TRUE(fs::exists(dump)) << g.text();
    EXPECT_GT(fs::last_write_time(data / "Data" / kPlayerFile), before);
}

TEST_F(SaveSafety, OffscreenAStopSignalIsAQuit) {
    PutFixtures();
    SignalOnceInTheMenu(Data(), dir_ / "state.json", "--offscreen", "", SIGTERM);
}

TEST_F(SaveSafety, InAWindowAHangUpIsAQuit) {
    if (!fs::exists(e2e::kXvfb)) GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
    e2e::PrivateDisplay x;
    std::string error;
    ASSERT_TRUE(x.Start(error)) << error;
    PutFixtures();
    SignalOnceInTheMenu(Data(), dir_ / "state.json", "", x.display(), SIGHUP);
}

// One game per data folder: a second one says so and stops; the tools still read the folder,
// and pack will not write into it.
TEST_F(SaveSafety, ASecondGameOnTheSameFolderIsRefused) {
    Game first(Pilot());
    ASSERT_TRUE(first.WaitFor("road 0:", 30)) << first.text();
    Game second({"--headless", "--seconds", "1", "--data-dir", Data().string()});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(second.text(), "starsail: already running on the data folder " + Data().string() +
                                 " (process " + std::to_string(first.pid()) + ")\n");
    EXPECT_FALSE(Dump(Data() / "Data" / kRoadFile).empty());
    Game pack({"save", "pack", "PlayerInfo", (kFixtures / "Id4Ebnwsf8esqhc3srgp2Ws.json").string(),
               (Data() / "Data" / kPlayerFile).string()});
    EXPECT_EQ(pack.Wait(), 1);
    EXPECT_NE(pack.text().find("holds the data folder"), std::string::npos) << pack.text();
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.text();
    // Once it has quit, the folder is free again.
    Game third({"--headless", "--seconds", "1", "--data-dir", Data().string()});
    EXPECT_EQ(third.Wait(), 0) << third.text();
}

// A save that fails is told on the error output and in the error log, and the run ends with a
// non-zero status. A folder standing where the player record should be makes every player save
// fail (as root no permission bit would).
TEST_F(SaveSafety, FailedSavesAreToldAndEndTheRunNonZero) {
    fs::create_directories(Data() / "Data" / kPlayerFile / "in-the-way");
    Game g({"--headless", "--autoplay", "--seconds", "200", "--data-dir", Data().string()});
    EXPECT_EQ(g.Wait(), 1) << g.text();
    const std::string line = "error: ClsGameInfo::FilePlayerInfoSave=cannot replace " +
                             (Data() / "Data" / kPlayerFile).string();
    EXPECT_NE(g.text().find(line), std::string::npos) << g.text();
    EXPECT_NE(g.text().find("failed in this run: progress may be lost"), std::string::npos)
        << g.text();
    EXPECT_NE(Slurp(Data() / "Data" / "ErrorLog.log")
                  .find("::ClsGameInfo::FilePlayerInfoSave=cannot replace"),
              std::string::npos);
    // The road and the rest are saved all the same.
    EXPECT_GE(SavedRoad(Data()), 1);
}

// The start-up check writes a real file into the save folder itself.
TEST_F(SaveSafety, AStartWithoutAWritableSaveFolderIsRefused) {
    fs::create_directories(Data());
    std::ofstream(Data() / "Data") << "a file where the save folder should be";
    Game g({"--headless", "--seconds", "1", "--data-dir", Data().string()});
    EXPECT_EQ(g.Wait(), 1);
    EXPECT_EQ(g.text(),
              "starsail: cannot create the save folder " + (Data() / "Data").string() + "\n");
}

// The index of the shipped map's last road.
int LastShippedRoad() {
    const std::string roads =
        Slurp(fs::path(STARSAIL_SOURCE_DIR) / "assets" / "data" / "SpaceRoad.xml");
    int count = 0;
    for (size_t at = roads.find("<Road "); at != std::string::npos;
         at = roads.find("<Road ", at + 1))
        ++count;
    return count - 1;
}

// The crash harness: the pilot flies on one data folder, run after run, each killed without
// warning at a random moment. Every run must find the last one's saves readable (no file left
// short or empty, no unreadable copy made, no error logged), and no road the pilot reported
// a second and a half before the kill may be missing from the road file.
TEST_F(SaveSafety, RunsKilledAtRandomPointsLoseNoCompletedRoad) {
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> when(1.0, 3.5);
    // Time a road's saves may take to reach the disk: a flush on a busy machine's disk can take
    // most of a second, and the pilot flies several roads a second.
    constexpr double kMargin = 1.5;
    // The road file stays on the last road when the voyage is done (the runs fly on one folder).
    const int lastRoad = LastShippedRoad();
    int saved = -1;
    for (int run = 0; run < 4; ++run) {
        const double t = when(random);
        SCOPED_TRACE("run " + std::to_string(run) + " killed at " + std::to_string(t) + " s");
        Game g(Pilot());
        while (g.Seconds() < t && !g.Exited()) g.Pump(5);
        g.Signal(SIGKILL);
        ASSERT_EQ(g.Wait(), -SIGKILL) << g.text();
        const int reported = g.LastRoadBefore(t - kMargin);
        if (fs::exists(Data() / "Data" / kRoadFile)) {
            const int road = SavedRoad(Data());
            ASSERT_GE(road, 0) << "the road file does not read";
            EXPECT_GE(road, std::min(reported + 1, lastRoad)) << g.text();
            EXPECT_GE(road, saved);
            saved = road;
        } else {
            EXPECT_EQ(reported, -1) << g.text();
        }
        for (const auto& e : fs::directory_iterator(Data() / "Data")) {
            const std::string name = e.path().filename().string();
            if (engine::Files::IsTemporaryName(name)) continue;  // the next start clears them
            EXPECT_EQ(name.find(".unreadable"), std::string::npos) << name;
            if (e.path().extension() == ".icfg") {
                EXPECT_GT(fs::file_size(e.path()), 0u) << name;
            }
        }
        EXPECT_EQ(AllRead(Data() / "Data"), "");
        EXPECT_FALSE(fs::exists(Data() / "Data" / "ErrorLog.log"))
            << Slurp(Data() / "Data" / "ErrorLog.log");
    }
    // A clean start clears what the killed writers left and reads everything.
    Game g({"--headless", "--seconds", "13", "--data-dir", Data().string()});
    EXPECT_EQ(g.Wait(), 0) << g.text();
    for (const auto& e : fs::directory_iterator(Data() / "Data"))
        EXPECT_FALSE(engine::Files::IsTemporaryName(e.path().filename().string())) << e.path();
    EXPECT_FALSE(fs::exists(Data() / "Data" / "ErrorLog.log"));
}

// A file system of our own, mounted for one test; only root may, and the test is skipped
// otherwise.
class Mount {
  public:
    // A loop-mounted ext4 image of `mib` MiB with `options`, or a tmpfs of `kib` KiB.
    bool Ext4(const fs::path& image, const fs::path& at, int mib, const std::string& options) {
        image_ = image;
        const std::string make = "truncate -s " + std::to_string(mib) + "M " + image.string() +
                                 " && mkfs.ext4 -q -F " + image.string() + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return false;
        return Mount_(at, "mount -o loop," + options + " " + image.string() + " " + at.string());
    }
    bool Tmpfs(const fs::path& at, int kib) {
        return Mount_(at,
                      "mount -t tmpfs -o size=" + std::to_string(kib) + "k tmpfs " + at.string());
    }
    bool Remount() {
        Unmount();
        return Mount_(at_, "mount -o loop " + image_.string() + " " + at_.string());
    }
    void Unmount() {
        if (!mounted_) return;
        // A file system shut down by the power cut refuses a plain unmount now and then.
        for (int i = 0; i < 20 && umount2(at_.c_str(), 0) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        mounted_ = false;
    }
    ~Mount() {
        Unmount();
        if (!image_.empty()) fs::remove(image_);
    }
    static bool Allowed(std::string& why) {
        if (geteuid() != 0) {
            why = "needs root to mount a file system of its own";
            return false;
        }
        return true;
    }

  private:
    bool Mount_(const fs::path& at, const std::string& cmd) {
        fs::create_directories(at);
        at_ = at;
        mounted_ = std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
        return mounted_;
    }
    fs::path image_, at_;
    bool mounted_ = false;
};

// A disk that fills while the game runs: the saves of the quit fail, are told, and the run ends
// non-zero. A disk already full refuses the start.
TEST_F(SaveSafety, AFullDiskIsToldAtTheStartAndAtTheQuit) {
    std::string why;
    if (!Mount::Allowed(why)) GTEST_SKIP() << why;
    Mount disk;
    if (!disk.Tmpfs(Data(), 512)) GTEST_SKIP() << "cannot mount a tmpfs here";
    Game g(Pilot());
    ASSERT_TRUE(g.WaitFor("road 0:", 30)) << g.text();
    {
        std::ofstream fill(Data() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (fill.write(block.data(), block.size())) {
        }
    }
    g.Signal(SIGTERM);
    EXPECT_EQ(g.Wait(), 1) << g.text();
    EXPECT_NE(g.text().find("No space left on device"), std::string::npos) << g.text();
    EXPECT_NE(g.text().find("failed in this run"), std::string::npos) << g.text();
    // Every file that was there still reads: a failed save leaves the old one whole.
    EXPECT_EQ(AllRead(Data() / "Data"), "");

    Game again({"--headless", "--seconds", "1", "--data-dir", Data().string()});
    EXPECT_EQ(again.Wait(), 1);
    EXPECT_NE(again.text().find("starsail: cannot save in " + (Data() / "Data").string()),
              std::string::npos)
        << again.text();
}

// The power cut: the pilot flies on a loop-mounted ext4 (mounted so that nothing is flushed
// unless asked, noauto_da_alloc), and at a random moment the file system is shut down as a power
// cut would leave it (nothing more reaches the disk). After remounting, every save file reads and
// holds at least every road reported three quarters of a second before the cut.
TEST_F(SaveSafety, APowerCutLosesNoSavedRoadAndLeavesNoShortFile) {
    std::string why;
    if (!Mount::Allowed(why)) GTEST_SKIP() << why;
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> when(0.8, 1.6);
    for (int cut = 0; cut < 2; ++cut) {
        const double t = when(random);
        SCOPED_TRACE("power cut at " + std::to_string(t) + " s");
        fs::remove_all(Data());
        Mount disk;
        if (!disk.Ext4(dir_ / "disk.img", Data(), 16, "noauto_da_alloc,commit=1"))
            GTEST_SKIP() << "cannot mount a loop ext4 here";
        Game g(Pilot());
        while (g.Seconds() < t && !g.Exited()) g.Pump(5);
        {
            constexpr unsigned long kShutdown = _IOR('X', 125, uint32_t);  // EXT4_IOC_SHUTDOWN
            uint32_t noLogFlush = 2;  // EXT4_GOING_FLAGS_NOLOGFLUSH
            const int fd = open(Data().c_str(), O_RDONLY | O_DIRECTORY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ioctl(fd, kShutdown, &noLogFlush), 0) << strerror(errno);
            close(fd);
        }
        g.Signal(SIGKILL);
        g.Wait();
        const int reported = g.LastRoadBefore(t - 0.75);
        ASSERT_TRUE(disk.Remount());
        const fs::path saves = Data() / "Data";
        if (reported >= 0) {
            EXPECT_GE(SavedRoad(Data()), reported + 1) << g.text();
        }
        for (const auto& e : fs::directory_iterator(saves)) {
            if (e.path().extension() == ".icfg") {
                EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
            }
        }
        EXPECT_EQ(AllRead(saves), "");
    }
}

}  // namespace
