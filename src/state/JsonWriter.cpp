/*
 * Builds JSON text in one growing string, guided by a stack that notes for each open container
 * whether it is an array and how many entries it holds. Scalars go through Raw and containers
 * through Open, and both first call BeforeValue, which lays out an array element or uses up the
 * key just written. Inside an object Key does that layout instead and sets afterKey_, so keys and
 * values must alternate. The order of calls is checked by asserts alone. Numbers are reduced to
 * their shortest digits and a decimal exponent before LayOut chooses plain or exponent form.
 */
#include "state/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace starsail {

namespace {

// Lays out shortest digits d1..dk with value 0.d1..dk x 10^n as script engines print numbers.
std::string LayOut(bool negative, std::string_view digits, int n) {
    const int k = static_cast<int>(digits.size());
    std::string s = negative ? "-" : "";
    // A whole number: digits "15" with n = 3 give "150". Past 21 places the exponent form takes
    // over.
    if (k <= n && n <= 21) {
        s += digits;
        s.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: "12345" with n = 3 gives "123.45".
        s += digits.substr(0, static_cast<size_t>(n));
        s += '.';
        s += digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        // A small fraction: "5" with n = -2 gives "0.005". The last case in this form is n = -5,
        // so 0.000001 stays plain and 0.0000001 becomes "1e-7".
        s += "0.";
        s.append(static_cast<size_t>(-n), '0');
        s += digits;
    } else {
        // One digit stands before the point here, so the printed exponent is one less than n: "15"
        // with n = 22 gives "1.5e+21".
        const int e = n - 1;
        s += digits[0];
        if (k > 1) {
            s += '.';
            s += digits.substr(1);
        }
        s += e < 0 ? "e-" : "e+";
        s += std::to_string(std::abs(e));
    }
    return s;
}

// Shared by double and float: to_chars of the value's own type gives its shortest digits.
template <class T>
std::string FormatNumber(T v) {
    // JSON has no literals for non-finite values, so these return strings with their quotes
    // already in place; callers must not quote them again.
    if (std::isnan(v)) return "\"NaN\"";
    if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // Both zeros compare equal to 0, so the sign bit decides, and a negative zero keeps its sign
    // in the text.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The longest shortest-form double takes 24 characters, so the conversion cannot run out of
    // room and its error code is not looked at.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = false;
    if (sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    // For 123456789.125 the text is "1.23456789125e+08": the digits become 123456789125, the
    // exponent 8, and LayOut gets n = 9 because its point stands before the first digit.
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars takes a minus but no plus; with the plus left in, the exponent would stay 0.
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    return LayOut(negative, digits, exponent + 1);
}

}  // namespace

std::string JsonWriter::Number(double v) {
    return FormatNumber(v);
}
std::string JsonWriter::NumberFloat(float v) {
    return FormatNumber(v);
}

std::string JsonWriter::Quote(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string s = "\"";
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the
        // control-character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\b':
                s += "\\b";
                break;
            case '\t':
                s += "\\t";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\f':
                s += "\\f";
                break;
            case '\r':
                s += "\\r";
                break;
            default:
                if (c < 0x20) {
                    s += "\\u00";
                    s += kHex[c >> 4];
                    s += kHex[c & 0xF];
                } else {
                    s += ch;  // UTF-8 passes through untouched
                }
        }
    }
    s += '"';
    return s;
}

void JsonWriter::BeforeValue() {
    // Key has already written the separator and indentation and counted the member.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) {
        assert(out_.empty() && "a document holds one root value");
        return;
    }
    Level& top = stack_.back();
    assert(top.isArray && "a member of an object needs a Key first");
    // The comma goes before each later entry rather than after each one, so none is left hanging
    // at the end.
    out_ += top.count > 0 ? ",\n" : "\n";
    out_.append(stack_.size() * 2, ' ');
    ++top.count;
}

void JsonWriter::Key(std::string_view name) {
    assert(!stack_.empty() && !stack_.back().isArray && !afterKey_);
    Level& top = stack_.back();
    out_ += top.count > 0 ? ",\n" : "\n";
    out_.append(stack_.size() * 2, ' ');
    ++top.count;
    out_ += Quote(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char bracket, bool isArray) {
    // Must run before the push, so that the bracket is laid out and counted as an entry of the
    // parent, not of the new container.
    BeforeValue();
    out_ += bracket;
    stack_.push_back({isArray, 0});
}

void JsonWriter::Close(char bracket, bool isArray) {
    assert(!stack_.empty() && stack_.back().isArray == isArray && !afterKey_);
    (void)isArray;
    // An empty container closes on the same line, as {} or [].
    const bool empty = stack_.back().count == 0;
    stack_.pop_back();
    if (!empty) {
        out_ += '\n';
        // The level is already popped, so the closing bracket lines up with the line that opened
        // it.
        out_.append(stack_.size() * 2, ' ');
    }
    out_ += bracket;
}

void JsonWriter::BeginObject() {
    Open('{', false);
}
void JsonWriter::EndObject() {
    Close('}', false);
}
void JsonWriter::BeginArray() {
    Open('[', true);
}
void JsonWriter::EndArray() {
    Close(']', true);
}

void JsonWriter::Raw(std::string_view text) {
    BeforeValue();
    out_ += text;
}

void JsonWriter::Value(bool v) {
    Raw(v ? "true" : "false");
}
void JsonWriter::Value(int32_t v) {
    Raw(std::to_string(v));
}
void JsonWriter::Value(int64_t v) {
    Raw(std::to_string(v));
}
void JsonWriter::Value(double v) {
    Raw(Number(v));
}
void JsonWriter::ValueFloat(float v) {
    Raw(NumberFloat(v));
}
void JsonWriter::Value(std::string_view text) {
    Raw(Quote(text));
}
void JsonWriter::Null() {
    Raw("null");
}

void JsonWriter::Value(const std::optional<std::string>& text) {
    if (text)
        Value(std::string_view(*text));
    else
        Null();
}

void JsonWriter::Value(const DateTimeValue& v) {
    BeginObject();
    Key("ticks");
    Value(v.ticks);
    Key("kind");
    Value(static_cast<int32_t>(v.kind));
    EndObject();
}

// Leaves the writer unchanged, so calling it again gives the same text.
std::string JsonWriter::Finish() const {
    assert(stack_.empty() && !afterKey_);
    return out_ + "\n";
}

}  // namespace starsail
