// The file system as the game uses it: durable replacement through a unique temporary file,
// reads refused for what is not a small regular file, the data folder's lock, and the writer
// thread that keeps the disk's flushes off the frames.
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DurableWriter.h"
#include "engine/platform/FolderLock.h"
#include "support/AllocationCount.h"

namespace {

namespace fs = std::filesystem;
using engine::DurableWriter;
using engine::Files;
using engine::FolderLock;

// Reads in binary, so the bytes are compared exactly as stored. A file that cannot be opened gives
// an empty string, so a match with non-empty text also proves that the file exists. Links are
// followed.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test an empty folder of its own, so that a listing from Names can be compared as a
// whole and a stray temporary file shows up as an extra entry.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart, and the test name
        // separates tests within one process. The folder is still cleared first, since process ids
        // come round again.
        dir_ = fs::temp_directory_path() /
               ("starsail-files-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The writer is one object for the whole process. Stopping it first writes what is still
        // queued while the folder exists, and taking the failures keeps them from turning up in
        // the next test.
        DurableWriter::Get().SetBackground(false);
        std::vector<DurableWriter::Failure> left;
        DurableWriter::Get().TakeFailures(left);
        fs::remove_all(dir_);
    }
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        // A directory iterator gives entries in no set order, so comparisons with a fixed list
        // need the sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FilesTest, AReplacementLeavesOnlyTheNewFileAndNeverFollowsALink) {
    const std::string target = At("save.icfg");
    Files::WriteDurable(target, "first");
    Files::WriteDurable(target, "second");
    EXPECT_EQ(Slurp(target), "second");
    EXPECT_EQ(Names(), std::vector<std::string>{"save.icfg"});

    // A link where the old fixed temporary name was, and a link in the file's own place: the
    // file they point at is never written, and the link in the file's place is replaced.
    const std::string victim = At("victim");
    Files::WriteDurable(victim, "untouched");
    fs::create_symlink(victim, At("save.icfg.tmp"));
    // create_symlink fails if the name is taken, so the regular file has to go before the link can
    // stand in its place.
    fs::remove(target);
    fs::create_symlink(victim, target);
    Files::WriteDurable(target, "third");
    EXPECT_EQ(Slurp(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Slurp(target), "third");

    // Two writers of one file never share a temporary name.
    std::vector<std::thread> writers;
    // Four threads make 20 replacements each, 80 in all. Every version is 100 copies of one
    // letter, so the final length is 100 whichever thread finishes last.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 20; ++i)
                Files::WriteDurable(target, std::string(100, char('a' + w)));
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(Slurp(target).size(), 100u);
    // The link save.icfg.tmp made above is still in the folder, so this also requires that a plain
    // .tmp ending does not count as a temporary name.
    for (const std::string& n : Names()) EXPECT_FALSE(Files::IsTemporaryName(n)) << n;
}

TEST_F(FilesTest, AFailedReplacementSaysWhyAndLeavesNoTemporaryFile) {
    // The inner folder makes "busy" a non-empty directory, which a rename cannot replace with a
    // file.
    fs::create_directories(At("busy/inside"));
    try {
        Files::WriteDurable(At("busy"), "x");
        FAIL() << "a folder in the file's place took the write";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 tests for a prefix. Only the start is fixed, because the reason
        // after the colon is left open.
        EXPECT_EQ(std::string(e.what()).rfind("cannot replace " + At("busy") + ": ", 0), 0u)
            << e.what();
    }
    EXPECT_THROW(Files::WriteDurable(At("no-folder/save"), "x"), std::runtime_error);
    // Neither failure may leave anything behind: no temporary file beside "busy", and no
    // "no-folder" created on the way.
    EXPECT_EQ(Names(), std::vector<std::string>{"busy"});
}

TEST_F(FilesTest, ReadsTakeOnlySmallRegularFiles) {
    std::string out, error;
    EXPECT_EQ(Files::ReadRegular(At("missing"), 10, out, error), Files::Read::Missing);
    // A missing parent folder counts as a missing file too, not as a refusal.
    EXPECT_EQ(Files::ReadRegular(At("missing/deeper"), 10, out, error), Files::Read::Missing);

    std::ofstream(At("ok"), std::ios::binary) << "0123456789";
    // The limit is inclusive: ten bytes pass with a cap of 10, while the same file is refused
    // below with a cap of 9.
    EXPECT_EQ(Files::ReadRegular(At("ok"), 10, out, error), Files::Read::Ok);
    EXPECT_EQ(out, "0123456789");
    fs::create_symlink(At("ok"), At("link-to-ok"));
    EXPECT_EQ(Files::ReadRegular(At("link-to-ok"), 10, out, error), Files::Read::Ok);
    std::ofstream(At("empty"), std::ios::binary);
    // An empty file is a successful read of nothing, distinct from Missing. The text left in out
    // by the previous read must be cleared.
    EXPECT_EQ(Files::ReadRegular(At("empty"), 10, out, error), Files::Read::Ok);
    EXPECT_EQ(out, "");

    // Opening a FIFO to read normally waits for a writer, and /dev/zero never reaches an end. Both
    // would stall a reader that did not check the kind of file first, hence the time limit in the
    // loop.
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", At("zero"));
    fs::create_directories(At("folder"));
    struct Case {
        std::string name;
        const char* why;
    } refused[] = {{"ok", "11 bytes"},  // one byte under its size
                   {"fifo", "a FIFO, not a regular file"},
                   {"zero", "a device, not a regular file"},
                   {"folder", "a folder, not a regular file"}};
    for (const Case& c : refused) {
        const size_t cap = c.name == "ok" ? 9 : 1 << 20;
        // Filled beforehand so that the check at the end of the loop proves a refusal empties the
        // output.
        out = "stale";
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Files::ReadRegular(At(c.name), cap, out, error), Files::Read::Refused) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(error.rfind(At(c.name) + ": ", 0), 0u) << error;
        // For "ok" the listed reason is only a key that selects the text to look for; the other
        // cases search for their own reason. The std::string makes this a comparison of
        // characters, not of pointers.
        EXPECT_NE(
            error.find(c.why == std::string("11 bytes") ? "10 bytes, more than the 9" : c.why),
            std::string::npos)
            << error;
        EXPECT_EQ(out, "");
    }
}

TEST_F(FilesTest, TheProbeAndTheLogAppendTakeOnlyAWritableRegularPlace) {
    std::string error;
    EXPECT_TRUE(Files::ProbeWritable(dir_.string(), error)) << error;
    // A probe that succeeds must leave nothing in the folder.
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(Files::ProbeWritable(At("missing"), error));
    EXPECT_NE(error.find(At("missing")), std::string::npos) << error;

    Files::AppendLine(At("log"), "one");
    Files::AppendLine(At("log"), "two");
    EXPECT_EQ(Slurp(At("log")), "one\ntwo\n");
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    EXPECT_THROW(Files::AppendLine(At("fifo"), "x"), std::runtime_error);
    // Appending refuses a link even when it leads to a regular file, whereas ReadRegular follows
    // one. The last check shows that the refused line did not reach the log through it.
    fs::create_symlink(At("log"), At("link"));
    EXPECT_THROW(Files::AppendLine(At("link"), "x"), std::runtime_error);
    EXPECT_EQ(Slurp(At("log")), "one\ntwo\n");
}

TEST_F(FilesTest, StaleTemporariesAreTheOnlyFilesCleared) {
    // Only the first .tmp- pair has the full form: something before .tmp-, then two numbers joined
    // by a dash. The others lack the numbers, have a letter for the first, lack the second, or
    // have nothing before .tmp-, so five of the seven files stay.
    for (const char* n : {"save.icfg", "save.icfg.tmp-12-3", ".probe.tmp-9-0", "save.icfg.tmp",
                          "a.tmp-x-1", "b.tmp-1-", ".tmp-1-2"})
        std::ofstream(At(n)) << "x";
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir_.string()), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{".tmp-1-2", "a.tmp-x-1", "b.tmp-1-", "save.icfg",
                                                 "save.icfg.tmp"}));
}

TEST_F(FilesTest, OneLockPerFolderAndTheToolsCanTellItIsHeld) {
    std::string error, holder;
    EXPECT_FALSE(FolderLock::IsHeld(dir_.string(), holder));
    // Both locks live in this one process, so the lock must exclude a second holder here as well
    // as in another process. It is also why the holder's id in the message is our own.
    FolderLock first, second;
    ASSERT_TRUE(first.Acquire(dir_.string(), error)) << error;
    EXPECT_FALSE(second.Acquire(dir_.string(), error));
    EXPECT_EQ(error, "already running on the data folder " + dir_.string() + " (process " +
                         std::to_string(getpid()) + ")");
    EXPECT_TRUE(FolderLock::IsHeld(dir_.string(), holder));
    EXPECT_EQ(holder, std::to_string(getpid()));
    first.Release();
    EXPECT_FALSE(FolderLock::IsHeld(dir_.string(), holder));
    EXPECT_TRUE(second.Acquire(dir_.string(), error)) << error;
    EXPECT_FALSE(first.Acquire(At("missing"), error));
}

// In the background a write returns at once; later writes of a file not yet begun replace the
// queued bytes; Flush waits for all; a failure comes back with its tag.
TEST_F(FilesTest, TheWriterThreadWritesEverythingQueuedAndReportsFailures) {
    auto& w = DurableWriter::Get();
    w.SetBackground(true);
    ASSERT_TRUE(w.background());
    // The writer outlives single tests, so its count is compared with a starting value instead of
    // zero.
    const uint64_t before = w.finished();
    for (int i = 0; i < 50; ++i) {
        w.Write(At("a"), "a" + std::to_string(i), "A=");
        w.Write(At("b"), "b" + std::to_string(i), "B=");
    }
    fs::create_directories(At("c/inside"));
    w.Write(At("c"), "c", "C=");
    w.Flush();
    EXPECT_EQ(Slurp(At("a")), "a49");
    EXPECT_EQ(Slurp(At("b")), "b49");
    // At most 50 writes each of a and b plus one of c, 101 in all. Queued bytes that were replaced
    // before their turn lower the count, so only the upper bound is certain.
    EXPECT_LE(w.finished() - before, 101u);
    std::vector<DurableWriter::Failure> failures;
    ASSERT_TRUE(w.TakeFailures(failures));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].tag, "C=");
    EXPECT_EQ(failures[0].message.rfind("cannot replace " + At("c"), 0), 0u) << failures[0].message;
    // Taking the failures empties the list, so each is reported once.
    EXPECT_FALSE(w.TakeFailures(failures));

    // Queuing a file already written allocates nothing on the game's thread.
    const std::string a = At("a");
    // The path is built and the file written once before counting starts, so neither the string
    // from At nor the first queuing of this path falls inside the measured part.
    w.Write(a, "warm", "A=");
    w.Flush();
    const long allocs = testsupport::AllocationCount();
    w.Write(a, "same", "A=");
    EXPECT_EQ(testsupport::AllocationCount() - allocs, 0);

    // Stopping the thread writes what is still queued.
    w.Write(At("d"), "last", "D=");
    // There is no Flush before this, so the reads that follow hold only if stopping waits for the
    // queue, including the "same" queued above.
    w.SetBackground(false);
    EXPECT_EQ(Slurp(At("d")), "last");
    EXPECT_EQ(Slurp(At("a")), "same");
}

}  // namespace
