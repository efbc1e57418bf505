// Damaged and hostile streams: the reader refuses them with an error, never crashes, and never
// allocates more than a small multiple of the input's size, whatever lengths the stream claims.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "SavesTestSupport.h"
#include "StreamBuilder.h"
#include "state/NrbfReader.h"
#include "state/NrbfWriter.h"
#include "state/SaveInspector.h"
#include "support/AllocationCount.h"

namespace starsail::testing {
namespace {

// Reads `bytes`; true when the reader threw a runtime_error. Fails the test when it allocated
// more than 64 bytes per input byte (plus a little fixed room) in one go.
bool Refused(const std::vector<uint8_t>& bytes) {
    testsupport::TrackLargestAllocation(true);
    bool threw = false;
    try {
        NrbfReader::Read(bytes);
    } catch (const std::runtime_error&) {
        threw = true;
    }
    testsupport::TrackLargestAllocation(false);
    EXPECT_LE(testsupport::LargestAllocation(), 64 * bytes.size() + 4096)
        << "allocation beyond the input";
    return threw;
}

class NrbfDamage : public SavesTest {};

TEST_F(NrbfDamage, EveryTruncationOfEveryFixtureIsRefused) {
    for (const FixtureFile& f : BinaryFixtures()) {
        const std::vector<uint8_t> whole = AsVector(ReadBytes(FixturesDir() / f.file));
        ASSERT_FALSE(whole.empty());
        for (size_t n = 0; n < whole.size(); ++n) {
            const std::vector<uint8_t> part(whole.begin(), whole.begin() + long(n));
            EXPECT_TRUE(Refused(part)) << f.file << " cut at " << n;
        }
    }
}

TEST_F(NrbfDamage, ATruncatedSaveFallsBackWithOneLogLine) {
    const std::string whole = ReadBytes(FixturesDir() / "Id4Ebnwsf8esqhc3srgp2Ws.icfg");
    int calls = 0;  // loads that fell back to a new player
    for (size_t n = 1; n < whole.size(); n += 7) {
        WriteBytes(SavePath(SaveFiles::kPlayerInfoFile), whole.substr(0, n));
        ClsData::PlayerInfo.Money = -7;
        SaveFiles::FilePlayerInfoLoad();
        calls += ClsData::PlayerInfo.Money == 10000;
    }
    const size_t tries = (whole.size() - 1 + 6) / 7;
    EXPECT_EQ(calls, int(tries));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), tries);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("2026-12-23 09:30:05::ObjectMgr::FilePlayerInfoLoad=", 0), 0u);
}

// The streams below are spelled one record a line.
// clang-format off
TEST_F(NrbfDamage, LengthsThatLieAreRefusedWithoutAllocating) {
    const int32_t huge = 0x7FFFFFFF;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"primitive array longer than the stream",
                     StreamBuilder().Header().U8(15).I32(1).I32(huge).U8(8).I32(7).End()});
    cases.push_back({"rectangular array whose lengths multiply past the stream",
                     StreamBuilder()
                         .Header()
                         .U8(7).I32(1).U8(2).I32(3).I32(65536).I32(65536).I32(65536)
                         .U8(2)
                         .U8(10)
                         .End()});
    cases.push_back({"string length in five bytes beyond 32 bits",
                     StreamBuilder().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).End()});
    cases.push_back({"string longer than the stream",
                     StreamBuilder().Header().U8(6).I32(1).Raw({0xE8, 0x07}).Raw({'a', 'b'}).End()});
    cases.push_back({"member count beyond the stream",
                     StreamBuilder().Header().U8(4).I32(1).Str("X").I32(huge).End()});
    cases.push_back({"null run past the array's end",
                     StreamBuilder().Header().U8(16).I32(1).I32(2).U8(13).U8(5).End()});
    cases.push_back({"negative array length",
                     StreamBuilder().Header().U8(15).I32(1).I32(-1).U8(8).End()});
    cases.push_back({"rank beyond 32",
                     StreamBuilder().Header().U8(7).I32(1).U8(0).I32(33).End()});
    for (const auto& [name, bytes] : cases) EXPECT_TRUE(Refused(bytes)) << name;
    // Two billion nulls in a dozen bytes are a legal array, held as one run.
    EXPECT_FALSE(
        Refused(StreamBuilder().Header().U8(16).I32(1).I32(huge).U8(14).I32(huge).End()));
}

TEST_F(NrbfDamage, BrokenStructureIsRefused) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"no header", StreamBuilder().U8(11).Bytes()});
    cases.push_back({"version 2.0",
                     StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).Bytes()});
    cases.push_back({"no message end", StreamBuilder().Header().U8(6).I32(1).Str("a").Bytes()});
    cases.push_back({"root never written", StreamBuilder().Header().U8(6).I32(2).Str("a").End()});
    cases.push_back({"reference to an unknown object",
                     StreamBuilder()
                         .Header()
                         .U8(4).I32(1).Str("X").I32(1).Str("a").U8(1)
                         .U8(9).I32(77)
                         .End()});
    cases.push_back({"metadata of an unknown object",
                     StreamBuilder().Header().U8(1).I32(1).I32(5).End()});
    cases.push_back({"the same id twice",
                     StreamBuilder()
                         .Header()
                         .U8(6).I32(1).Str("a")
                         .U8(6).I32(1).Str("b")
                         .End()});
    cases.push_back({"class of an unknown library",
                     StreamBuilder().Header().U8(5).I32(1).Str("X").I32(0).I32(9).End()});
    cases.push_back({"bad primitive type",
                     StreamBuilder().Header().U8(15).I32(1).I32(1).U8(17).End()});
    cases.push_back({"bad member type",
                     StreamBuilder().Header().U8(4).I32(1).Str("X").I32(1).Str("a").U8(9).End()});
    cases.push_back({"null run among members",
                     StreamBuilder()
                         .Header()
                         .U8(4).I32(1).Str("X").I32(1).Str("a").U8(2)
                         .U8(13).U8(1)
                         .End()});
    cases.push_back({"unknown record", StreamBuilder().Header().U8(21).End()});
    // A Char is one UTF-16 unit; found by fuzzing, where a lone 0xFF read as four bytes came
    // back as several characters.
    for (auto chars : {std::vector<uint8_t>{0xFF, 0x41, 0x41, 0x41}, {0xF0, 0x9F, 0x9A, 0x80},
                       {0xE0, 0x80, 0x80}, {0xC3, 0x41}})
        cases.push_back({"a Char that is not one character",
                         StreamBuilder().Header().U8(15).I32(1).I32(1).U8(3).Raw(chars).End()});
    for (const auto& [name, bytes] : cases) EXPECT_TRUE(Refused(bytes)) << name;
}

TEST_F(NrbfDamage, DeepNestingIsRefusedBeforeTheStackRunsOut) {
    // Each object holds the next one in place, 100000 deep.
    StreamBuilder b;
    b.Header();
    for (int i = 0; i < 100000; ++i) b.U8(4).I32(i + 1).Str("X").I32(1).Str("a").U8(2);
    b.U8(10);
    EXPECT_TRUE(Refused(b.End()));
    // A little nesting is fine.
    StreamBuilder ok;
    ok.Header();
    for (int i = 0; i < 10; ++i) ok.U8(4).I32(i + 1).Str("X").I32(1).Str("a").U8(2);
    ok.U8(10);
    EXPECT_FALSE(Refused(ok.End()));
}

TEST_F(NrbfDamage, AValueRecordHoldingItselfCannotBeWrittenBack) {
    // Object -2 refers to itself: a legal graph for the reader, a loop for the writer.
    const auto bytes = StreamBuilder()
                           .Header()
                           .U8(4).I32(1).Str("Root").I32(1).Str("a").U8(2)
                           .U8(4).I32(-2).Str("Y").I32(1).Str("b").U8(2)
                           .U8(9).I32(-2)
                           .End();
    const NrbfDocument d = NrbfReader::Read(bytes);
    EXPECT_THROW(NrbfWriter::Write(d), std::runtime_error);
}

// clang-format on

TEST_F(NrbfDamage, RandomBytesAndMutatedFixturesNeverCrash) {
    std::mt19937 rng(20261223);
    std::vector<std::vector<uint8_t>> fixtures;
    for (const FixtureFile& f : BinaryFixtures())
        fixtures.push_back(AsVector(ReadBytes(FixturesDir() / f.file)));
    const fs::path file = dir() / "fuzz.icfg";
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> bytes;
        if (i % 3 == 0) {
            bytes.resize(rng() % 200);
            for (auto& b : bytes) b = uint8_t(rng());
            if (bytes.size() > 17 && i % 2 == 0) {
                const auto header = StreamBuilder().Header().Bytes();
                std::copy(header.begin(), header.end(), bytes.begin());
            }
        } else {
            bytes = fixtures[rng() % fixtures.size()];
            const int flips = 1 + int(rng() % 4);
            for (int k = 0; k < flips; ++k) bytes[rng() % bytes.size()] = uint8_t(rng());
        }
        if (Refused(bytes)) continue;
        ++read;
        // What reads must also survive the record codec and the writer.
        WriteBytes(file, std::string(bytes.begin(), bytes.end()));
        std::ostringstream out, err;
        const int rc = SaveCommand({"dump", file.string()}, out, err);
        EXPECT_TRUE(rc == 0 || rc == 1);
        try {
            NrbfWriter::Write(NrbfReader::Read(bytes));
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_GT(read, 0);  // some mutations leave a valid stream
}

}  // namespace
}  // namespace starsail::testing
