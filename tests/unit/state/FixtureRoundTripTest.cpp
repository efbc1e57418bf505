// The save fixtures written by a standard serializer: each reads to its canonical JSON, each JSON
// packs to a file that reads back the same (and, without shared texts, to the same bytes), and
// every stream read and written back keeps its bytes, shared texts included.
#include <gtest/gtest.h>

#include <sstream>

#include "SavesTestSupport.h"
#include "state/JsonReader.h"
#include "state/NrbfReader.h"
#include "state/NrbfWriter.h"
#include "state/SaveInspector.h"

namespace starsail::testing {
namespace {

// A document's text indented one level deeper, without its final line end.
std::string Nest(const std::string& doc) {
    std::string nested;
    std::istringstream lines(doc);
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false)
        nested += (first ? "" : "\n  ") + line;
    return nested;
}

class FixtureRoundTrip : public SavesTest {
  protected:
    // Runs the inspector; returns its output, failing the test on a non-zero status.
    std::string Save(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int rc = SaveCommand(args, out, err);
        EXPECT_EQ(rc, 0) << err.str();
        return out.str();
    }
};

TEST_F(FixtureRoundTrip, EveryFixtureDumpsToItsJson) {
    for (const FixtureFile& f : BinaryFixtures()) {
        const fs::path json = FixturesDir() / (f.file.substr(0, f.file.size() - 5) + ".json");
        EXPECT_EQ(Save({"dump", (FixturesDir() / f.file).string()}), ReadBytes(json)) << f.file;
    }
}

TEST_F(FixtureRoundTrip, EveryJsonPacksToAFileThatReadsBackTheSame) {
    for (const FixtureFile& f : BinaryFixtures()) {
        const fs::path json = FixturesDir() / (f.file.substr(0, f.file.size() - 5) + ".json");
        const fs::path packed = dir() / f.file;
        Save({"pack", f.shape, json.string(), packed.string()});
        EXPECT_EQ(Save({"dump", packed.string()}), ReadBytes(json)) << f.file;
        const bool sameBytes = ReadBytes(packed) == ReadBytes(FixturesDir() / f.file);
        // Shared texts are a matter of object identity, which JSON does not carry.
        EXPECT_EQ(sameBytes, !f.sharedTexts) << f.file;
    }
}

TEST_F(FixtureRoundTrip, StreamsReadAndWrittenBackKeepTheirBytes) {
    for (const FixtureFile& f : BinaryFixtures()) {
        const std::vector<uint8_t> bytes = AsVector(ReadBytes(FixturesDir() / f.file));
        EXPECT_EQ(NrbfWriter::Write(NrbfReader::Read(bytes)), bytes) << f.file;
    }
}

TEST_F(FixtureRoundTrip, SharedTextsAreFollowedToOneObject) {
    const auto road =
        NrbfReader::Read(AsVector(ReadBytes(FixturesDir() / "wAIDtd9Bnfws6qGc3sePgp4.icfg")));
    const auto& root = road.RootObject();
    const auto& names = road.LayoutOf(root).memberNames;
    int32_t target = -1, bos = -2;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "PlayerAutoTarget_") target = root.values[i].object;
        if (names[i] == "IsBos_") bos = root.values[i].object;
    }
    EXPECT_EQ(target, bos);
    EXPECT_EQ(road.objects[size_t(target)].text, "Y");
}

TEST_F(FixtureRoundTrip, DumpDirPrintsEveryFileKeyedByName) {
    const std::string all = Save({"dump-dir", FixturesDir().string()});
    const JsonReader::Node doc = JsonReader::Parse(all);
    ASSERT_EQ(doc.type, JsonReader::Node::Type::Object);
    const auto fixtures = BinaryFixtures();
    ASSERT_EQ(doc.keys.size(), fixtures.size());
    for (size_t i = 0; i < fixtures.size(); ++i) {
        EXPECT_EQ(doc.keys[i], fixtures[i].file);
        // Each value is the file's own document, indented one level deeper.
        const std::string alone = Save({"dump", (FixturesDir() / fixtures[i].file).string()});
        EXPECT_NE(all.find("\"" + fixtures[i].file + "\": " + Nest(alone)), std::string::npos)
            << fixtures[i].file;
    }
}

TEST_F(FixtureRoundTrip, DumpDirIncludesTheItemFile) {
    WriteBytes(save() / SaveFiles::kItemFile.substr(1), ReadBytes(FixturesDir() / "items.txt"));
    PutFixture("BsD4Rght7hYmSs9fRwpx4UaQ.icfg");
    const std::string all = Save({"dump-dir", save().string()});
    EXPECT_EQ(all, "{\n  \"BsD4Rght7hYmSs9fRwpx4UaQ.icfg\": " +
                       Nest(ReadBytes(FixturesDir() / "BsD4Rght7hYmSs9fRwpx4UaQ.json")) +
                       ",\n  \"idflighngekep78fpslkv4eff9h.nam\": " +
                       Nest(ReadBytes(FixturesDir() / "items.json")) + "\n}\n");
}

TEST_F(FixtureRoundTrip, LibraryNameComesFromConfiguration) {
    Config::Get().Set("library_name",
                      "Other, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    const fs::path json = FixturesDir() / "Id4Ebnwsf8esqhc3srgp2Ws.json";
    const fs::path packed = dir() / "player.icfg";
    Save({"pack", "PlayerInfo", json.string(), packed.string()});
    const std::string bytes = ReadBytes(packed);
    EXPECT_NE(bytes.find("Other, Version=1.2.3.4"), std::string::npos);
    // Any library name reads.
    EXPECT_EQ(Save({"dump", packed.string()}), ReadBytes(json));
}

}  // namespace
}  // namespace starsail::testing
