#pragma once

#include "platform/Color.h"

#include <string>
#include <string_view>

namespace zubo {

// Formatting and colour helpers.
class Utilities {
public:
    // "#RRGGBB", "RRGGBBAA", "0xRRGGBB"; alpha 255 unless eight digits are given. Bad digits read as 0.
    static Color hexToColor(std::string_view hex);
    static Color getLevelColor(int index);
    // Compact number text: 12340 → "12.34K", 2.5e9 → "2.50B", 0.5 → "0.5".
    static std::string getStringFromNumber(double number, bool nonFormat);
    static std::string getStringTimeFromSeconds(float seconds);
    // "mm:ss", minutes not capped at 59.
    static std::string GetFormattedTime(float totalSeconds);

    // "F": fixed point with two decimals. "0.##": at most two decimals, trailing zeros dropped.
    static std::string FormatFixed2(double number);
    static std::string FormatUpTo2(double number);

    // Breaks text into lines of at most `width` columns, a wide (CJK) character taking two: at
    // spaces, or between wide characters, but never before closing punctuation. A word longer than
    // a line stands on its own line.
    static std::string WrapText(std::string_view text, int width);
};

}  // namespace zubo
