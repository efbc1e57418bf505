#include "state/ClsComFun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Scene.h"

namespace starsail {
namespace {

struct RateCase {
    double value;
    float rate;
    double expected;
};

TEST(ClsComFun, GetValueRateRaisesByAtLeastOne) {
    const RateCase cases[] = {
        {2, 20, 3},      // 2.4 rounds back to 2, so the step is forced to +1
        {300, 10, 330},  // 1.1f is slightly above 1.1; the product still rounds to 330
        {2.5, 0, 2},     // half to even lands below the input, which differs from it
        {3.5, 0, 4},
        {0, 0, 1},
        {100, -50, 50},
        {30, 5, 31},  // 1.05f is below 1.05: 31.4999986 rounds down (double maths gives 32)
        {1000, 0.1f, 1001},
        {1e12, 10, 1100000023842},  // the single-precision factor shows in large values
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClsComFun::GetValueRate(c.value, c.rate), c.expected)
            << c.value << " at " << c.rate << "%";
}

TEST(ClsComFun, GetValueRateOnlyTakesAPercentageOfAtLeastOne) {
    const RateCase cases[] = {
        {5, 10, 1},  // 0.5 is below 1
        {300, 90, 270},
        {45, 10, 5},  // 0.1f is slightly above 0.1: 4.50000007 rounds up
                      // (double maths gives 4)
        {25, 10, 3},
        {10, 5, 1},
        {0, 50, 1},
        {1000, 12.5f, 125},
        {20, 12.5f, 2},  // exactly 2.5, half to even
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClsComFun::GetValueRateOnly(c.value, c.rate), c.expected)
            << c.value << " at " << c.rate << "%";
}

struct TextCase {
    double value;
    const char* text;
};

TEST(ClsComFun, GeneralTextKeepsFifteenSignificantDigits) {
    const TextCase cases[] = {
        {1234.56, "1234.56"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {1234567890123456, "1.23456789012346E+15"},
        {100, "100"},
        {-12.5, "-12.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123, "0.000123"},
        {1e100, "1E+100"},
        {5e-324, "4.94065645841247E-324"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClsComFun::GeneralText(c.value), c.text) << c.text;
    EXPECT_EQ(ClsComFun::GeneralText(0.1f, 7), "0.1");
    EXPECT_EQ(ClsComFun::GeneralText(16777216.0f, 7), "1.677722E+07");
    // A value exactly between two roundings goes to the even one, at either precision.
    EXPECT_EQ(ClsComFun::GeneralText(12345665.0f, 7), "1.234566E+07");
    EXPECT_EQ(ClsComFun::GeneralText(12345675.0f, 7), "1.234568E+07");
    EXPECT_EQ(ClsComFun::GeneralText(100000000000002.5), "100000000000002");
    EXPECT_EQ(ClsComFun::GeneralText(100000000000003.5), "100000000000004");
}

TEST(ClsComFun, DoubleDisplayUnitFollowsTextLength) {
    const TextCase cases[] = {
        {999999, "999,999"},
        {1234567, "1,234 K"},
        {1234567890, "1,234 M"},
        {1234.56, "1,234 K"},  // seven characters, fraction and point included
        {1234.5, "1,235"},     // six characters, half away from zero
        {0, "0"},
        {0.5, "1"},
        {2.5, "3"},
        {0.1 + 0.2, "0"},
        {-1234.5, "-123 K"},  // the minus sign makes it seven characters
        {-123.5, "-124"},
        {-0.4, "0"},
        {-999999, "-999 K"},
        {1234567.891, "12,345 M"},
        {123456789012, "123,456 M"},
        {1234567890123, "1,234 B"},
        {999999999999999, "999,999 B"},
        {1e15, "1,000,000,000,000,000"},  // "1E+15" is short: the whole number is shown
        {1.5e15, ""},                     // "1.5E" is not a number
        {123456789012345678.0, "1 Q"},    // "1.23456789012346E+17" keeps "1.234"
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {INFINITY, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ClsComFun::DoubleDisplay(c.value), c.text) << c.text;
}

TEST(ClsComFun, WholeTextRoundsTheFifteenDigitValue) {
    // 0.49999999999999994 is 0.500000000000000 at fifteen digits, so it rounds up.
    EXPECT_EQ(ClsComFun::WholeText(0.49999999999999994, true), "1");
    EXPECT_EQ(ClsComFun::WholeText(999.5, true), "1,000");
    EXPECT_EQ(ClsComFun::WholeText(0.04, true), "0");
    EXPECT_EQ(ClsComFun::WholeText(1e100, true).size(), 101u + 33u);
}

TEST(ClsComFun, ParseNumberAcceptsOnlyWholeNumberTexts) {
    EXPECT_EQ(ClsComFun::ParseNumber("1234"), 1234);
    EXPECT_EQ(ClsComFun::ParseNumber("-1.5"), -1.5);
    EXPECT_EQ(ClsComFun::ParseNumber("123."), 123);
    EXPECT_EQ(ClsComFun::ParseNumber("1.2E+1"), 12);
    for (const char* bad : {"", "-", ".", "1.5E", "1.2E+", "1-2", "1..2"})
        EXPECT_FALSE(ClsComFun::ParseNumber(bad).has_value()) << bad;
}

TEST(ClsComFun, TimedisplayNamesTheTwoLargestUnits) {
    struct TimeCase {
        float time;
        const char* text;
    };
    const TimeCase cases[] = {
        {59, "59S"},      {90, "1M 30S"},     {3600, "1H 0M"}, {90000, "1D 1H"},
        {0, "0"},         {-5, "0"},          {0.4f, "0S"},    {59.5f, "60S"},
        {61.5f, "1M 2S"}, {3599, "59M 59S"},  {3661, "1H 1M"}, {86399, "23H 59M"},
        {86400, "1D 0H"}, {864000, "10D 0H"},
    };
    for (const auto& c : cases) EXPECT_EQ(ClsComFun::Timedisplay(c.time), c.text) << c.time;
}

TEST(ClsComFun, OneInstanceRegistersAndASecondCopyRemovesItself) {
    {
        engine::Scene scene;
        auto& first = scene.CreateObject("ClsComFun").AddComponent<ClsComFun>();
        EXPECT_EQ(ClsComFun::instance, &first);
        scene.CreateObject("ClsComFun2").AddComponent<ClsComFun>();
        scene.Step(1.0f / 60, engine::InputFrame{});
        EXPECT_EQ(ClsComFun::instance, &first);
        EXPECT_EQ(scene.FindIncludingInactive("ClsComFun2"), nullptr);
        ASSERT_NE(scene.FindIncludingInactive("ClsComFun"), nullptr);
    }
    EXPECT_EQ(ClsComFun::instance, nullptr);  // a fresh scene starts without one
}

}  // namespace
}  // namespace starsail
