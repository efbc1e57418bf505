/*
 * Decides whether a published version is worth offering over the local one, and reads that version
 * from a JSON body. CompareVersions() splits both texts at the dots and compares the first two
 * parts as numbers; whatever cannot be compared gives None.
 */
#include "services/VersionRule.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace starsail::services {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    // Empty parts are kept: "1..2" gives three parts, and an empty text gives one.
    for (;;) {
        const size_t dot = s.find('.');
        parts.push_back(s.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        s.remove_prefix(dot + 1);
    }
}

// A whole part such as "12" or "-1" (blanks around it allowed); nothing for "x", "" or "1x".
std::optional<long long> Integer(std::string_view part) {
    part = Trim(part);
    // from_chars takes a minus sign but no plus, so a plus is removed first.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

VersionOffer CompareVersions(std::string_view local, std::string_view remote) {
    // Compared as text before any parsing, so equal texts are Same even when they are not valid
    // versions.
    if (Trim(local) == remote) return VersionOffer::Same;
    const auto l = Split(local);
    const auto r = Split(remote);
    if (l.size() < 3 || r.size() < 3) return VersionOffer::None;
    const auto l1 = Integer(l[0]), r1 = Integer(r[0]);
    if (!l1 || !r1) return VersionOffer::None;
    // As numbers, 9.0.0 is older than 10.0.0, which a text comparison would get wrong.
    if (*l1 < *r1) return VersionOffer::Major;
    // Only the same major version can have a newer minor one: 2.0.0 against 1.5.0 is older.
    if (*l1 != *r1) return VersionOffer::None;
    const auto l2 = Integer(l[1]), r2 = Integer(r[1]);
    if (!l2 || !r2) return VersionOffer::None;
    if (*l2 < *r2) return VersionOffer::Minor;
    // The third part must exist but is not compared: 1.2.0 against 1.2.5 offers nothing.
    return VersionOffer::None;
}

std::string PublishedVersionText(std::string_view body) {
    const JsonReader::Node node = JsonReader::Parse(body);
    using Type = JsonReader::Node::Type;
    // Any other JSON type throws, so callers must be ready to catch.
    if (node.type != Type::String && node.type != Type::Number)
        throw std::runtime_error("the published version is neither a string nor a number");
    return node.text;
}

}  // namespace starsail::services
