/*
 * Turns JSON text into a tree of Nodes, then converts single nodes into typed values, refusing
 * what does not fit. Parser is a recursive descent over one cursor, pos_, which its reading
 * methods leave just past what they consumed. Numbers stay in the tree as their source text; the
 * Read overloads choose the type later, through WholeNumber for integers and Real for floating
 * point. CheckMember compares names by position, so members have to come in the order the caller
 * expects. Failures are thrown as std::runtime_error, and those from Parser carry a line and
 * column.
 */
#include "state/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace starsail {

namespace {

using Node = JsonReader::Node;

// Holds only a view, so the text must outlive the parser. The cursor is not rewound, so one
// instance serves one Run.
class Parser final {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    Node Run() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        Node n = Value(0);
        Space();
        if (pos_ != s_.size()) Fail("text after the document");
        return n;
    }

  private:
    std::string_view s_;
    size_t pos_ = 0;

    // The position is counted from the start of the text only when an error occurs, which spares
    // the normal path any bookkeeping. Columns count bytes: a two-byte character earlier on the
    // line moves the column by 2.
    [[noreturn]] void Fail(const std::string& what) const {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        throw std::runtime_error("JSON: " + what + " at line " + std::to_string(line) +
                                 ", column " + std::to_string(col));
    }
    void Space() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // The end of the text reads as '\0', which matches none of the characters that callers test
    // for, so they need no bounds check of their own.
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    // Moves the cursor only on a match. What follows the word is not examined: in "truex" the 'x'
    // is left for the caller to refuse.
    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    Node Value(int depth) {
        // The limit bounds the recursion and with it the stack that nested text can use. The
        // outermost value has depth 0.
        if (depth > JsonReader::kMaxDepth) Fail("nesting too deep");
        Space();
        Node n;
        if (pos_ >= s_.size()) Fail("unexpected end of text");
        char c = s_[pos_];
        if (c == '{') {
            n.type = Node::Type::Object;
            ++pos_;
            Space();
            if (Peek() == '}') {
                ++pos_;
                return n;
            }
            for (;;) {
                Space();
                // This also refuses a trailing comma: after ',' the loop returns here and finds
                // '}' instead of a quote.
                if (Peek() != '"') Fail("expected a member name");
                std::string key = String();
                Space();
                if (Peek() != ':') Fail("expected ':'");
                ++pos_;
                // keys and items grow together, so keys[i] names items[i]. Repeated names are kept
                // as separate entries in the order written.
                n.keys.push_back(std::move(key));
                n.items.push_back(Value(depth + 1));
                Space();
                if (Peek() == ',') {
                    ++pos_;
                    continue;
                }
                if (Peek() == '}') {
                    ++pos_;
                    return n;
                }
                Fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            n.type = Node::Type::Array;
            ++pos_;
            Space();
            // The empty array needs its own test, since Value would refuse the ']'. For the same
            // reason "[1,]" fails in the loop below.
            if (Peek() == ']') {
                ++pos_;
                return n;
            }
            for (;;) {
                n.items.push_back(Value(depth + 1));
                Space();
                if (Peek() == ',') {
                    ++pos_;
                    continue;
                }
                if (Peek() == ']') {
                    ++pos_;
                    return n;
                }
                Fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            n.type = Node::Type::String;
            n.text = String();
            return n;
        }
        if (Literal("true")) {
            n.type = Node::Type::Bool;
            n.boolean = true;
            return n;
        }
        if (Literal("false")) {
            n.type = Node::Type::Bool;
            return n;
        }
        // The untouched Node stands for null, so this depends on Node's default type.
        if (Literal("null")) return n;
        if (c == '-' || (c >= '0' && c <= '9')) {
            n.type = Node::Type::Number;
            n.text = Number();
            return n;
        }
        Fail("unexpected character");
    }

    // Checks the shape and returns the text unconverted, so no precision is lost before the target
    // type is known. Split relies on this shape: digits before the point, after it and in the
    // exponent wherever those parts occur.
    std::string Number() {
        const size_t start = pos_;
        auto digits = [&] {
            size_t d = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ - d;
        };
        if (Peek() == '-') ++pos_;
        // A leading zero stands alone: for "01" the number ends after "0", and the caller then
        // fails on the "1".
        if (Peek() == '0') {
            ++pos_;
        } else if (digits() == 0) {
            Fail("bad number");
        }
        if (Peek() == '.') {
            ++pos_;
            if (digits() == 0) Fail("bad number");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (digits() == 0) Fail("bad number");
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    unsigned Hex4() {
        // pos_ does not pass the end of the text, so the subtraction cannot wrap around.
        if (s_.size() - pos_ < 4) Fail("bad \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            // Each digit shifts the earlier ones up by four bits: "00e9" goes through 0, 0, 0xE to
            // 0xE9.
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return v;
    }
    // Spreads the code point over one to four bytes, six bits in each byte after the first: 0x20AC
    // becomes E2 82 AC. String has already joined or refused surrogates, so none arrive here.
    static void Utf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    // Checks one UTF-8 character of the raw text and copies it.
    void RawChar(std::string& out) {
        const auto c = uint8_t(s_[pos_]);
        // The lead byte gives the length. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1
        // could only start overlong forms, and bytes above 0xF4 would exceed 0x10FFFF; all of them
        // get length 0.
        size_t len = c < 0x80                   ? 1
                     : (c >= 0xC2 && c <= 0xDF) ? 2
                     : (c >= 0xE0 && c <= 0xEF) ? 3
                     : (c >= 0xF0 && c <= 0xF4) ? 4
                                                : 0;
        if (len == 0 || s_.size() - pos_ < len) Fail("text is not UTF-8");
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (size_t k = 1; k < len; ++k) {
            const auto d = uint8_t(s_[pos_ + k]);
            if ((d & 0xC0) != 0x80) Fail("text is not UTF-8");
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Refuses what the lead byte alone cannot rule out: overlong forms such as E0 80 80, which
        // decodes to 0, values above 0x10FFFF, and encoded surrogates such as ED A0 80, which
        // decodes to 0xD800.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            Fail("text is not UTF-8");
        out.append(s_.substr(pos_, len));
        pos_ += len;
    }

    std::string String() {
        // Callers must have seen the quote at the cursor; it is skipped unchecked.
        ++pos_;  // the opening quote
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) Fail("unterminated string");
            const char c = s_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            // The cast matters where char is signed: bytes from 0x80 up would be negative and be
            // taken for control characters.
            if (uint8_t(c) < 0x20) Fail("control character in string");
            if (c != '\\') {
                RawChar(out);
                continue;
            }
            ++pos_;
            if (pos_ >= s_.size()) Fail("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    uint32_t cp = Hex4();
                    // Code points above 0xFFFF are written as two escapes, a high half and then a
                    // low one. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half
                    // without its partner is refused, as it has no UTF-8 form.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (s_.substr(pos_, 2) != "\\u") Fail("unpaired surrogate");
                        pos_ += 2;
                        uint32_t lo = Hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) Fail("unpaired surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Fail("unpaired surrogate");
                    }
                    Utf8(out, cp);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
    }
};

// The parts of a JSON number's text: sign, all significant digits, and the power of ten of the
// last of them.
struct Decimal {
    bool negative = false;
    std::string digits;  // without leading zeros; empty for zero
    int64_t exponent = 0;
};

// Expects text in the shape that Number accepts and does not check it again. "-12.50e3" gives
// negative, digits "1250" and exponent 3 - 2 = 1, that is -1250 * 10.
Decimal Split(const std::string& text) {
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int64_t fraction = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        // Counted before leading zeros are dropped, because zeros after the point still shift the
        // value: "0.05" gives digits "5" and exponent -2.
        if (afterPoint) ++fraction;
        if (d.digits.empty() && text[i] == '0') continue;
        d.digits.push_back(text[i]);
    }
    int64_t exp = 0;
    if (i < text.size()) {
        ++i;
        bool neg = false;
        if (text[i] == '+' || text[i] == '-') neg = text[i++] == '-';
        for (; i < text.size(); ++i) {
            exp = exp * 10 + (text[i] - '0');
            // Capping in every round also keeps exp from overflowing, however many digits the
            // exponent has.
            if (exp > 1000000000) exp = 1000000000;  // far beyond every type's range
        }
        if (neg) exp = -exp;
    }
    d.exponent = exp - fraction;
    return d;
}

// A whole number within [lo, hi], or an error.
int64_t WholeNumber(const Node& n, std::string_view what, int64_t lo, int64_t hi) {
    if (n.type != Node::Type::Number)
        throw JsonReader::Error("\"" + std::string(what) + "\" is not a number");
    Decimal d = Split(n.text);
    std::string digits = d.digits;
    int64_t e = d.exponent;
    while (e < 0 && !digits.empty()) {
        if (digits.back() != '0')
            throw JsonReader::Error("\"" + std::string(what) + "\" is not a whole number");
        digits.pop_back();
        ++e;
    }
    // Tested before the zeros are appended, so that "1e1000000000" does not allocate a billion
    // characters. Zero has no digits and is accepted with any exponent.
    if (!digits.empty() && e > 19)
        throw JsonReader::Error("\"" + std::string(what) + "\" is out of range");
    if (!digits.empty()) digits.append(size_t(e), '0');
    if (digits.size() > 19)
        throw JsonReader::Error("\"" + std::string(what) + "\" is out of range");
    // Nineteen digits can exceed an int64_t, so the value is built and negated in 128 bits and
    // compared with the bounds before it is narrowed.
    unsigned __int128 v = 0;
    for (char c : digits) v = v * 10 + unsigned(c - '0');
    __int128 s = d.negative ? -__int128(v) : __int128(v);
    if (s < lo || s > hi) throw JsonReader::Error("\"" + std::string(what) + "\" is out of range");
    return int64_t(s);
}

// Rounds the number's decimal text to T (double or float) with ties to even.
template <class T>
T Real(const Node& n, std::string_view what) {
    // The three special values are spelt as strings, since JSON numbers cannot express them. Any
    // other string falls through to the type check and is refused.
    if (n.type == Node::Type::String) {
        if (n.text == "NaN") {
            if constexpr (sizeof(T) == 8) {
                // Written as bits to fix the exact pattern, a quiet NaN with its sign bit set,
                // which numeric_limits does not promise.
                uint64_t bits = 0xFFF8000000000000ull;
                T v;
                std::memcpy(&v, &bits, sizeof v);
                return v;
            } else {
                uint32_t bits = 0xFFC00000u;
                T v;
                std::memcpy(&v, &bits, sizeof v);
                return v;
            }
        }
        if (n.text == "Infinity") return std::numeric_limits<T>::infinity();
        if (n.text == "-Infinity") return -std::numeric_limits<T>::infinity();
    }
    if (n.type != Node::Type::Number)
        throw JsonReader::Error("\"" + std::string(what) + "\" is not a number");
    T v{};
    auto res = std::from_chars(n.text.data(), n.text.data() + n.text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero, keeping the sign. Too large is refused: a number written
        // out is meant to be kept as a number (infinity is spelt "Infinity").
        Decimal d = Split(n.text);
        // from_chars reports too large and too small alike, so the decimal magnitude decides. The
        // value lies below ten to the power of exponent plus digit count: "1e400" gives 401 and is
        // too large, "1e-400" gives -399 and becomes zero.
        const bool large = !d.digits.empty() && d.exponent + int64_t(d.digits.size()) > 0;
        if (large)
            throw JsonReader::Error("\"" + std::string(what) + "\" " + n.text +
                                    " is beyond the range of a " +
                                    (sizeof(T) == 8 ? "double" : "float"));
        v = d.negative ? -T(0) : T(0);
    } else if (res.ec != std::errc() || res.ptr != n.text.data() + n.text.size()) {
        throw JsonReader::Error("\"" + std::string(what) + "\" is not a number");
    }
    return v;
}

}  // namespace

// Builds the exception without throwing it; callers write the throw themselves.
std::runtime_error JsonReader::Error(const std::string& what) {
    return std::runtime_error(what);
}

JsonReader::Node JsonReader::Parse(std::string_view text) {
    return Parser(text).Run();
}

// Returns its argument so that the check can be used inside an expression; the reference is good
// only as long as the node itself.
const JsonReader::Node& JsonReader::Object(const Node& n, std::string_view what) {
    if (n.type != Node::Type::Object) throw Error("expected an object for " + std::string(what));
    return n;
}

const JsonReader::Node& JsonReader::Array(const Node& n, std::string_view what) {
    if (n.type != Node::Type::Array) throw Error("expected an array of " + std::string(what));
    return n;
}

// Looks at one position only and does not search, so a member out of order is an error. Members
// beyond the expected ones go unnoticed here; the caller has to compare the count.
void JsonReader::CheckMember(const Node& body, size_t index, std::string_view name,
                             std::string_view where) {
    if (index >= body.keys.size())
        throw Error("missing member \"" + std::string(name) + "\" in " + std::string(where));
    if (body.keys[index] != name)
        throw Error("expected member \"" + std::string(name) + "\" in " + std::string(where) +
                    ", found \"" + body.keys[index] + "\"");
}

void JsonReader::Read(const Node& n, int32_t& out, std::string_view what) {
    // WholeNumber has enforced the bounds, so the cast loses nothing.
    out = int32_t(WholeNumber(n, what, INT32_MIN, INT32_MAX));
}

void JsonReader::Read(const Node& n, int64_t& out, std::string_view what) {
    out = WholeNumber(n, what, INT64_MIN, INT64_MAX);
}

void JsonReader::Read(const Node& n, double& out, std::string_view what) {
    out = Real<double>(n, what);
}

void JsonReader::Read(const Node& n, float& out, std::string_view what) {
    // Parsed straight to float, because going through a double could round twice.
    out = Real<float>(n, what);
}

void JsonReader::Read(const Node& n, bool& out, std::string_view what) {
    if (n.type != Node::Type::Bool) throw Error("\"" + std::string(what) + "\" is not true/false");
    out = n.boolean;
}

void JsonReader::Read(const Node& n, Text& out, std::string_view what) {
    // Null and "" stay distinct: null clears the value, while an empty string sets it.
    if (n.type == Node::Type::Null) {
        out.reset();
        return;
    }
    if (n.type != Node::Type::String)
        throw Error("\"" + std::string(what) + "\" is not a string or null");
    out = n.text;
}

void JsonReader::Read(const Node& n, DateTimeValue& out, std::string_view what) {
    const Node& body = Object(n, what);
    CheckMember(body, 0, "ticks", what);
    CheckMember(body, 1, "kind", what);
    // Both CheckMember calls have passed, so there are at least two members; a different count
    // means a third exists and keys[2] is valid.
    if (body.keys.size() != 2)
        throw Error("unexpected member \"" + body.keys[2] + "\" in " + std::string(what));
    // Ticks fill the low 62 bits of the stored value and the kind its top two.
    out.ticks = WholeNumber(body.items[0], "ticks", 0, (int64_t(1) << 62) - 1);
    out.kind = int(WholeNumber(body.items[1], "kind", 0, 3));
}

}  // namespace starsail
