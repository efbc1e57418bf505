/*
 * Does the growth arithmetic with its rounding rules and builds number and duration texts from
 * decimal digits. ToDigits cuts a finite double to significant digits and a scale; GeneralText
 * lays these out in plain or exponent form, and WholeText rounds them at the point. DoubleDisplay
 * chains the pieces: it cuts the general text by its length, reads the rest back with ParseNumber
 * and prints it grouped with a unit. Timedisplay splits seconds into larger units and prints them
 * in float precision. The number functions keep no state between calls.
 */
#include "state/ClsComFun.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace starsail {

namespace {

// A finite value cut to a number of significant digits: value = 0.digits x 10^scale, with no
// trailing zeros in digits (empty for zero).
struct Digits {
    bool negative = false;
    std::string digits;
    // 1234.56 has digits 123456 and scale 4, 100 has digits 1 and scale 3, 0.05 has digits 5 and
    // scale -1.
    int scale = 0;
};

// Callers filter out NaN and the infinities first, because the loop expects digits, a point and an
// exponent.
Digits ToDigits(double v, int precision) {
    Digits d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    // The exact decimal value rounded to `precision` digits, ties to even: the same digits as
    // printf's "%.*e" gives, without its parsing and its arbitrary-precision arithmetic.
    char buf[64];
    // One digit stands before the point, hence precision - 1 after it. The last byte of buf is
    // kept for the terminator, which to_chars does not write.
    const auto end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v),
                                   std::chars_format::scientific, precision - 1);
    *end.ptr = '\0';
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    const int exponent = std::atoi(p + 1);
    // The point moves in front of the first digit: 1.5e+03 is 0.15 x 10^4, so the scale is 4.
    d.scale = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

const char* NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

double RoundHalfEven(double a) {
    const double r = std::round(a);  // halves away from zero
    // On an exact tie, halving first leads to the even neighbour: 2.5 gives 1.25, 1 and then 2;
    // 3.5 gives 1.75, 2 and then 4.
    if (std::fabs(a - std::trunc(a)) == 0.5) return 2.0 * std::round(a / 2.0);
    return r;
}

std::string Group(const std::string& whole) {
    std::string s;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of 3: in "12345" at i = 2,
        // giving "12,345".
        if (i > 0 && (n - i) % 3 == 0) s += ',';
        s += whole[i];
    }
    return s;
}

}  // namespace

double ClsComFun::GetValueRate(double Value_, float Rate_) {
    // The float factor affects results: 1.05f lies just under 1.05, so 30 at 5 percent gives 31,
    // where a double factor would reach the tie 31.5 and give 32.
    const float f = (Rate_ + 100.0f) / 100.0f;
    const double b = RoundHalfEven(static_cast<double>(f) * Value_);
    // 10 at 5 percent rounds back to 10 and so becomes 11; a rate of 0 also adds 1 to a whole
    // value.
    return b == Value_ ? Value_ + 1 : b;
}

double ClsComFun::GetValueRateOnly(double Value_, float Rate_) {
    const float f = Rate_ / 100.0f;
    const double a = static_cast<double>(f) * Value_;
    // Zero and negative products end here too.
    if (a < 1) return 1;
    return RoundHalfEven(a);
}

std::string ClsComFun::GeneralText(double v, int precision) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    // ToDigits returns no digits for zero, and the exponent branch reads digits[0].
    if (v == 0) return "0";  // negative zero prints without a sign
    const Digits d = ToDigits(v, precision);
    std::string s = d.negative ? "-" : "";
    // With 15 digits, 10^15 has scale 16 and takes the exponent form; 0.0001 has scale -3 and is
    // still written out.
    if (d.scale > precision || d.scale < -3) {
        const int e = d.scale - 1;
        s += d.digits[0];
        if (d.digits.size() > 1) {
            s += '.';
            s += d.digits.substr(1);
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        s += buf;
    } else if (d.scale <= 0) {
        s += "0.";
        // For 0.05 the scale of -1 puts one zero between the point and the 5.
        s.append(static_cast<size_t>(-d.scale), '0');
        s += d.digits;
    } else if (static_cast<int>(d.digits.size()) <= d.scale) {
        s += d.digits;
        // Puts back the zeros ToDigits dropped: 1200 is digits 12 with scale 4.
        s.append(static_cast<size_t>(d.scale) - d.digits.size(), '0');
    } else {
        s += d.digits.substr(0, static_cast<size_t>(d.scale));
        s += '.';
        s += d.digits.substr(static_cast<size_t>(d.scale));
    }
    return s;
}

std::string ClsComFun::WholeText(double v, bool grouping, int precision) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    const Digits d = ToDigits(v, precision);
    // Round the cut decimal digits at the point, half away from zero.
    std::string whole;
    // With a scale of 0 or less the value is below 1 and whole stays empty.
    if (d.scale > 0) {
        whole = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.scale)));
        whole.append(static_cast<size_t>(d.scale) - whole.size(), '0');
    }
    // Looks at the first digit after the point: 0.5 has scale 0 and rounds up, while 0.05 has
    // scale -1 and does not.
    const bool roundUp = d.scale >= 0 && static_cast<size_t>(d.scale) < d.digits.size() &&
                         d.digits[static_cast<size_t>(d.scale)] >= '5';
    if (roundUp) {
        // The carry runs left through nines: 999.5 turns 999 into 000 and gets a 1 in front. For
        // 0.5 whole is empty, i starts at -1 and the result is "1".
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[static_cast<size_t>(i)] == '9')
            whole[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++whole[static_cast<size_t>(i)];
        else
            whole.insert(whole.begin(), '1');
    }
    // Returning here also drops the sign, so -0.4 reads "0" and not "-0".
    if (whole.empty() || whole.find_first_not_of('0') == std::string::npos) return "0";
    return (d.negative ? "-" : "") + (grouping ? Group(whole) : whole);
}

std::optional<double> ClsComFun::ParseNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    const size_t begin = i;
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    int mantissaDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++mantissaDigits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++mantissaDigits;
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." or sign does
    // not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        int expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    const size_t end = i;
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    // The text has passed the grammar above, so strtod never meets the hexadecimal or "inf" forms
    // it would also accept.
    const std::string number(text.substr(begin, end - begin));
    return std::strtod(number.c_str(), nullptr);
}

std::string ClsComFun::DoubleDisplay(double D_) {
    try {
        const std::string s = GeneralText(D_);
        // Sign and point count towards the length. At the shortest length of each unit four
        // characters remain: "1234567" is cut by 3 and reads "1,234 K", "1234567890" is cut by 6
        // and reads "1,234 M".
        const size_t L = s.size();  // the general text is plain ASCII
        if (L < 7) return WholeText(D_, true);
        size_t cut;
        const char* unit;
        if (L <= 9) {
            cut = 3, unit = " K";
        } else if (L <= 12) {
            cut = 6, unit = " M";
        } else if (L <= 15) {
            cut = 9, unit = " B";
        } else if (L <= 18) {
            cut = 12, unit = " T";
        } else {
            cut = 15, unit = " Q";
        }
        const std::optional<double> kept = ParseNumber(std::string_view(s).substr(0, L - cut));
        // "Infinity" has 8 characters and is cut to "Infin", which is no number.
        if (!kept) return "";
        return WholeText(*kept, true) + unit;
    } catch (const std::exception&) {
        return "";
    }
}

std::string ClsComFun::Timedisplay(float time) {
    try {
        auto whole = [](float v) { return GeneralText(v, 7); };
        // Each remainder is subtracted before the division, so the larger units come out whole.
        // 3690 gives s = 30, m = 61, mr = 1 and h = 1, hence "1H 1M"; the seconds are dropped from
        // an hour up.
        const float s = std::fmod(time, 60.0f);
        const float m = (time - s) / 60.0f;
        if (m > 59) {
            const float mr = std::fmod(m, 60.0f);
            const float h = (m - mr) / 60.0f;
            if (h > 23) {
                const float hr = std::fmod(h, 24.0f);
                const float d = (h - hr) / 24.0f;
                if (d > 0) return whole(d) + "D " + whole(hr) + "H";
            }
            if (h > 0) return whole(h) + "H " + whole(mr) + "M";
        }
        if (m > 0) return whole(m) + "M " + WholeText(s, false, 7) + "S";
        if (s > 0) return WholeText(s, false, 7) + "S";
        // Zero and negative times fail every test above and end here.
        return "0";
    } catch (const std::exception&) {
        return "";
    }
}

void ClsComFun::Awake() {
    if (!RegisterInstance()) return;
}

}  // namespace starsail
