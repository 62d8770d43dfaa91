/*
 * Keeps the shared colours as hex texts and converts one at each call. They come out opaque,
 * except the shadow tint, whose alpha the caller chooses. The two per-value lists go through one
 * clamped lookup, so a value out of range takes the nearest end of its list.
 */
#include "resources/Palette.h"

#include "resources/Paint.h"

#include <array>

namespace zubo {

namespace {
// Works for a list of any length from 1 up; an empty one has no index to clamp to.
template <std::size_t N>
Color Pick(const std::array<const char*, N>& list, int value) {
    // With seven entries, -3 picks entry 0 and 9 picks entry 6.
    const int i = value < 0 ? 0 : value >= static_cast<int>(N) ? static_cast<int>(N) - 1 : value;
    return Paint::Hex(list[static_cast<std::size_t>(i)]);
}
}  // namespace

Color Palette::Candy(int value) {
    // Neighbouring values sit far apart on the colour wheel so a glance tells them apart.
    static const std::array<const char*, 7> list = {"9AA6B8", "3FA9F5", "5CCB5F", "F7B531",
                                                    "F2644B", "B46CF0", "F0508C"};
    return Pick(list, value);
}

Color Palette::Leather(int value) {
    static const std::array<const char*, 7> list = {"6E6259", "3D5F7A", "4E6B3A", "A8742E",
                                                    "8E3B2A", "5E3E6E", "7A2F45"};
    return Pick(list, value);
}

Color Palette::WoodLight() { return Paint::Hex("E9B877"); }
Color Palette::WoodDark() { return Paint::Hex("B97A3E"); }
Color Palette::WoodInk() { return Paint::Hex("5A3216"); }
Color Palette::MetalLight() { return Paint::Hex("E4E8EE"); }
Color Palette::MetalDark() { return Paint::Hex("8C96A4"); }
Color Palette::Engrave() { return Paint::Hex("2E3642"); }
Color Palette::Board() { return Paint::Hex("3B4A6B"); }
Color Palette::BoardDeep() { return Paint::Hex("27324D"); }
Color Palette::Slot() { return Paint::Hex("4A5B80"); }
Color Palette::Gold() { return Paint::Hex("FFC83D"); }
Color Palette::Alert() { return Paint::Hex("E8453C"); }
Color Palette::Cream() { return Paint::Hex("FFF4DE"); }
Color Palette::Ink() { return Paint::Hex("1F2433"); }
// A very dark blue instead of pure black, so shadows stay close to the board's hues.
Color Palette::Shadow(float alpha) { return Color(0.05f, 0.06f, 0.12f, alpha); }

}  // namespace zubo
