/*
 * Checks the text that JsonWriter produces, from single numbers and strings up to whole records.
 * The small tests pin down the number layout, the escapes and the indentation with literal
 * expectations. The last two build game records in memory, write them and compare the result byte
 * for byte with fixture files, so a change in any of the smaller rules can show up there as well.
 * The writer is driven in document order, and Finish, called last, hands over the text.
 */
#include "state/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "state/ClsData.h"

namespace starsail {
namespace {

struct DoubleCase {
    double value;
    const char* text;
};

TEST(JsonWriterNumber, DoubleLayoutFollowsTheShortestDigits) {
    // Plain digits are used from 0.000001 up to below 1e21, and an exponent outside that range:
    // 1e20 is written out in full, 1e21 is not. A positive exponent carries its plus sign, and
    // negative zero keeps its minus.
    const DoubleCase cases[] = {
        {1e15, "1000000000000000"},
        {16777216, "16777216"},
        {123456789.125, "123456789.125"},
        {2.2, "2.2"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.000001, "0.000001"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4503599627370497.0, "4503599627370497"},
        {-12.5, "-12.5"},
        {-1e21, "-1e+21"},
        {98765.4321, "98765.4321"},
        {0.0, "0"},
        {-0.0, "-0"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::Number(c.value), c.text) << c.text;
}

TEST(JsonWriterNumber, FloatUsesItsOwnShortestDigits) {
    struct FloatCase {
        float value;
        const char* text;
    };
    const FloatCase cases[] = {
        {0.1f, "0.1"},  // the double widening would print 0.10000000149011612
        {2.2f, "2.2"},
        {3.4028235e38f, "3.4028235e+38"},
        {16777216.0f, "16777216"},
        {-0.25f, "-0.25"},
        {299.9f, "299.9"},
        {1e-7f, "1e-7"},
        {-0.0f, "-0"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonWriter::NumberFloat(c.value), c.text) << c.text;
}

TEST(JsonWriterNumber, NonFiniteValuesAreStrings) {
    EXPECT_EQ(JsonWriter::Number(std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    // The sign of a NaN is dropped, unlike the sign of an infinity.
    EXPECT_EQ(JsonWriter::Number(-std::numeric_limits<double>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(JsonWriter::Number(INFINITY), "\"Infinity\"");
    EXPECT_EQ(JsonWriter::NumberFloat(-INFINITY), "\"-Infinity\"");
}

TEST(JsonWriterText, EscapesOnlyWhatMustBeEscaped) {
    EXPECT_EQ(JsonWriter::Quote("a\"b\\c/d"), R"("a\"b\\c/d")");
    EXPECT_EQ(JsonWriter::Quote("\b\t\n\f\r"), R"("\b\t\n\f\r")");
    EXPECT_EQ(JsonWriter::Quote(std::string("\x01\x1f", 2)), R"("\u0001\u001f")");
    // The explicit length keeps the NUL in the string; built from the literal alone, it would end
    // before it.
    EXPECT_EQ(JsonWriter::Quote(std::string("nul\0", 4)), R"("nul\u0000")");
    // Text beyond ASCII passes through as its UTF-8 bytes, and so does DEL, although it is a
    // control character.
    EXPECT_EQ(JsonWriter::Quote("안드로메다 \x7f"), "\"안드로메다 \x7f\"");
}

TEST(JsonWriterLayout, NestedContainersAndEmptyArrays) {
    JsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.Value(int32_t{-3});
    w.Key("list");
    w.BeginArray();
    w.Value(true);
    w.Null();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.Key("t");
    // An absent text is written as null, an empty one as a pair of quotes, so the two stay
    // distinct in the file.
    w.Value(Text{});
    w.Key("e");
    w.Value(Text{""});
    w.EndObject();
    EXPECT_EQ(w.Finish(),
              "{\n"
              "  \"a\": -3,\n"
              "  \"list\": [\n"
              "    true,\n"
              "    null,\n"
              "    []\n"
              "  ],\n"
              "  \"t\": null,\n"
              "  \"e\": \"\"\n"
              "}\n");
}

std::string ReadFixture(const std::string& name) {
#ifndef STARSAIL_FIXTURES_DIR
    // Without the macro the tests still compile, and those that need a fixture fail with this
    // message.
    ADD_FAILURE() << "STARSAIL_FIXTURES_DIR is not defined";
    return {};
#else
    // Binary mode keeps line endings as they are, which a comparison byte for byte depends on.
    std::ifstream in(std::string(STARSAIL_FIXTURES_DIR) + "/saves/" + name, std::ios::binary);
    if (!in) ADD_FAILURE() << "missing fixture " << name << " under " << STARSAIL_FIXTURES_DIR;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
#endif
}

// The writer must print a record byte for byte as the canonical fixtures do.
TEST(JsonWriterFixture, PlayerRecordMatchesCanonicalText) {
    // Members that aren't set below are compared too, with the defaults of the record.
    ClsData::PlayerInfoS p;
    p.Money = 123456789.125;
    p.KillCount = 1e15;
    p.Dia = 2.2;
    p.Res1 = 4500.75;
    p.TraningIdx_ = 1;
    p.HP_ = 1250.5;
    p.AKind1_ = 0;
    p.AKind2_ = 3;
    p.AKind3_ = -1;
    p.A1_ = 21.5;
    p.A2_ = 64;
    p.A3_ = 0;
    // Float members must be printed with a float's own shortest digits; widened to double, 0.1f
    // would not match the fixture.
    p.AFireRate1_ = 0.1f;
    p.AFireRate2_ = 2.2f;
    p.AFireRate3_ = 0.35f;
    p.Shield_ = 330;
    p.HPrest_ = -12.5;
    p.Srest_ = 0;
    p.Speed_ = 6.25f;
    p.MoneyRate = 12.5f;
    p.Recovery = 0.3f;
    p.Energy = 14;
    p.GetExp = 3;
    JsonWriter w;
    w.Record(p);
    EXPECT_EQ(w.Finish(), ReadFixture("Id4Ebnwsf8esqhc3srgp2Ws.json"));
}

TEST(JsonWriterFixture, EndlessRecordsMatchCanonicalText) {
    // Four of the six rows stay at their defaults and must still be written, since the array keeps
    // its full length.
    std::vector<ClsData::EndLessStru> rows(6);
    rows[0] = ClsData::EndLessStru(12, 480, DateTimeValue{639316701031234567, 2});
    rows[1] = ClsData::EndLessStru(9, 355, DateTimeValue{639265248000000000, 0});
    JsonWriter w;
    w.BeginArray();
    for (const auto& r : rows) w.Record(r);
    w.EndArray();
    EXPECT_EQ(w.Finish(), ReadFixture("Pcr2BvmW0Xx4pGeSLzq8f.json"));
}

}  // namespace
}  // namespace starsail
