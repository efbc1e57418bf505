// The item file: fixed-width lines (negative fields included), the line cipher with the
// configured key and the cipher switch, and the item list's read and write.
#include "state/ItemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "SavesTestSupport.h"
#include "state/AesEncryptor.h"
#include "state/SaveInspector.h"

namespace starsail::testing {
namespace {

// ReadBytes, WriteBytes, LogLines and the folders come from SavesTest; this class adds the path of
// the item file and a splitter for its text.
class ItemFileTest : public SavesTest {
  protected:
    fs::path ItemPath() const { return SavePath(SaveFiles::kItemFile); }
    // std::getline drops the newline, so the sizes tested below count the line's own characters,
    // and a newline at the end of the file adds no empty last entry.
    std::vector<std::string> Lines(const fs::path& p) const {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(p));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ItemFileTest, TheFixtureDecipheredIsItsJson) {
    std::ostringstream out, err;
    ASSERT_EQ(SaveCommand({"items-dump", (FixturesDir() / "items.txt").string()}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(), ReadBytes(FixturesDir() / "items.json"));
}

TEST_F(ItemFileTest, PackingEnciphersAfreshAndReadsBack) {
    const fs::path packed = dir() / "items.nam";
    std::ostringstream out, err;
    ASSERT_EQ(SaveCommand({"items-pack", (FixturesDir() / "items.json").string(), packed.string()},
                          out, err),
              0)
        << err.str();
    const auto lines = Lines(packed);
    const auto fixture = Lines(FixturesDir() / "items.txt");
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An item is 140 characters of plain text, which padding brings to nine AES blocks, 144
        // bytes. With the 16-byte vector that makes 160 bytes, and base64 spells 160 bytes as 54
        // groups of four: 216 characters.
        EXPECT_EQ(lines[i].size(), 216u);
        EXPECT_NE(lines[i], fixture[i]);  // a fresh vector for every line
    }
    // The same out stream serves both commands, so the comparison below also proves that
    // items-pack printed nothing to it.
    ASSERT_EQ(SaveCommand({"items-dump", packed.string()}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), ReadBytes(FixturesDir() / "items.json"));
}

// The columns are 10, 10, 50, 10, 50 and 10 wide, 140 in total. A minus sign takes the place of
// one zero, so -1 in ten columns is the sign and nine digits, and the columns behind it don't
// shift.
TEST_F(ItemFileTest, LinesHoldSixZeroPaddedColumns) {
    const std::string line = ItemFile::FormatLine({3, 12, 2.5, 2, 1234567890123, -1});
    EXPECT_EQ(line,
              "0000000003"
              "0000000012" +
                  std::string(49, '0') +
                  "3"
                  "0000000002" +
                  std::string(37, '0') +
                  "1234567890123"
                  "-000000001");
    // Formatting loses the fraction: 2.5 was written as 3, so 3 is what comes back. An item
    // survives the round trip unchanged when its numbers are whole.
    EXPECT_EQ(ItemFile::ParseLine(line), (struItemList{3, 12, 3, 2, 1234567890123, -1}));
    // Every initial item reads back as it was, negative cool-downs included.
    for (const struItemList& item : SaveFiles::InitialItems())
        EXPECT_EQ(ItemFile::ParseLine(ItemFile::FormatLine(item)), item);
}

TEST_F(ItemFileTest, WholeNumbersRoundAwayFromZeroAndMustFit) {
    struct Case {
        double value;
        std::string field;  // the 50 columns, or "" when it cannot be written
    };
    // Halves move away from zero on both sides, and -0.4 becomes plain zeros without a sign. The
    // limit is the width of the text: 2^166 fills the 50 columns exactly, while a negative number
    // has 49 digits left beside its sign, which -2^162 just uses up.
    const std::vector<Case> cases = {
        {2.5, std::string(49, '0') + "3"},
        {-2.5, "-" + std::string(48, '0') + "3"},
        {-0.4, std::string(50, '0')},
        {1152921504606846976.0, std::string(31, '0') + "1152921504606846976"},  // 2^60 exactly
        {std::ldexp(1.0, 166), "93536104789177786765035829293842113257979682750464"},
        {std::ldexp(1.0, 167), ""},  // 51 digits
        {-std::ldexp(1.0, 162), "-5846006549323611672814739330865132078623730171904"},
        {-std::ldexp(1.0, 165), ""},  // 50 digits and the sign
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases) {
        struItemList item;
        item.Value = c.value;
        if (c.field.empty()) {
            EXPECT_THROW(ItemFile::FormatLine(item), std::runtime_error) << c.value;
        } else {
            // The value column starts at 20, behind the two ten-wide columns.
            EXPECT_EQ(ItemFile::FormatLine(item).substr(20, 50), c.field) << c.value;
        }
    }
    struItemList item;
    item.CoolTime = -999999999;
    // Column 130 is where the last field begins (10+10+50+10+50). Nine digits and a sign fill it,
    // so -1000000000 is refused although an int32 can hold it, while the ten digits of 2147483647
    // fit without a sign.
    EXPECT_EQ(ItemFile::FormatLine(item).substr(130), "-999999999");
    item.CoolTime = -1000000000;
    EXPECT_THROW(ItemFile::FormatLine(item), std::runtime_error);
    item.CoolTime = 2147483647;
    EXPECT_EQ(ItemFile::ParseLine(ItemFile::FormatLine(item)).CoolTime, 2147483647);
}

TEST_F(ItemFileTest, MalformedLinesAreRefused) {
    const std::string good = ItemFile::FormatLine({1, 2, 3, 4, 5, 6});
    // The first two entries are 139 and 141 characters long. The other four keep the right length,
    // so they must be refused for what stands in their columns.
    std::vector<std::string> bad = {good.substr(1), good + "0", good, good, good, good};
    bad[2][5] = 'x';
    bad[3][5] = '-';                      // a sign inside the digits
    bad[4].replace(0, 10, "9999999999");  // beyond int32
    // A plus sign is refused even in the first column of a field, where a minus would be allowed.
    bad[5].replace(20, 1, "+");
    for (const std::string& line : bad)
        EXPECT_THROW(ItemFile::ParseLine(line), std::runtime_error) << line;
}

TEST_F(ItemFileTest, TheCipherDrawsAFreshVectorEachTime) {
    const std::string line = ItemFile::FormatLine(SaveFiles::InitialItems()[0]);
    const std::string a = AesEncryptor::Encrypt(line);
    const std::string b = AesEncryptor::Encrypt(line);
    EXPECT_EQ(a.size(), 216u);
    EXPECT_NE(a, b);
    EXPECT_EQ(AesEncryptor::Decrypt(a), line);
    EXPECT_EQ(AesEncryptor::Decrypt(b), line);
    // Cutting the last four characters leaves 159 bytes and cutting the first four leaves 157.
    // Neither is a whole number of 16-byte blocks, so both are valid base64 that still can't be
    // deciphered.
    for (const std::string& bad :
         {std::string("not base64!"), a.substr(0, 212), a.substr(4), std::string("")})
        EXPECT_THROW(AesEncryptor::Decrypt(bad), std::runtime_error) << bad;
}

TEST_F(ItemFileTest, TheKeyComesFromConfiguration) {
    const std::string line = ItemFile::FormatLine(SaveFiles::InitialItems()[4]);
    // The key has 23 characters where AES-128 uses 16 bytes, so a longer setting is accepted.
    Config::Get().Set("item_key", "0123456789abcdefIGNORED");
    const std::string enciphered = AesEncryptor::Encrypt(line);
    EXPECT_EQ(AesEncryptor::Decrypt(enciphered), line);
    Config::Get().Reset();
    // Two outcomes are allowed because the vector is random. Under the wrong key the padding can
    // check out by chance, and then the text must either fail to parse or give another item.
    try {
        EXPECT_NE(ItemFile::ParseLine(AesEncryptor::Decrypt(enciphered)),
                  SaveFiles::InitialItems()[4]);
    } catch (const std::runtime_error&) {
        // The usual outcome: the padding does not check out under another key.
    }
    // A key too short for AES-128 writes nothing, and says so.
    Config::Get().Set("item_key", "short");
    // The failure must not escape as an exception: it shows up as one log line and one counted
    // failed save, with no file left behind.
    SaveFiles::WriteFileFileItem();
    EXPECT_FALSE(fs::exists(ItemPath()));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("::ClsItem::WriteFileFileItem="), std::string::npos) << lines[0];
    EXPECT_EQ(SaveFiles::FailedSaves(), 1);
}

TEST_F(ItemFileTest, WithTheCipherOffLinesArePlainText) {
    ClsData::G_EncryptFlag = false;
    SaveFiles::WriteFileFileItem();
    const auto lines = Lines(ItemPath());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], ItemFile::FormatLine(SaveFiles::InitialItems()[0]));
    // Blank rows replace the list first, so a read that did nothing would fail the comparison. The
    // list keeps its six rows because items are put into existing places by their kind.
    SaveFiles::LstItemData.assign(6, struItemList{});
    SaveFiles::ReadFileItem();
    EXPECT_EQ(SaveFiles::LstItemData, SaveFiles::InitialItems());
}

TEST_F(ItemFileTest, TheItemListSurvivesAWriteAndARead) {
    SaveFiles::LstItemData[3] = {3, 7, 14, 3, 50, 113};
    const auto written = SaveFiles::LstItemData;
    SaveFiles::WriteFileFileItem();
    // The path constant's first character is dropped to get the bare file name. A temporary file
    // left beside the finished one would mean the write did not complete its last step.
    EXPECT_FALSE(fs::exists(save() / (std::string(SaveFiles::kItemFile.substr(1)) + ".tmp")));
    for (const std::string& line : Lines(ItemPath())) EXPECT_EQ(line.size(), 216u);
    SaveFiles::LstItemData = SaveFiles::InitialItems();
    SaveFiles::ReadFileItem();
    EXPECT_EQ(SaveFiles::LstItemData, written);
}

TEST_F(ItemFileTest, ABadLineStopsTheReadingAndIsLogged) {
    std::vector<struItemList> items = {
        {0, 5, 5, 2, 10, 30}, {1, 6, 6, 3, 10, 30}, {2, 7, 7, 2, 50, 30}};
    std::string text = ItemFile::Compose(items);
    const size_t second = text.find('\n') + 1;
    // Twenty characters is a whole number of base64 groups, and AAAA is a valid group, so the line
    // keeps its length and still decodes. The damage has to be noticed after that.
    text.replace(second + 20, 4, "AAAA");  // damage the second line's cipher text
    WriteBytes(ItemPath(), text);
    SaveFiles::ReadFileItem();
    const auto initial = SaveFiles::InitialItems();
    EXPECT_EQ(SaveFiles::LstItemData[0], items[0]);    // read before the bad line
    EXPECT_EQ(SaveFiles::LstItemData[1], initial[1]);  // the bad line and after: untouched
    EXPECT_EQ(SaveFiles::LstItemData[2], initial[2]);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("::ClsItemCreate::ReadFileItem=line 2: "), std::string::npos)
        << lines[0];
    // The damaged text is kept byte for byte beside the original name, so a later save can't
    // destroy what was not understood.
    EXPECT_EQ(ReadBytes(ItemPath().string() + ".unreadable"), text);

    // An item whose kind has no place in the list stops the reading too.
    SaveFiles::LstItemData = initial;
    // The first field is the kind, and six rows have places 0 to 5, so kind 6 fits nowhere. The
    // valid item behind it must not be applied either.
    WriteBytes(ItemPath(), ItemFile::Compose({{6, 1, 1, 1, 1, 1}, {0, 9, 9, 9, 9, 9}}));
    SaveFiles::ReadFileItem();
    EXPECT_EQ(SaveFiles::LstItemData, initial);
}

}  // namespace
}  // namespace starsail::testing
