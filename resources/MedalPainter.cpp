/*
 * Draws rank medals from distance-field shapes on a square canvas, and derives a grey version from
 * a finished one. Earned picks three colours for the rank and paints from back to front: ribbon,
 * disc, star, pips, gleam and, on the highest rank, a crown. Later fills cover earlier ones, so
 * the order of the calls is part of the picture. Lengths are fractions of the canvas side, with y
 * growing downward. Greyed works on the pixels alone and needs no second drawing path.
 */
#include "resources/MedalPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }

// Ten corners, 36 degrees apart, alternate between the two radii. The first is at -90 degrees,
// which points up because y grows downward. The rounding is added outside both radii.
Sdf::Field StarField(float cx, float cy, float outer, float inner, float round) {
    std::vector<Sdf::Point> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi * 0.5f + kPi * F(i) / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Sdf::Grow(Sdf::Polygon(std::move(points)), round);
}
}  // namespace

MedalPainter::Metal MedalPainter::MetalOf(int medal) {
    // The columns follow the field order of Metal: light, dark, ribbon. A new row needs kMedals
    // raised with it.
    static const std::array<std::array<const char*, 3>, kMedals> metals = {{
        {"D8CCBC", "7A6A58", "6B7A99"},  // stone
        {"F3B774", "94521C", "C0392B"},  // bronze
        {"F4F7FB", "8592A3", "3FA9F5"},  // silver
        {"FFE47A", "C7870E", "E8453C"},  // gold
        {"8EF0B4", "1A8A4A", "F7B531"},  // emerald
        {"FF9DAE", "B01E3C", "3B4A6B"},  // ruby
        {"EAFBFF", "4FB0DE", "B46CF0"},  // diamond
    }};
    // Clamped while still signed: a negative number cast first would become a huge index.
    const auto& m = metals[static_cast<std::size_t>(std::clamp(medal, 0, kMedals - 1))];
    return {Paint::Hex(m[0]), Paint::Hex(m[1]), Paint::Hex(m[2])};
}

// Painted before the disc, which then hides the upper ends of the tails. With s = 100 the left
// tail runs from x = 44 at y = 50 to x = 20 at y = 94, 8.5 to each side, and its notch reaches up
// to y = 87.
void MedalPainter::Ribbon(Canvas2D& c, float s, const Metal& m) {
    // Two tails hanging from behind the disc, each with a notched end.
    for (const float side : {-1.0f, 1.0f}) {
        const float x0 = s * 0.5f + side * s * 0.06f, x1 = s * 0.5f + side * s * 0.3f;
        const float w = s * 0.085f, top = s * 0.5f, bottom = s * 0.94f;
        const std::vector<Sdf::Point> tail = {{x0 - w, top},
                                              {x0 + w, top},
                                              {x1 + w, bottom},
                                              {x1, bottom - s * 0.07f},
                                              {x1 - w, bottom}};
        const Sdf::Field f = Sdf::Polygon(tail);
        c.Shadow(f, Palette::Shadow(0.35f), s * 0.02f, 0, s * 0.012f);
        c.Fill(f, Paint::Linear(0, top, Paint::Shade(m.ribbon, 1.15f), 0, bottom, Paint::Scale(m.ribbon, 0.75f)));
        // A light stripe down the middle of each tail.
        c.Fill(Sdf::Polyline({{x0, top}, {x1, bottom - s * 0.08f}}, s * 0.014f), Paint::Solid(Color(1, 1, 1, 0.35f)));
    }
}

void MedalPainter::Pips(Canvas2D& c, float cx, float cy, float radius, int count, const Metal& m) {
    // Along the lower arc of the rim, centred, one more for every rank.
    const float step = 0.3f;
    // Starts half the spread to the left of the lowest point, at a quarter turn. Three pips sit at
    // +0.3, 0 and -0.3 radians from it, running left to right.
    const float first = kPi * 0.5f + step * 0.5f * F(count - 1);
    for (int i = 0; i < count; ++i) {
        const float a = first - step * F(i);
        const float px = cx + radius * std::cos(a), py = cy + radius * std::sin(a);
        const float r = radius * 0.095f;
        // A dark copy a quarter of a radius lower, painted first, leaves a thin crescent of shade
        // under the pip.
        c.Fill(Sdf::Circle(px, py + r * 0.25f, r), Paint::Solid(Paint::Scale(m.dark, 0.55f)));
        c.Fill(Sdf::Circle(px, py, r), Paint::Radial(px - r * 0.3f, py - r * 0.3f, r * 1.4f, Color::White(), m.light));
    }
}

void MedalPainter::Crown(Canvas2D& c, float cx, float baseY, float width, const Metal& m) {
    // Spikes differ in height so the middle one leads: for a width of 100 the outer two rise 33
    // above the base, the middle one 60, and the valleys between them 12.
    const float h = width * 0.6f, hw = width * 0.5f;
    const std::vector<Sdf::Point> crown = {
        {cx - hw, baseY}, {cx - hw, baseY - h * 0.55f},       {cx - hw * 0.5f, baseY - h * 0.2f},
        {cx, baseY - h},  {cx + hw * 0.5f, baseY - h * 0.2f}, {cx + hw, baseY - h * 0.55f},
        {cx + hw, baseY}};
    const Sdf::Field f = Sdf::Grow(Sdf::Polygon(crown), width * 0.03f);
    c.Shadow(f, Palette::Shadow(0.4f), width * 0.06f, 0, width * 0.04f);
    c.Fill(f, Paint::Linear(0, baseY - h, Paint::Hex("FFF1A6"), 0, baseY, Paint::Hex("E2A21A")));
    c.Fill(Sdf::Circle(cx, baseY - h * 0.32f, width * 0.07f), Paint::Solid(m.ribbon));
}

Texture MedalPainter::Earned(int medal, int size) {
    const int k = std::clamp(medal, 0, kMedals - 1);
    const Metal m = MetalOf(k);
    Canvas2D c(size, size);
    // The centre lies above the middle to leave room for the tails below.
    const float s = F(size), cx = s * 0.5f, cy = s * 0.45f, r = s * 0.31f;
    Ribbon(c, s, m);
    const Sdf::Field disc = Sdf::Circle(cx, cy, r);
    c.Shadow(disc, Palette::Shadow(0.5f), s * 0.04f, 0, s * 0.025f);
    // Rim: lit from the top left, a darker face inside it, a fine engraved ring between them.
    c.Fill(disc, Paint::Linear(cx - r, cy - r, Paint::Shade(m.light, 1.2f), cx + r, cy + r, m.dark));
    const Sdf::Field face = Sdf::Circle(cx, cy, r * 0.8f);
    // The same diagonal as the rim with dark and light swapped, which makes the face look sunk
    // into it.
    c.Fill(face, Paint::Linear(cx - r, cy - r, m.dark, cx + r, cy + r, Paint::Shade(m.light, 1.1f)));
    c.Fill(Sdf::Ring(Sdf::Circle(cx, cy, r * 0.8f), s * 0.006f), Paint::Solid(Color(1, 1, 1, 0.45f)));
    const Sdf::Field star = StarField(cx, cy - r * 0.08f, r * 0.5f, r * 0.22f, r * 0.04f);
    c.Fill(Sdf::Shift(star, 0, r * 0.05f), Paint::Solid(Paint::Scale(m.dark, 0.6f).WithAlpha(0.8f)));
    c.Fill(star, Paint::Linear(0, cy - r * 0.6f, Color::White(), 0, cy + r * 0.4f, m.light));
    // Radius 0.9 r is midway between the face's edge at 0.8 r and the rim's at r, so the pips sit
    // on the rim.
    Pips(c, cx, cy, r * 0.9f, k + 1, m);
    // A gleam over the upper left of the rim.
    c.Fill(Sdf::Intersect(Sdf::Ring(Sdf::Circle(cx, cy, r * 0.9f), r * 0.06f),
                          Sdf::Circle(cx - r * 0.7f, cy - r * 0.7f, r * 0.6f)),
           Paint::Solid(Color(1, 1, 1, 0.55f)));
    // Little room is left here: the tip lies near 0.016 s and the crown's growth takes about 0.008
    // s more, so a higher centre or a larger disc would cut it off.
    if (k == kMedals - 1) Crown(c, cx, cy - r * 0.86f, r * 0.9f, m);
    return c.ToTexture();
}

Texture MedalPainter::Greyed(const Texture& earned) {
    Texture out = earned;
    // Adding to i instead of subtracting from size() keeps an empty texture from wrapping round to
    // a huge bound.
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const float lum = (0.3f * out.rgba[i] + 0.59f * out.rgba[i + 1] + 0.11f * out.rgba[i + 2]) / 255.0f;
        // Flattened toward a mid grey, so every locked medal looks alike in tone and only its outline tells.
        const float g = 0.32f + lum * 0.38f;
        // The grey runs from 0.32 to 0.70, so black becomes 82 and white about 178.
        const auto v = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f));
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = v;
        // Transparent pixels stay transparent, and full alpha drops from 255 to 217.
        out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(out.rgba[i + 3] * 0.85f));
    }
    return out;
}

}  // namespace zubo
