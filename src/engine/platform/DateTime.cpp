/*
 * Converts a calendar date and time to and from a count of 100-nanosecond ticks starting at
 * 0001-01-01, and prints it by a pattern. Both conversions count years from 1 March, which puts
 * the leap day last, so month lengths follow one formula whether or not the year is a leap year.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>

namespace engine {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before: 2024-02-29 becomes year
    // 2023 with doy 365, its last day.
    y -= m <= 2;
    // Division truncates toward zero, so the 399 makes negative years round down to their era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 0001-01-01, y is 0 and doe is 306, so the result is 0.
    return era * 146097 + doe - 306;  // days since 0000-03-01, shifted to 0001-01-01
}
}  // namespace

int64_t DateTime::Ticks() const {
    int64_t days = DaysFromCivil(year, month, day);
    return days * kTicksPerDay + (hour * 3600 + minute * 60 + second) * kTicksPerSecond + subTicks;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime t;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Inverse of DaysFromCivil.
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, or the last day of a leap year would spill into the
    // next: doe 1460 gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were taken from.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    int64_t secs = rest / kTicksPerSecond;
    t.subTicks = rest % kTicksPerSecond;
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    return t;
}

std::string DateTime::Format(const std::string& pattern) const {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < pattern.size();) {
        // Matching is case-sensitive, which tells MM (month) from mm (minute). There is no escape:
        // "ss" inside a word is replaced too, so "Class" at second 5 prints "Cla05".
        auto is = [&](const char* tok, size_t n) { return pattern.compare(i, n, tok) == 0; };
        if (is("yyyy", 4)) {
            std::snprintf(buf, sizeof buf, "%04d", year);
            out += buf;
            i += 4;
        } else if (is("MM", 2)) {
            std::snprintf(buf, sizeof buf, "%02d", month);
            out += buf;
            i += 2;
        } else if (is("dd", 2)) {
            std::snprintf(buf, sizeof buf, "%02d", day);
            out += buf;
            i += 2;
        } else if (is("HH", 2)) {
            std::snprintf(buf, sizeof buf, "%02d", hour);
            out += buf;
            i += 2;
        } else if (is("mm", 2)) {
            std::snprintf(buf, sizeof buf, "%02d", minute);
            out += buf;
            i += 2;
        } else if (is("ss", 2)) {
            std::snprintf(buf, sizeof buf, "%02d", second);
            out += buf;
            i += 2;
        } else
            out += pattern[i++];
    }
    return out;
}

}  // namespace engine
