/*
 * Turns numbers, times and hex strings into display text and colours, and breaks text into lines.
 * Compact numbers and unit-labelled times are built on FormatFixed2, with FormatUpTo2 trimming its
 * output where trailing zeros are unwanted. WrapText walks UTF-8 one glyph at a time and asks
 * small helpers for its byte length, its width and whether it may start a line. Nothing is kept
 * between calls.
 */
#include "services/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace zubo {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// A pair cut off by the end of the string reads as 0, so a short colour loses channels instead of
// reading past the end.
int HexByte(const std::string& s, std::size_t at) {
    if (at + 1 >= s.size()) return 0;
    return HexDigit(s[at]) * 16 + HexDigit(s[at + 1]);
}

// The text to remove must not be empty: find would match at once, erase nothing and loop for ever.
std::string RemoveAll(std::string text, std::string_view what) {
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what)) text.erase(pos, what.size());
    return text;
}

constexpr std::array<const char*, 11> kLevelColors = {"#15b2ff", "#8a78f0", "#55ff82", "#30deff", "#f82c5d", "#f7c100",
                                                      "#94e0fd", "#84c66e", "#e25ba0", "#0de67b", "#fd9139"};

}  // namespace

Color Utilities::hexToColor(std::string_view hex) {
    // The prefixes go first so that the digits sit at fixed places: #15b2ff gives the bytes 21,
    // 178 and 255.
    const std::string s = RemoveAll(RemoveAll(std::string(hex), "0x"), "#");
    const int alpha = s.size() == 8 ? HexByte(s, 6) : 255;
    return {HexByte(s, 0) / 255.0f, HexByte(s, 2) / 255.0f, HexByte(s, 4) / 255.0f, alpha / 255.0f};
}

Color Utilities::getLevelColor(int index) {
    const auto n = static_cast<int>(kLevelColors.size());
    // The second modulo brings negative indexes into range: -1 gives 10, the last colour, and 11
    // gives 0 again.
    return hexToColor(kLevelColors[static_cast<std::size_t>(((index % n) + n) % n)]);
}

std::string Utilities::FormatFixed2(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", number);
    return buffer;
}

std::string Utilities::FormatUpTo2(double number) {
    // The two decimals guarantee a point that stops the trimming, so 100.00 becomes 100 and keeps
    // its own zeros.
    std::string text = FormatFixed2(number);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.001 is rounded to -0.00 and would otherwise show as -0.
    return text == "-0" ? "0" : text;
}

std::string Utilities::getStringFromNumber(double number, bool nonFormat) {
    struct Unit {
        double divisor;
        const char* suffix;
    };
    // Largest divisor first, since the first unit that the number fills wins.
    static constexpr std::array<Unit, 5> kUnits = {{{1e18, "Q"}, {1e15, "q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}}};
    for (const Unit& u : kUnits)
        if (number / u.divisor >= 1.0) return FormatFixed2(number / u.divisor) + u.suffix;
    // Thousands are shortened only from 10000 on: 2500 stays 2500, while 12340 becomes 12.34K.
    if (number / 1e3 >= 1.0) return number < 10000.0 ? FormatUpTo2(number) : FormatFixed2(number / 1e3) + "K";
    return nonFormat ? FormatFixed2(number) : FormatUpTo2(number);
}

std::string Utilities::getStringTimeFromSeconds(float seconds) {
    const double minutes = seconds / 60.0;
    if (minutes > 1.0) return FormatFixed2(minutes) + " MINS";
    return FormatFixed2(seconds) + " SECONDS";
}

std::string Utilities::GetFormattedTime(float totalSeconds) {
    // The fraction is cut, not rounded: 75.9 gives 01:15.
    const int t = static_cast<int>(totalSeconds);
    const int minutes = t / 60;
    const int seconds = t % 60;
    // Appended piece by piece: GCC 12 reports a false -Wrestrict for a const char* + std::string sum here.
    std::string text = t < 600 ? "0" : "";
    text.append(std::to_string(minutes)).append(":");
    if (seconds <= 9) text.append("0");
    text.append(std::to_string(seconds));
    return text;
}

namespace {

// The length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Three-byte sequences from U+2E80 on are the wide scripts and their punctuation.
bool IsWide(std::string_view glyph) {
    // Four-byte glyphs have lead bytes above 0xE2, so they take two columns as well.
    return glyph.size() >= 3 &&
           (static_cast<unsigned char>(glyph[0]) > 0xE2 ||
            (static_cast<unsigned char>(glyph[0]) == 0xE2 && static_cast<unsigned char>(glyph[1]) >= 0xBA));
}

bool ClosesLine(std::string_view glyph) {
    static constexpr std::string_view kClosing[] = {"、", "。", "！", "？", "」", "）", "ー", "っ",
                                                    "ッ", "ゃ", "ゅ", "ょ", "!",  "?",  ",",  "."};
    for (std::string_view c : kClosing)
        if (glyph == c) return true;
    return false;
}

}  // namespace

std::string Utilities::WrapText(std::string_view text, int width) {
    std::string out;
    std::string line;
    int used = 0;
    std::size_t lastBreak = std::string::npos;  // in `line`: where a break may go
    int usedAtBreak = 0;
    bool breakIsSpace = false;
    // Moves the first bytes of the line to the output and keeps the rest as the start of the next
    // one. With width 4, "ab cd" overflows at d with 5 columns used; the break at byte 2 puts out
    // "ab", drops the space and leaves "cd" with 5 - 3 = 2 columns.
    auto flush = [&](std::size_t at, bool dropSpace, int usedBefore) {
        if (!out.empty()) out += '\n';
        out += line.substr(0, at);
        line.erase(0, at + (dropSpace ? 1 : 0));
        used -= usedBefore + (dropSpace ? 1 : 0);
        lastBreak = std::string::npos;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view glyph = text.substr(i, n);
        i += n;
        if (glyph == "\n") {
            flush(line.size(), false, used);
            continue;
        }
        const bool wide = IsWide(glyph);
        if (glyph == " ") {
            lastBreak = line.size();
            usedAtBreak = used;
            breakIsSpace = true;
        } else if (wide && !ClosesLine(glyph) && !line.empty()) {
            // Noted before the glyph is appended, so the glyph itself moves to the next line.
            // Closing punctuation notes no break; an overflow there uses an earlier one and takes
            // the preceding glyph along.
            lastBreak = line.size();
            usedAtBreak = used;
            breakIsSpace = false;
        }
        line += glyph;
        used += wide ? 2 : 1;
        if (used > width && lastBreak != std::string::npos && lastBreak > 0)
            flush(lastBreak, breakIsSpace, usedAtBreak);
    }
    if (!line.empty()) flush(line.size(), false, used);
    return out;
}

}  // namespace zubo
