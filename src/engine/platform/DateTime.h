// A local calendar date and time, and its count of 100-ns ticks since 1 January of year 1.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t subTicks = 0;  // 100-ns ticks within the second

    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);
    // Formats with the tokens yyyy MM dd HH mm ss; other characters are copied.
    std::string Format(const std::string& pattern) const;
    // The default date-and-time text form: "2026-12-23 09:30:05".
    std::string ToString() const { return Format("yyyy-MM-dd HH:mm:ss"); }
};

}  // namespace engine
