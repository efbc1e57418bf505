/*
 * Converts item records to and from fixed-width digit lines that are enciphered one at a time.
 * Writing runs from Compose through FormatLine, where IntField and RealField hand their digits to
 * Pad; reading runs from Parse through Decrypt and ParseLine, which cuts the columns out again by
 * offset. The field order and widths used by FormatLine must therefore agree with the offsets in
 * ParseLine. Values that do not fit are refused with an exception, to which Parse adds the line
 * number.
 */
#include "state/ItemFile.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "state/AesEncryptor.h"

namespace starsail {

namespace {

constexpr size_t kIntWidth = 10;
constexpr size_t kRealWidth = 50;

// Right-aligned, zero-padded digits of `digits` (a minus sign first when negative).
std::string Pad(bool negative, std::string_view digits, size_t width, const char* field) {
    // The sign uses up one column: -25 in ten columns becomes "-000000025". A negative integer
    // thus has room for nine digits, and anything below -999999999 is refused.
    const size_t room = negative ? width - 1 : width;
    if (digits.size() > room)
        throw std::runtime_error(std::string(field) + " does not fit its " + std::to_string(width) +
                                 " columns");
    std::string s = negative ? "-" : "";
    s.append(room - digits.size(), '0');
    s.append(digits);
    return s;
}

std::string IntField(int32_t v, const char* field) {
    const bool negative = v < 0;
    // Widened before negating, because 2147483648, the magnitude of the smallest int32_t, does not
    // fit in an int32_t.
    const int64_t magnitude = negative ? -int64_t(v) : int64_t(v);
    return Pad(negative, std::to_string(magnitude), kIntWidth, field);
}

std::string RealField(double v, const char* field) {
    if (!std::isfinite(v)) throw std::runtime_error(std::string(field) + " is not a number");
    double r = std::round(v);  // halves away from zero
    if (r == 0) r = 0;         // no minus sign for a negative zero
    const bool negative = r < 0;
    // The largest double has 309 integer digits, so the buffer holds any finite value; it is Pad
    // that refuses one wider than its column.
    char buf[400];
    // With a precision, the fixed form prints the double's exact value.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    if (res.ec != std::errc()) throw std::runtime_error(std::string(field) + " is too large");
    return Pad(negative, std::string_view(buf, size_t(res.ptr - buf)), kRealWidth, field);
}

// The digits of one column, with an optional leading minus sign.
std::string_view Column(std::string_view line, size_t at, size_t width, const char* field) {
    // ParseLine has already checked the line's length, so this piece has its full width.
    std::string_view s = line.substr(at, width);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0 && s.size() > 1)))
            throw std::runtime_error(std::string(field) + " is not a number");
    }
    return s;
}

int32_t IntColumn(std::string_view line, size_t at, const char* field) {
    std::string_view s = Column(line, at, kIntWidth, field);
    int32_t v = 0;
    // Ten digits can exceed an int32_t: "9999999999" passes Column and is refused here.
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        throw std::runtime_error(std::string(field) + " is out of range");
    return v;
}

double RealColumn(std::string_view line, size_t at, const char* field) {
    // from_chars would also take a decimal point, "inf" or "nan"; Column has to run first to limit
    // the text to whole digits.
    std::string_view s = Column(line, at, kRealWidth, field);
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        throw std::runtime_error(std::string(field) + " is not a number");
    // A minus sign before nothing but zeros parses as negative zero, which becomes plain zero.
    return v == 0 ? 0.0 : v;
}

}  // namespace

std::string ItemFile::FormatLine(const struItemList& item) {
    std::string line;
    line.reserve(kLineLength);
    line += IntField(item.Kind, "Kind");
    line += IntField(item.Level, "Level");
    line += RealField(item.Value, "Value");
    line += IntField(item.CondKind, "CondKind");
    line += RealField(item.Cond, "Cond");
    line += IntField(item.CoolTime, "CoolTime");
    return line;
}

struItemList ItemFile::ParseLine(std::string_view line) {
    if (line.size() != kLineLength)
        throw std::runtime_error("item line of " + std::to_string(line.size()) +
                                 " characters, not 140");
    struItemList item;
    // Each offset is the sum of the widths before it: 10 + 10 + 50 + 10 + 50 puts CoolTime at 130,
    // and its own 10 make 140.
    item.Kind = IntColumn(line, 0, "Kind");
    item.Level = IntColumn(line, 10, "Level");
    item.Value = RealColumn(line, 20, "Value");
    item.CondKind = IntColumn(line, 70, "CondKind");
    item.Cond = RealColumn(line, 80, "Cond");
    item.CoolTime = IntColumn(line, 130, "CoolTime");
    return item;
}

std::string ItemFile::Compose(const std::vector<struItemList>& items) {
    std::string text;
    for (const struItemList& item : items) {
        text += AesEncryptor::Encrypt(FormatLine(item));
        text += '\n';
    }
    return text;
}

void ItemFile::Parse(std::string_view text,
                     const std::function<void(const struItemList&)>& onItem) {
    size_t lineNo = 0;
    // The line feed that ends the file leaves no text, so it yields no extra line. A blank line
    // elsewhere is not skipped but goes to Decrypt like the others.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        // A '\r' from CRLF line ends is not part of the cipher text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        try {
            // The callback runs inside the try, so a std::exception that it throws is also
            // rethrown with the line number.
            onItem(ParseLine(AesEncryptor::Decrypt(line)));
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
}

std::vector<struItemList> ItemFile::ParseAll(std::string_view text) {
    std::vector<struItemList> items;
    // An exception from Parse discards the items gathered so far; the caller gets the full list or
    // none.
    Parse(text, [&items](const struItemList& item) { items.push_back(item); });
    return items;
}

}  // namespace starsail
