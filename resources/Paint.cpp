/*
 * Builds the per-pixel colour functions that shapes are filled with, and does the colour sums that
 * go with them. Each source captures its parameters by value, so it can outlive the call that made
 * it. Gradients turn a position into a fraction from 0 to 1 and blend two colours by it.
 */
#include "resources/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zubo {

namespace {
// std::hypot guards against overflow that pixel distances never reach, at many times the cost.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Paint::Source Paint::Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint::Source Paint::Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
    const float dx = x1 - x0, dy = y1 - y0;
    // The floor avoids a division by zero when both ends coincide; t is then 0 and c0 fills
    // everything.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) {
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        return Color::Lerp(c0, c1, t);
    };
}

Paint::Source Paint::Radial(float cx, float cy, float radius, Color inner, Color outer) {
    return [=](float x, float y) {
        const float t = std::clamp(Length(x - cx, y - cy) / std::max(radius, 1e-3f), 0.0f, 1.0f);
        return Color::Lerp(inner, outer, t);
    };
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
}  // namespace

Color Paint::Hex(const char* rgb) {
    float v[3] = {0, 0, 0};
    // A short text stops the loop before its end is passed and leaves the remaining channels at 0.
    for (std::size_t i = 0; i < 3 && rgb[2 * i] != '\0' && rgb[2 * i + 1] != '\0'; ++i)
        v[i] = static_cast<float>(HexDigit(rgb[2 * i]) * 16 + HexDigit(rgb[2 * i + 1])) / 255.0f;
    return {v[0], v[1], v[2], 1.0f};
}

Color Paint::Shade(Color c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // A factor of 1.2 moves each channel a fifth of the way to white, so 0.5 becomes 0.6; from 2
    // up the result is white.
    const float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color Paint::Scale(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace zubo
