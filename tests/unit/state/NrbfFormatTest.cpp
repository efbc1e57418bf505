// Forms of the stream format that the fixtures do not use but a standard reader accepts: null
// runs, single-string and single-object arrays, classes without member types, forward
// references, libraries between members, Decimal and Char values, ill-formed UTF-8; and how the
// record codec matches members.
#include <gtest/gtest.h>

#include <algorithm>

#include "SavesTestSupport.h"
#include "StreamBuilder.h"
#include "state/NrbfReader.h"
#include "state/NrbfRecords.h"
#include "state/NrbfWriter.h"

namespace starsail::testing {
namespace {

using Value = NrbfDocument::Value;

bool Contains(const std::vector<uint8_t>& hay, std::initializer_list<uint8_t> needle) {
    const std::vector<uint8_t> n(needle);
    return std::search(hay.begin(), hay.end(), n.begin(), n.end()) != hay.end();
}

TEST(NrbfFormat, NullRunsAreCompressedAndReadBack) {
    for (uint8_t record : {NrbfDocument::kArraySingleObject, NrbfDocument::kArraySingleString}) {
        NrbfDocument d;
        NrbfDocument::Object a;
        a.kind = NrbfDocument::ObjectKind::Array;
        a.arrayRecord = record;
        a.element.binary = record == NrbfDocument::kArraySingleString ? NrbfBinaryType::String
                                                                      : NrbfBinaryType::Object;
        const int32_t s = d.AddString("a");
        a.values.push_back(Value::Null());
        a.values.push_back(Value::Ref(s));
        a.values.insert(a.values.end(), 2, Value::Null());
        a.values.push_back(Value::Ref(s));  // the same string again: a reference
        a.values.insert(a.values.end(), 300, Value::Null());
        a.lengths = {int32_t(a.values.size())};
        d.root = d.AddObject(std::move(a));
        const std::vector<uint8_t> bytes = NrbfWriter::Write(d);
        EXPECT_TRUE(Contains(
            bytes, {10, 6, 2, 0, 0, 0, 1, 'a', 13, 2, 9, 2, 0, 0, 0, 14, 0x2C, 0x01, 0, 0, 11}));
        const NrbfDocument back = NrbfReader::Read(bytes);
        // A single null reads as a null, longer runs as one run each.
        const auto& values = back.RootObject().values;
        ASSERT_EQ(values.size(), 5u);
        EXPECT_EQ(values[0].kind, Value::Kind::Null);
        EXPECT_EQ(back.objects[size_t(values[1].object)].text, "a");
        EXPECT_EQ(values[2].kind, Value::Kind::NullRun);
        EXPECT_EQ(values[2].Count(), 2u);
        EXPECT_EQ(values[3].object, values[1].object);
        EXPECT_EQ(values[4].Count(), 300u);
        EXPECT_EQ(NrbfWriter::Write(back), bytes);
    }
}

// The streams below are spelled one record a line.
// clang-format off
TEST(NrbfFormat, ClassesWithoutMemberTypesReadIntoRecords) {
    // A record written without member types: every value is a typed primitive record, and the
    // library is announced between the class's members.
    const auto bytes = StreamBuilder()
                           .Header()
                           .U8(2).I32(1).Str("ClsData+SoundSettingStru").I32(5)
                           .Str("SoundEffect").Str("BgmEffect").Str("SoundVolume")
                           .Str("BgmVolume").Str("GameSpeed")
                           .U8(8).U8(1).U8(1)
                           .U8(12).I32(7).Str("Anything, Version=9.9.9.9")
                           .U8(8).U8(1).U8(0)
                           .U8(8).U8(11).Raw({0x00, 0x00, 0x20, 0x41})  // 10.0f
                           .U8(8).U8(11).Raw({0x00, 0x00, 0xA0, 0x40})  // 5.0f
                           .U8(8).U8(8).I32(3)
                           .End();
    const auto s = NrbfRecords::ReadRecord<ClsData::SoundSettingStru>(NrbfReader::Read(bytes));
    EXPECT_EQ(s, (ClsData::SoundSettingStru{true, false, 10.0f, 5.0f, 3}));
}

TEST(NrbfFormat, HandWrittenStreamsAndLaterObjectsAreFollowed) {
    const auto bytes = StreamBuilder()
                           .Header()
                           .U8(12).I32(2).Str("Lib")
                           .U8(5).I32(1).Str("ClsData+EndLessStru").I32(3)
                           .Str("Wave").Str("KillCount").Str("WDate")
                           .Raw({0, 0, 0, 8, 6, 13}).I32(2)
                           .I32(4).Raw({0, 0, 0, 0, 0, 0, 0x59, 0x40})    // 100.0
                           .Raw({0x01, 0, 0, 0, 0, 0, 0, 0x40})          // tick 1, UTC
                           .End();
    const auto e = NrbfRecords::ReadRecord<ClsData::EndLessStru>(NrbfReader::Read(bytes));
    EXPECT_EQ(e, (ClsData::EndLessStru{4, 100.0, DateTimeValue{1, 1}}));

    // The text of a record member comes after the record, as a top-level object.
    const auto later = StreamBuilder()
                           .Header()
                           .U8(12).I32(2).Str("Lib")
                           .U8(5).I32(1).Str("R").I32(1).Str("SDate").U8(1).I32(2)
                           .U8(9).I32(5)
                           .U8(6).I32(5).Str("20261223")
                           .End();
    const NrbfDocument d = NrbfReader::Read(later);
    EXPECT_EQ(d.objects[size_t(d.RootObject().values[0].object)].text, "20261223");
}

TEST(NrbfFormat, DecimalCharAndIllFormedTextsSurvive) {
    const auto bytes = StreamBuilder()
                           .Header()
                           .U8(4).I32(1).Str("X").I32(3).Str("d").Str("c").Str("s")
                           .Raw({0, 0, 1}).U8(5).U8(3)
                           .Str("12.50")
                           .Raw({0xED, 0x95, 0x9C})  // one Hangul character
                           .U8(6).I32(2).Raw({3, 'a', 0xFF, 'b'})
                           .End();
    const NrbfDocument d = NrbfReader::Read(bytes);
    const auto& v = d.RootObject().values;
    EXPECT_EQ(d.texts[size_t(v[0].object)], "12.50");
    EXPECT_EQ(d.texts[size_t(v[1].object)], "\xED\x95\x9C");
    EXPECT_EQ(d.objects[size_t(v[2].object)].text, "a\xEF\xBF\xBD" "b");  // U+FFFD
    const NrbfDocument again = NrbfReader::Read(NrbfWriter::Write(d));
    EXPECT_EQ(again.texts, d.texts);
}

// clang-format on

TEST(NrbfFormat, RecordMembersMatchByNameAndType) {
    const std::string lib = "L";
    ClsData::SoundSettingStru s{true, true, 1.5f, 2.5f, 2};
    NrbfDocument d = NrbfRecords::WriteRecord(s, lib);
    auto& layout = d.layouts[0];
    // Another order and an extra member still read.
    std::swap(layout.memberNames[0], layout.memberNames[1]);
    std::swap(d.objects[0].values[0], d.objects[0].values[1]);
    layout.memberNames.push_back("Extra");
    layout.memberTypes.push_back(NrbfRecords::PrimitiveType(NrbfPrimitive::Int64));
    d.objects[0].values.push_back(Value::Int64(5));
    const NrbfDocument back = NrbfReader::Read(NrbfWriter::Write(d));
    EXPECT_EQ(NrbfRecords::ReadRecord<ClsData::SoundSettingStru>(back), s);

    // A member of another type, a missing member, or another record name does not.
    NrbfDocument wrongType = NrbfRecords::WriteRecord(s, lib);
    wrongType.layouts[0].memberTypes[4] = NrbfRecords::PrimitiveType(NrbfPrimitive::Int64);
    wrongType.objects[0].values[4] = Value::Int64(2);
    EXPECT_THROW(NrbfRecords::ReadRecord<ClsData::SoundSettingStru>(
                     NrbfReader::Read(NrbfWriter::Write(wrongType))),
                 std::runtime_error);
    NrbfDocument missing = NrbfRecords::WriteRecord(s, lib);
    missing.layouts[0].memberNames[4] = "Speed";
    EXPECT_THROW(NrbfRecords::ReadRecord<ClsData::SoundSettingStru>(missing), std::runtime_error);
    EXPECT_THROW(
        NrbfRecords::ReadRecord<ClsData::PlaySettingStru>(NrbfRecords::WriteRecord(s, lib)),
        std::runtime_error);
}

TEST(NrbfFormat, ListsAcceptAnyLibraryButNotASizeBeyondTheirStorage) {
    NrbfRecords::List<struWeaponList> list{std::vector<struWeaponList>(4), 3, 9};
    list.items[2].Kind = 2;
    const auto d = NrbfRecords::WriteList(list, "Whatever, Version=1.0.0.0");
    EXPECT_EQ(NrbfRecords::ReadList<struWeaponList>(NrbfReader::Read(NrbfWriter::Write(d))), list);
    list.size = 5;
    EXPECT_THROW(NrbfRecords::WriteList(list, "L"), std::runtime_error);
    // A list of the other record type is not this list.
    EXPECT_THROW(NrbfRecords::ReadList<struShipPartsList>(d), std::runtime_error);
}

}  // namespace
}  // namespace starsail::testing
