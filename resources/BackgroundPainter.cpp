/*
 * Composes each picture as layers on a Canvas2D, back to front, then converts it with ToTexture.
 * Shapes are distance fields, functions of a position, so Turned can tilt one by wrapping it
 * rather than by moving pixels. Positions and lengths are fractions of the requested size, so the
 * layout holds at another resolution. No state is kept between calls.
 */
#include "resources/BackgroundPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Paint.h"
#include "resources/Sdf.h"

#include <cmath>
#include <numbers>

namespace zubo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns the sampled point backwards about (cx, cy), which turns the shape forwards: clockwise on
// screen for positive degrees, as y grows down. At 90 degrees the point one below the centre reads
// f one to its right. The field is captured by value, so the result does not depend on the
// caller's copy.
Sdf::Field Turned(Sdf::Field f, float cx, float cy, float degrees) {
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return f(cx + dx * cs + dy * sn, cy - dx * sn + dy * cs);
    };
}

// A fixed scatter, so the baked picture is the same on every build.
struct Tile {
    // x and side are fractions of the width, y of the height; side ignores the height so that
    // tiles stay square.
    float x, y, side, degrees, alpha;
};
constexpr Tile kTiles[] = {
    {0.12f, 0.08f, 0.16f, 12, 0.06f},  {0.78f, 0.12f, 0.22f, -18, 0.05f}, {0.46f, 0.22f, 0.10f, 30, 0.07f},
    {0.92f, 0.34f, 0.12f, 8, 0.06f},   {0.18f, 0.40f, 0.20f, -10, 0.05f}, {0.62f, 0.48f, 0.14f, 22, 0.05f},
    {0.06f, 0.64f, 0.12f, -28, 0.06f}, {0.86f, 0.66f, 0.20f, 14, 0.05f},  {0.38f, 0.72f, 0.11f, -6, 0.07f},
    {0.70f, 0.86f, 0.16f, -20, 0.05f}, {0.20f, 0.90f, 0.18f, 26, 0.05f},  {0.52f, 0.04f, 0.12f, -30, 0.06f},
};

}  // namespace

Texture BackgroundPainter::Background(int width, int height) {
    Canvas2D c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Lighter at the top, where the light falls from, a touch warmer below.
    c.Fill(Sdf::RoundedRect(w * 0.5f, h * 0.5f, w, h, 0),
           Paint::Linear(0, 0, Color(1.0f, 1.0f, 1.0f, 1.0f), 0, h, Color(0.9f, 0.91f, 0.93f, 1.0f)));
    // The glow reaches zero alpha exactly at the circle's radius, so the circle leaves no visible
    // rim.
    c.Fill(Sdf::Circle(w * 0.5f, h * 0.3f, w * 0.9f),
           Paint::Radial(w * 0.5f, h * 0.3f, w * 0.9f, Color(1.0f, 1.0f, 1.0f, 0.5f), Color(1.0f, 1.0f, 1.0f, 0.0f)));
    const Color ink(0.55f, 0.6f, 0.7f, 1.0f);
    for (const Tile& t : kTiles) {
        const float cx = t.x * w, cy = t.y * h, half = t.side * w * 0.5f;
        const Sdf::Field square = Sdf::RoundedRect(cx, cy, half, half, half * 0.28f);
        // The outline is stronger than the face: a tile alpha of 0.06 gives 0.096 here and 0.03
        // below.
        c.Fill(Turned(Sdf::Ring(square, half * 0.07f), cx, cy, t.degrees), Paint::Solid(ink), t.alpha * 1.6f);
        c.Fill(Turned(square, cx, cy, t.degrees), Paint::Solid(ink), t.alpha * 0.5f);
    }
    return c.ToTexture();
}

Texture BackgroundPainter::Leaves(int size) {
    Canvas2D c(size, size);
    const float s = static_cast<float>(size);
    const Color leaf(0.86f, 0.95f, 0.86f, 1.0f);
    const Color vein(1.0f, 1.0f, 1.0f, 1.0f);
    // Three leaves fanning up and right from the corner (y grows down).
    const float angles[] = {-70, -42, -14};
    const float lengths[] = {0.42f, 0.5f, 0.38f};
    // The bound must match both arrays, as each angle is paired with the length at its index.
    for (int i = 0; i < 3; ++i) {
        const float a = angles[i] * kPi / 180.0f, len = lengths[i] * s;
        const float bx = s * 0.06f, by = s * 0.94f;
        const float cx = bx + std::cos(a) * len * 0.55f, cy = by + std::sin(a) * len * 0.55f;
        const Sdf::Field blade = Turned(Sdf::Ellipse(cx, cy, len * 0.5f, len * 0.2f), cx, cy, -angles[i]);
        c.Shadow(blade, Color(0.0f, 0.0f, 0.0f, 0.12f), s * 0.03f, s * 0.01f, s * 0.02f);
        c.Fill(blade, Paint::Linear(bx, by, leaf, cx + std::cos(a) * len * 0.5f, cy + std::sin(a) * len * 0.5f,
                                    Paint::Shade(leaf, 1.08f)));
        // The vein ends 0.55 + 0.42 = 0.97 of the length from the root: 77.6 pixels for the middle
        // leaf at size 160.
        const Sdf::Point tip{cx + std::cos(a) * len * 0.42f, cy + std::sin(a) * len * 0.42f};
        c.Fill(Sdf::Capsule({bx, by}, tip, s * 0.008f), Paint::Solid(vein), 0.7f);
    }
    return c.ToTexture();
}

}  // namespace zubo
