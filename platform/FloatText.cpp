#include "platform/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace zubo {
namespace {

// A decimal of a few significant digits, digits × 10^(exponent - count + 1): "1.25e-3" is
// {125, 3, -3}.
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

constexpr std::uint64_t kPow10[] = {1,
                                    10,
                                    100,
                                    1000,
                                    10000,
                                    100000,
                                    1000000,
                                    10000000,
                                    100000000,
                                    1000000000,
                                    10000000000,
                                    100000000000,
                                    1000000000000,
                                    10000000000000,
                                    100000000000000,
                                    1000000000000000,
                                    10000000000000000,
                                    100000000000000000};
// Nine significant digits tell every float apart.
constexpr int kMaxDigits = 9;

// The decimal of `count` significant digits closest to a positive finite value, rounded half to even
// by the C library's exact conversion.
Decimal Rounded(float value, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    Decimal d{0, count, 0};
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    d.exponent = std::atoi(p + 1);
    return d;
}

// Powers of ten a double holds exactly.
constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value × 10^k, a few units of the double's last place off at most.
double Scaled(double value, int k) {
    while (k > 22) {
        value *= 1e22;
        k -= 22;
    }
    while (k < -22) {
        value /= 1e22;
        k += 22;
    }
    return k >= 0 ? value * kExactPow10[k] : value / kExactPow10[-k];
}

// Decimal digits of n, most significant first; their count.
int WriteDigits(std::uint64_t n, char* out) {
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// What the C library reads the decimal as: the last word on whether it reads back.
bool ReadsBackAs(const Decimal& d, float value) {
    char text[40];
    int n = WriteDigits(d.digits, text);
    text[n++] = 'e';
    const int exponent = d.exponent - d.count + 1;
    if (exponent < 0) text[n++] = '-';
    n += WriteDigits(static_cast<std::uint64_t>(std::abs(exponent)), text + n);
    text[n] = '\0';
    return std::strtof(text, nullptr) == value;
}

// One value's nine leading digits with their fraction, from which every shorter rounding follows
// without asking the C library; only when the fraction comes too close to a half to tell does it.
class Digits {
public:
    explicit Digits(float value) : value_(value) {
        const double v = value;
        exponent_ = static_cast<int>(std::floor(std::log10(v)));
        scaled_ = Scaled(v, kMaxDigits - 1 - exponent_);
        if (scaled_ >= kTop) {
            ++exponent_;
            scaled_ = Scaled(v, kMaxDigits - 1 - exponent_);
        } else if (scaled_ < kBottom) {
            --exponent_;
            scaled_ = Scaled(v, kMaxDigits - 1 - exponent_);
        }
        // Out of range only by the scaling's own error, which the rounding below tolerates.
        whole_ = static_cast<std::uint64_t>(std::floor(scaled_));
        // Halfway to the neighbouring floats, exact in a double: what lies strictly between reads back.
        const double below = std::nextafter(value, 0.0f);
        const double gapAbove =
            value == std::numeric_limits<float>::max() ? v - below : std::nextafter(value, INFINITY) - v;
        low_ = Scaled(v - (v - below) / 2, kMaxDigits - 1 - exponent_);
        high_ = Scaled(v + gapAbove / 2, kMaxDigits - 1 - exponent_);
    }

    // Whether the decimal reads back as the value: by the halfway points, or where it lies too
    // close to one to tell, by the C library.
    bool ReadsBack(const Decimal& d) const {
        const double at = Scaled(static_cast<double>(d.digits), kMaxDigits - d.count + d.exponent - exponent_);
        if (at > low_ + kDoubt && at < high_ - kDoubt) return true;
        if (at < low_ - kDoubt || at > high_ + kDoubt) return false;
        return ReadsBackAs(d, value_);
    }

    // The closest decimal of `count` digits; `above` says on which side of the value it lies.
    Decimal Closest(int count, bool& above) const {
        const std::uint64_t unit = kPow10[kMaxDigits - count];
        const double rest = static_cast<double>(whole_ % unit) + (scaled_ - static_cast<double>(whole_));
        const double half = static_cast<double>(unit) / 2;
        Decimal d{whole_ / unit, count, exponent_};
        if (std::fabs(rest - half) < kDoubt || d.digits < kPow10[count - 1] || d.digits >= kPow10[count]) {
            d = Rounded(value_, count);
            above = static_cast<double>(d.digits) * static_cast<double>(unit) * std::pow(10.0, d.exponent - exponent_) >
                    scaled_;
            return d;
        }
        above = rest > half;
        if (above && ++d.digits == kPow10[count]) {
            d.digits = kPow10[count - 1];
            ++d.exponent;
        }
        return d;
    }

private:
    static constexpr double kBottom = 1e8;
    static constexpr double kTop = 1e9;
    // Far above the scaling's error (under 1e-6 of a unit of the ninth digit), far below any real gap.
    static constexpr double kDoubt = 1e-3;

    float value_;
    int exponent_ = 0;
    double scaled_ = 0;
    std::uint64_t whole_ = 0;
    double low_ = 0;
    double high_ = 0;
};

// The neighbour one unit in the last digit away.
Decimal Neighbour(Decimal d, bool up) {
    const std::uint64_t lowest = kPow10[d.count - 1];
    if (up) {
        if (++d.digits == kPow10[d.count]) {
            d.digits = lowest;
            ++d.exponent;
        }
    } else if (d.digits-- == lowest) {
        d.digits = kPow10[d.count] - 1;
        --d.exponent;
    }
    return d;
}

// The decimal of `count` digits that reads back as the value and lies closest to it, if any does.
bool Candidate(const Digits& digits, int count, Decimal& out) {
    bool above = false;
    const Decimal closest = digits.Closest(count, above);
    if (digits.ReadsBack(closest)) {
        out = closest;
        return true;
    }
    // Just above a power of two the floats below lie closer together than those above, so the
    // closest decimal may miss while its neighbour on the other side still reads back.
    const Decimal other = Neighbour(closest, !above);
    if (!digits.ReadsBack(other)) return false;
    out = other;
    return true;
}

// The fewest significant digits that read back, found by halving: a decimal of n digits is one of
// n + 1 digits too.
Decimal Shortest(float value) {
    const Digits digits(value);
    Decimal best;
    int low = 1;
    int high = kMaxDigits;
    while (low < high) {
        const int middle = (low + high) / 2;
        Decimal d;
        if (Candidate(digits, middle, d)) {
            best = d;
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    if (high == kMaxDigits && !Candidate(digits, kMaxDigits, best)) best = Rounded(value, kMaxDigits);
    while (best.count > 1 && best.digits % 10 == 0) {
        best.digits /= 10;
        --best.count;
    }
    return best;
}

int ScientificLength(const Decimal& d) {
    const int exponent = std::abs(d.exponent);
    return d.count + (d.count > 1 ? 1 : 0) + 2 + (exponent >= 100 ? 3 : 2);
}

int PlainLength(const Decimal& d) {
    if (d.exponent >= d.count - 1) return d.exponent + 1;
    if (d.exponent >= 0) return d.count + 1;
    return d.count + 1 - d.exponent;
}

// Writes `text` of `length` bytes if it fits.
std::to_chars_result Put(char* first, char* last, const char* text, int length) {
    if (length < 0 || last - first < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

int Plain(float value, const Decimal& d, char* out) {
    // A whole number is written as the float's exact value, as the standard library does beyond
    // the digits that tell it apart (123456792, not 123456790).
    if (d.exponent >= d.count - 1) return std::snprintf(out, 64, "%.0f", static_cast<double>(value));
    char digits[24];
    WriteDigits(d.digits, digits);
    int n = 0;
    if (d.exponent >= 0) {
        for (int i = 0; i < d.count; ++i) {
            out[n++] = digits[i];
            if (i == d.exponent) out[n++] = '.';
        }
        return n;
    }
    out[n++] = '0';
    out[n++] = '.';
    for (int i = -1; i > d.exponent; --i) out[n++] = '0';
    for (int i = 0; i < d.count; ++i) out[n++] = digits[i];
    return n;
}

int Scientific(const Decimal& d, char* out) {
    char digits[24];
    WriteDigits(d.digits, digits);
    int n = 0;
    out[n++] = digits[0];
    if (d.count > 1) {
        out[n++] = '.';
        for (int i = 1; i < d.count; ++i) out[n++] = digits[i];
    }
    return n + std::snprintf(out + n, 16, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithWord(const char* first, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - first) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = first[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return true;
}

// inf, infinity or nan, nan(chars); the end of what was read, or `first`.
const char* ReadSpecial(const char* first, const char* last, bool negative, double& value) {
    if (StartsWithWord(first, last, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return first + (StartsWithWord(first, last, "infinity") ? 8 : 3);
    }
    if (!StartsWithWord(first, last, "nan")) return first;
    value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
    const char* p = first + 3;
    if (p == last || *p != '(') return p;
    const char* q = p + 1;
    while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
    return q != last && *q == ')' ? q + 1 : p;
}

}  // namespace

std::to_chars_result FloatText::Write(char* first, char* last, float value) {
    char text[64];
    const bool negative = std::signbit(value);
    int n = 0;
    if (negative) text[n++] = '-';
    const float magnitude = std::fabs(value);
    if (std::isnan(value)) return Put(first, last, text, n + std::snprintf(text + n, 8, "nan"));
    if (std::isinf(value)) return Put(first, last, text, n + std::snprintf(text + n, 8, "inf"));
    if (magnitude == 0.0f) return Put(first, last, text, n + std::snprintf(text + n, 8, "0"));
    const Decimal d = Shortest(magnitude);
    // The plain form wins a tie.
    n += PlainLength(d) <= ScientificLength(d) ? Plain(magnitude, d, text + n) : Scientific(d, text + n);
    return Put(first, last, text, n);
}

std::from_chars_result FloatText::Read(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (const char* end = ReadSpecial(p, last, negative, value); end != p) return {end, std::errc()};
    bool nonZero = false;
    int digits = 0;
    for (; p != last && IsDigit(*p); ++p, ++digits) nonZero |= *p != '0';
    if (p != last && *p == '.')
        for (++p; p != last && IsDigit(*p); ++p, ++digits) nonZero |= *p != '0';
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigit(*e)) {
            while (e != last && IsDigit(*e)) ++e;
            p = e;
        }
    }
    // strtod wants a terminated string; what it reads is already known to be a plain decimal.
    const auto length = static_cast<std::size_t>(p - first);
    char shortText[64];
    std::string longText;
    const char* text = shortText;
    if (length < sizeof shortText) {
        std::memcpy(shortText, first, length);
        shortText[length] = '\0';
    } else {
        longText.assign(first, p);
        text = longText.c_str();
    }
    const double parsed = std::strtod(text, nullptr);
    const bool overflow = std::isinf(parsed);
    const bool underflow = parsed == 0.0 && nonZero;
    if (overflow || underflow) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

}  // namespace zubo
