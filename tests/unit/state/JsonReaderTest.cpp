// Reading canonical JSON back: any valid spelling, numbers rounded to their member's own type,
// strict member order, and one-line errors from the inspector for bad input.
#include "state/JsonReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <sstream>
#include <tuple>

#include "SavesTestSupport.h"
#include "engine/platform/FolderLock.h"
#include "state/SaveInspector.h"

namespace starsail::testing {
namespace {

using Node = JsonReader::Node;

// Runs both stages, the parse and the conversion to T, and lets exceptions from either one
// through. A test that expects a throw therefore doesn't tell which stage refused the text.
template <class T>
T As(std::string_view json) {
    T v{};
    JsonReader::Read(JsonReader::Parse(json), v, "v");
    return v;
}

TEST(JsonReader, NumbersRoundToTheirMembersOwnType) {
    EXPECT_EQ(As<double>("1E15"), 1e15);
    EXPECT_EQ(As<double>("0.10"), 0.1);
    EXPECT_EQ(As<double>("123456789.125"), 123456789.125);
    // Negative zero compares equal to zero, so the sign bit has to be looked at directly.
    EXPECT_TRUE(std::signbit(As<double>("-0")));
    // A number too large for its member is refused rather than kept as infinity.
    EXPECT_THROW(As<double>("1e400"), std::runtime_error);
    EXPECT_THROW(As<double>("-1e999"), std::runtime_error);
    // Too small is treated differently from too large: the number rounds to zero and is accepted,
    // and it keeps its sign.
    EXPECT_EQ(As<double>("1e-400"), 0.0);
    EXPECT_TRUE(std::signbit(As<double>("-1e-400")));
    EXPECT_EQ(As<float>("0.1"), 0.1f);
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218.
    EXPECT_EQ(As<float>("16777217"), 16777216.0f);  // a tie goes to even
    // Just above the midpoint between two floats: rounding through a double first would land
    // on the midpoint and then on the even float below.
    EXPECT_EQ(As<float>("1.000000059604644775390625000001"), 1.00000011920928955078125f);
    // This decimal lies slightly above the largest float but less than half a step away, so it
    // rounds down to it. 1e39 is beyond that reach and is refused.
    EXPECT_EQ(As<float>("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_THROW(As<float>("1e39"), std::runtime_error);
    // NaN is unequal even to itself, so the bits are compared: a quiet NaN with the sign bit set,
    // in both widths.
    EXPECT_EQ(std::bit_cast<uint64_t>(As<double>("\"NaN\"")), 0xFFF8000000000000ull);
    EXPECT_EQ(std::bit_cast<uint32_t>(As<float>("\"NaN\"")), 0xFFC00000u);
    EXPECT_EQ(As<double>("\"-Infinity\""), -std::numeric_limits<double>::infinity());
}

TEST(JsonReader, WholeNumberMembersTakeWholeNumbersInRange) {
    // The value decides, not the spelling: a fraction of zero or an exponent is fine as long as
    // the result is whole.
    EXPECT_EQ(As<int32_t>("3.0"), 3);
    EXPECT_EQ(As<int32_t>("3e2"), 300);
    EXPECT_EQ(As<int32_t>("-2147483648"), INT32_MIN);
    EXPECT_EQ(As<int32_t>("-0"), 0);
    // This number is above 2^53, where doubles no longer hold each whole number, so reading it by
    // way of a double would change its last digits.
    EXPECT_EQ(As<int64_t>("639316701031234567"), 639316701031234567);
    // The last entry has an enormous exponent. It must be refused as out of range without an
    // attempt to write out its digits.
    for (const char* bad : {"3.5", "2147483648", "1e10", "\"3\"", "true", "1e999999999999"})
        EXPECT_THROW(As<int32_t>(bad), std::runtime_error) << bad;
    DateTimeValue d;
    JsonReader::Read(JsonReader::Parse(R"({"ticks": 5, "kind": 2})"), d, "WDate");
    EXPECT_EQ(d, (DateTimeValue{5, 2}));
    // One rule is broken at a time: negative ticks, a kind of 4, members in the wrong order, ticks
    // of 2^62, and an extra member.
    for (const char* bad :
         {R"({"ticks": -1, "kind": 0})", R"({"ticks": 5, "kind": 4})", R"({"kind": 0, "ticks": 5})",
          R"({"ticks": 4611686018427387904, "kind": 0})", R"({"ticks": 1, "kind": 0, "x": 1})"})
        EXPECT_THROW(JsonReader::Read(JsonReader::Parse(bad), d, "WDate"), std::runtime_error)
            << bad;
}

TEST(JsonReader, TextsDecodeEscapesAndRefuseBrokenOnes) {
    EXPECT_EQ(As<Text>(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83d\ude80")"),
              "a\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x9A\x80");
    // A null text and an empty one are different values: null becomes an empty optional, and two
    // quotes become a string of length zero.
    EXPECT_EQ(As<Text>("null"), std::nullopt);
    EXPECT_EQ(As<Text>("\"\""), "");
    // In order: a high surrogate without its partner, a low one alone, a raw control character, a
    // cut-off UTF-8 sequence, an unknown escape, and a text without its closing quote.
    for (const char* bad :
         {R"("\ud83d")", R"("\ude80x")", "\"a\x01\"", "\"\xC3\"", R"("\x")", "\"abc"})
        EXPECT_THROW(As<Text>(bad), std::runtime_error) << bad;
}

TEST(JsonReader, OnlyValidJsonParses) {
    // A UTF-8 byte order mark before the first value is skipped.
    EXPECT_NO_THROW(JsonReader::Parse("\xEF\xBB\xBF[1, 2]"));
    EXPECT_NO_THROW(JsonReader::Parse("\t{\"a\" :\r\n[ ] }\n"));
    for (const char* bad :
         {"[1,]", "{\"a\":1,}", "01", "1.", ".5", "+1", "[1] 2", "", "nul", "{1: 2}", "[1 2]", "-"})
        EXPECT_THROW(JsonReader::Parse(bad), std::runtime_error) << bad;
    // Deep nesting has to end in an ordinary exception. A parser that called itself for each
    // bracket without a depth limit could use up the stack before it noticed the missing ends.
    EXPECT_THROW(JsonReader::Parse(std::string(100000, '[')), std::runtime_error);
    try {
        JsonReader::Parse("{\n  \"a\": tru\n}");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(JsonReader, RecordsNeedEveryMemberInOrder) {
    const std::string good = R"({"$type": "ClsData+SoundSettingStru", "SoundEffect": true,
        "BgmEffect": false, "SoundVolume": 0.1, "BgmVolume": 72.5, "GameSpeed": 2})";
    const auto s = JsonReader::ReadRecord<ClsData::SoundSettingStru>(JsonReader::Parse(good));
    EXPECT_EQ(s, (ClsData::SoundSettingStru{true, false, 0.1f, 72.5f, 2}));
    // Each text departs from the good one in a single way: another type name, two members swapped,
    // the last member missing, one too many, no $type at all, and a number where a bool belongs.
    const std::vector<std::string> bad = {
        R"({"$type": "ClsData+PlaySettingStru", "SoundEffect": true, "BgmEffect": false,
            "SoundVolume": 0.1, "BgmVolume": 72.5, "GameSpeed": 2})",
        R"({"$type": "ClsData+SoundSettingStru", "BgmEffect": false, "SoundEffect": true,
            "SoundVolume": 0.1, "BgmVolume": 72.5, "GameSpeed": 2})",
        R"({"$type": "ClsData+SoundSettingStru", "SoundEffect": true, "BgmEffect": false,
            "SoundVolume": 0.1, "BgmVolume": 72.5})",
        R"({"$type": "ClsData+SoundSettingStru", "SoundEffect": true, "BgmEffect": false,
            "SoundVolume": 0.1, "BgmVolume": 72.5, "GameSpeed": 2, "More": 1})",
        R"({"SoundEffect": true, "BgmEffect": false, "SoundVolume": 0.1, "BgmVolume": 72.5,
            "GameSpeed": 2})",
        R"({"$type": "ClsData+SoundSettingStru", "SoundEffect": 1, "BgmEffect": false,
            "SoundVolume": 0.1, "BgmVolume": 72.5, "GameSpeed": 2})",
    };
    for (const std::string& json : bad)
        EXPECT_THROW(JsonReader::ReadRecord<ClsData::SoundSettingStru>(JsonReader::Parse(json)),
                     std::runtime_error)
            << json;
}

// The empty class gives these tests a suite name of their own while they keep the folders and
// helpers of SavesTest.
class SaveCommandErrors : public SavesTest {};

TEST_F(SaveCommandErrors, BadInputGetsOneLineAndStatusOne) {
    const fs::path json = dir() / "in.json";
    // One file serves several cases. As a whole number 1.5 is refused, and as a player record the
    // type name is already wrong.
    WriteBytes(json, R"({"$type": "System.Int32", "m_value": 1.5})");
    const fs::path notSave = dir() / "plain.txt";
    WriteBytes(notSave, "hello");
    const fs::path list = dir() / "list.json";
    // The list claims a size of 1 but holds no items, a contradiction that pack must refuse.
    WriteBytes(list, R"({"$type": "List<ClsShipMgr+struWeaponList>", "_items": [], "_size": 1,
                        "_version": 0})");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"nonsense"},
        {"dump"},
        {"dump", (dir() / "missing.icfg").string()},
        {"dump", notSave.string()},
        {"dump", (FixturesDir() / "items.txt").string()},
        {"dump-dir", (dir() / "missing").string()},
        {"pack", "Nothing", json.string(), (dir() / "out").string()},
        {"pack", "CompletedCount", json.string(), (dir() / "out").string()},
        {"pack", "PlayerInfo", json.string(), (dir() / "out").string()},
        {"pack", "Weapons", list.string(), (dir() / "out").string()},
        {"items-dump", (FixturesDir() / "BsD4Rght7hYmSs9fRwpx4UaQ.icfg").string()},
        {"items-pack", json.string(), (dir() / "out").string()},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(SaveCommand(args, out, err), 1);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        // Exactly one newline, together with the prefix checked below, pins the error output to a
        // single line that starts with "save: ".
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(e.rfind("save: ", 0), 0u) << e;
    }
    // The refused packs were given this path as their target, and none may leave a file there, not
    // even an empty one.
    EXPECT_FALSE(fs::exists(dir() / "out"));
}

// The tools read a file only when it is a small regular one, whatever stands at the path; pack
// refuses a number its member cannot hold, naming the member, and refuses to write into a data
// folder that a running game holds (its save folder or the folder itself), while dump still
// reads there.
TEST_F(SaveCommandErrors, ToolsReadOnlySmallRegularFilesAndPackOnlyWhatItCanKeep) {
    // Fresh streams for each call keep one command's error text out of the next check. The
    // standard output is dropped.
    auto run = [](const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int rc = SaveCommand(args, out, err);
        return std::make_pair(rc, err.str());
    };
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a tool
    // that opened it the plain way would hang the test.
    ASSERT_EQ(::mkfifo((dir() / "fifo").c_str(), 0644), 0);
    // The link's own name looks like a save. What counts is the device it leads to, which would
    // deliver zeros without end.
    fs::create_symlink("/dev/zero", dir() / "zero.icfg");
    // One byte above the limit, the smallest size that must be refused.
    WriteBytes(dir() / "huge.icfg", std::string(SaveFiles::kMaxSaveBytes + 1, '\0'));
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"dump", "/dev/zero"}, "/dev/zero: a device, not a regular file"},
        {{"dump", (dir() / "zero.icfg").string()}, "a device, not a regular file"},
        {{"dump", (dir() / "fifo").string()}, "a FIFO, not a regular file"},
        {{"items-dump", (dir() / "fifo").string()}, "a FIFO, not a regular file"},
        {{"dump", (dir() / "huge.icfg").string()}, "more than the 262144 it may hold"},
        {{"pack", "PlayerInfo", (dir() / "fifo").string(), (dir() / "out").string()},
         "a FIFO, not a regular file"},
    };
    for (const auto& [args, why] : refused) {
        const auto [rc, err] = run(args);
        EXPECT_EQ(rc, 1) << args[1];
        EXPECT_NE(err.find(why), std::string::npos) << err;
    }

    // Money of 1e999 would be written as infinity.
    std::string player = ReadBytes(FixturesDir() / "Id4Ebnwsf8esqhc3srgp2Ws.json");
    const size_t money = player.find("\"Money\": ");
    // Without the key, the substring taken below from an npos position would throw and hide the
    // real cause.
    ASSERT_NE(money, std::string::npos);
    const fs::path json = dir() / "player.json";
    // Just the number is exchanged: the text up to the key, the key with its new value, then the
    // rest from the comma after the old number.
    WriteBytes(json, player.substr(0, money) + "\"Money\": 1e999" +
                         player.substr(player.find(',', money)));
    auto [rc, err] = run({"pack", "PlayerInfo", json.string(), (dir() / "out").string()});
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("\"Money\" 1e999 is beyond the range of a double"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir() / "out"));

    // A game holds the data folder: nothing is packed into it nor into its save folder.
    engine::FolderLock lock;
    std::string error;
    // The test plays the running game itself, which is why the message below must name this
    // process's own id.
    ASSERT_TRUE(lock.Acquire(dir().string(), error)) << error;
    const std::string good = (FixturesDir() / "Id4Ebnwsf8esqhc3srgp2Ws.json").string();
    // The lock is on the data folder, so the first target checks that it also covers the save
    // folder beneath it.
    for (const fs::path& out : {save() / "Id4Ebnwsf8esqhc3srgp2Ws.icfg", dir() / "x.icfg"}) {
        std::tie(rc, err) = run({"pack", "PlayerInfo", good, out.string()});
        EXPECT_EQ(rc, 1);
        EXPECT_NE(err.find("a running game (process " + std::to_string(::getpid()) +
                           ") holds the data folder " + dir().string()),
                  std::string::npos)
            << err;
        EXPECT_FALSE(fs::exists(out));
    }
    std::tie(rc, err) = run(
        {"items-pack", (FixturesDir() / "items.json").string(), (save() / "items.nam").string()});
    EXPECT_EQ(rc, 1);
    PutFixture("Id4Ebnwsf8esqhc3srgp2Ws.icfg");
    std::tie(rc, err) = run({"dump", (save() / "Id4Ebnwsf8esqhc3srgp2Ws.icfg").string()});
    EXPECT_EQ(rc, 0) << err;
    lock.Release();
    // The same pack goes through once the lock is released, which shows that the lock was the
    // reason for the refusals and not the input.
    std::tie(rc, err) = run({"pack", "PlayerInfo", good, (dir() / "x.icfg").string()});
    EXPECT_EQ(rc, 0) << err;
}

TEST_F(SaveCommandErrors, PlainItemLinesOnRequest) {
    const fs::path plain = dir() / "plain.nam";
    std::ostringstream out, err;
    // A leading "save" among the arguments is accepted and skipped; the other calls here leave it
    // out.
    ASSERT_EQ(SaveCommand({"save", "items-pack", "--plain", (FixturesDir() / "items.json").string(),
                           plain.string()},
                          out, err),
              0)
        << err.str();
    // Each of the six lines is 140 characters and a newline.
    EXPECT_EQ(ReadBytes(plain).size(), 6u * 141);
    ASSERT_EQ(SaveCommand({"items-dump", "--plain", plain.string()}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), ReadBytes(FixturesDir() / "items.json"));
    // --plain works through this global switch. Left off, it would make later saves in the same
    // process go out as plain text.
    EXPECT_TRUE(ClsData::G_EncryptFlag);  // switched back afterwards
}

TEST_F(SaveCommandErrors, ConfigurationDefaultsFilesAndOverrides) {
    // The shipped file holds the built-in defaults.
    engine::Platform::Get().SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
    Config::Get().Load();
    EXPECT_EQ(Config::Get().LibraryName(), Config::kDefaultLibraryName);
    EXPECT_EQ(Config::Get().ItemKey(), "Wq3nPz7xLc9vRb2M");
    EXPECT_FALSE(Config::Get().SailBoss());
    EXPECT_EQ(Config::Get().LogLevel(), 3);
    // A file in the data folder wins; empty names keep their defaults.
    WriteBytes(dir() / "starsail.ini",
               "\xEF\xBB\xBF# local\n[any]\nsail_boss = yes\r\nlog_level=1\nitem_key =\n"
               "store_url = https://example.invalid/app\nnot a pair\n");
    Config::Get().Load();
    EXPECT_TRUE(Config::Get().SailBoss());
    EXPECT_EQ(Config::Get().LogLevel(), 1);
    EXPECT_EQ(Config::Get().ItemKey(), "Wq3nPz7xLc9vRb2M");
    EXPECT_EQ(Config::Get().Value("store_url"), "https://example.invalid/app");
    EXPECT_EQ(Config::Get().Value("leaderboard_id", "x"), "");
    // Loading fills the configuration; this step carries the boss switch and the log level over
    // into the ClsData globals.
    Config::Get().ApplyToGameState();
    EXPECT_TRUE(ClsData::G_IsBossPlay);
    EXPECT_EQ(ClsData::G_LogLevel, 1);
}

// The configuration and the preferences in the data folder are read only when they are small
// regular files: a link to /dev/zero or a FIFO in their place is told on the error output, with
// the file, and left out, without waiting or reading without end.
TEST_F(SaveCommandErrors, ConfigurationAndPreferencesThatAreNotSmallFilesAreLeftOut) {
    std::vector<std::string> errors;
    // The sink writes into a local vector through a reference, so it is valid for the length of
    // this test.
    engine::Debug::SetSink([&errors](std::string_view text, bool isError) {
        if (isError) errors.emplace_back(text);
    });
    engine::Platform::Get().SetAssetsPath(std::string(STARSAIL_SOURCE_DIR) + "/assets");
    fs::create_symlink("/dev/zero", dir() / "starsail.ini");
    Config::Get().Load();
    EXPECT_EQ(Config::Get().LibraryName(), Config::kDefaultLibraryName);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Config::Load=" + (dir() / "starsail.ini").string() +
                             ": a device, not a regular file");

    errors.clear();
    ASSERT_EQ(::mkfifo((dir() / "prefs.ini").c_str(), 0644), 0);
    engine::Preferences prefs;
    prefs.Open((dir() / "prefs.ini").string());
    EXPECT_FALSE(prefs.HasKey("Music"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a FIFO, not a regular file"), std::string::npos) << errors[0];
    // The next write replaces the FIFO with a file, durably.
    prefs.SetInt("Music", 1);
    // SetInt alone brings the value to the disk; no separate save call is needed.
    EXPECT_EQ(ReadBytes(dir() / "prefs.ini"), "Music=1\n");
    EXPECT_EQ(prefs.failedWrites(), 0);
    fs::remove(dir() / "prefs.ini");
    // A folder that isn't empty can't be replaced by a file, which makes the next write fail for
    // certain.
    fs::create_directories(dir() / "prefs.ini" / "in-the-way");
    prefs.SetInt("Music", 0);
    EXPECT_EQ(prefs.failedWrites(), 1);
    // The list was not cleared since the FIFO, so the two messages are that one and the failed
    // write.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace starsail::testing
