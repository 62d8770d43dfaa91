/*
 * Draws advertising posters and a banner strip as textures. A poster function makes a canvas, lays
 * the backdrop, adds glows and sparkles, and puts its feature on top; later layers cover earlier
 * ones, so the order of calls is the stacking order. Literal sizes are in design pixels and are
 * multiplied by k, which posters take from the width and the banner from the height. Scattered
 * positions come from fixed seeds, so a picture repeats exactly.
 */
#include "resources/PosterPainter.h"

#include "resources/Canvas2D.h"
#include "resources/DigitGlyph.h"
#include "resources/HudPainter.h"
#include "resources/IconPainter.h"
#include "resources/MedalPainter.h"
#include "resources/Palette.h"
#include "resources/PanelPainter.h"
#include "resources/SkinPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }

// A fixed little sequence of numbers in [0, 1) for scattering sparkles and confetti the same way
// every time the pictures are drawn.
struct Scatter {
    unsigned state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Takes the top 24 bits, which a float holds exactly, and divides by 2^24, so the result
        // stays below 1. Confetti's colour pick relies on that.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// The casts cut off fractions, so the box is widened by a few pixels to keep soft edges from being
// clipped: x = 10.5 with r = 4 gives 4 to 17.
Canvas2D::Area Around(float x, float y, float r) {
    return {static_cast<int>(x - r) - 2, static_cast<int>(y - r) - 2, static_cast<int>(x + r) + 3,
            static_cast<int>(y + r) + 3};
}

// A picture drawn centred at (cx, cy), `size` pixels square.
void Place(Canvas2D& c, const Texture& t, float cx, float cy, float size) {
    c.DrawImage(t, cx - size * 0.5f, cy - size * 0.5f, size, size);
}
}  // namespace

// Alpha falls with the square of the distance left to the rim, so half way out a quarter of it
// remains. The radius must be above zero because it divides.
void PosterPainter::Glow(Canvas2D& c, float cx, float cy, float radius, Color colour) {
    c.Fill(
        Sdf::Circle(cx, cy, radius),
        [=](float x, float y) {
            const float t = std::clamp(std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius, 0.0f, 1.0f);
            return colour.WithAlpha(colour.a * std::pow(1.0f - t, 2.0f));
        },
        Around(cx, cy, radius));
}

void PosterPainter::Rays(Canvas2D& c, float cx, float cy, float length, Color colour) {
    // All the rays in one pass: each pixel's angle says how far it is from the nearest ray's middle.
    constexpr float kRays = 14.0f, kShare = 0.25f;  // the share of the circle that is lit
    const float w = F(c.width()), h = F(c.height());
    const Canvas2D::Area area = Around(cx, cy, length);
    c.Fill(
        Sdf::RoundedRect(w * 0.5f, h * 0.5f, w, h, 0.0f),
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            // atan2 gives -0.5 to 0.5 of a turn; adding 1 keeps it positive, so turn runs from 7
            // to 21. Both ends are whole numbers because kRays is whole, and the pattern meets
            // itself without a seam on the left.
            const float turn = (std::atan2(dy, dx) / (2.0f * kPi) + 1.0f) * kRays;
            // A ray's middle lies at fraction 0.5 and it is lit out to 0.125 either side. At r =
            // 100 one period is about 44.9 pixels of arc, so the ray is about 11.2 pixels wide
            // there.
            const float offMiddle = std::abs(turn - std::floor(turn) - 0.5f);  // 0 .. 0.5 of a ray's period
            // Distance from the ray's edge in pixels along the arc, for an anti-aliased edge.
            const float edge = (kShare * 0.5f - offMiddle) * 2.0f * kPi * r / kRays;
            const float fade = std::clamp(1.0f - r / length, 0.0f, 1.0f);
            return colour.WithAlpha(colour.a * fade * std::clamp(edge + 0.5f, 0.0f, 1.0f));
        },
        area);
}

void PosterPainter::Backdrop(Canvas2D& c, Color top, Color bottom, float cx, float cy) {
    const float w = F(c.width()), h = F(c.height()), k = w / F(kPosterWidth);
    // The half sizes passed here are the full canvas sizes, so the rectangle's edges lie well
    // outside and no soft rim shows at the borders.
    const Sdf::Field all = Sdf::RoundedRect(w * 0.5f, h * 0.5f, w, h, 0.0f);
    c.Fill(all, Paint::Linear(0, 0, top, 0, h, bottom));
    c.Fill(all, Paint::Radial(cx, cy, h * 0.55f, Paint::Shade(top, 1.25f).WithAlpha(0.55f), top.WithAlpha(0.0f)));
    Rays(c, cx, cy, h * 0.75f, Color(1, 1, 1, 0.09f));
    // The declarators below are evaluated left to right, so x, y and r draw their numbers in a
    // fixed order; changing that order moves the dots.
    Scatter dots{11u};
    for (int i = 0; i < 9; ++i) {
        const float x = dots.Next() * w, y = (0.1f + dots.Next() * 0.85f) * h, r = (10.0f + dots.Next() * 26.0f) * k;
        Glow(c, x, y, r, Color(1, 1, 1, 0.12f));
    }
    const Sdf::Field inside = Sdf::RoundedRect(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 0.0f);
    // Negating the field swaps inside and outside, which makes everything beyond the canvas a
    // solid that can cast its shadow inward over the edges.
    const Sdf::Field outside = [inside](float x, float y) { return -inside(x, y); };
    c.ShadowInside(outside, inside, Palette::Shadow(0.4f), 36 * k, 0, 0);
}

void PosterPainter::Sparkles(Canvas2D& c, float k, unsigned seed, int count) {
    // Between the caption and the button, around the feature.
    Scatter s{seed};
    const float w = F(c.width()), h = F(c.height());
    for (int i = 0; i < count; ++i) {
        // Centres stay between 0.22 and 0.74 of the height. On a 288 by 512 poster the longest
        // tips, halo included, reach from about 98 to 394, clear of the caption's top sixth and
        // the button's bottom fifth.
        const float x = (0.06f + s.Next() * 0.88f) * w, y = (0.22f + s.Next() * 0.52f) * h,
                    r = (5.0f + s.Next() * 8.0f) * k;
        c.Fill(Sdf::Grow(Sdf::Sparkle(x, y, r), 2.0f * k), Paint::Solid(Color(1, 0.95f, 0.75f, 0.35f)),
               Around(x, y, r + 3 * k));
        c.Fill(Sdf::Sparkle(x, y, r), Paint::Solid(Paint::Shade(Palette::Gold(), 1.35f)), Around(x, y, r));
    }
}

Texture PosterPainter::Skins(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), k = w / F(kPosterWidth);
    const float cx = w * 0.5f, cy = h * 0.52f;
    Backdrop(c, Paint::Hex("3FA9F5"), Paint::Hex("203A78"), cx, cy);
    Glow(c, cx, cy, 170 * k, Color(1, 1, 0.9f, 0.45f));
    // Small cells drifting behind, then the four skins as one square shape whose rows and columns make ten.
    const std::array<std::array<float, 5>, 4> drifting = {
        {{2, 1, 46, 150, 46}, {1, 2, 246, 160, 40}, {4, 3, 40, 372, 44}, {3, 5, 248, 380, 50}}};
    for (const auto& [skin, value, x, y, size] : drifting)
        Place(c, SkinPainter::Cell(static_cast<int>(skin), static_cast<int>(value)), x * k, y * k, size * k);
    Sparkles(c, k, 5u, 7);
    // The picture is larger than the step because a cell image has margins: its tile fills 200 of
    // 224 pixels, so at size 108 it is about 96 wide and leaves a gap of nearly 4.
    const float step = 100 * k, size = 108 * k;
    const std::array<std::array<int, 2>, 4> cells = {{{1, 4}, {2, 6}, {3, 6}, {4, 4}}};
    for (int i = 0; i < 4; ++i) {
        const float x = cx + (i % 2 == 0 ? -0.5f : 0.5f) * step, y = cy + (i < 2 ? -0.5f : 0.5f) * step;
        Place(c, SkinPainter::Cell(cells[static_cast<std::size_t>(i)][0], cells[static_cast<std::size_t>(i)][1]), x, y,
              size);
    }
    return c.ToTexture();
}

Texture PosterPainter::Hat(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), k = w / F(kPosterWidth);
    const float cx = w * 0.5f, cy = h * 0.56f;
    Backdrop(c, Paint::Hex("8A5BD6"), Paint::Hex("2A1E52"), cx, cy);
    Glow(c, cx, cy - 20 * k, 165 * k, Palette::Gold().WithAlpha(0.6f));
    Rays(c, cx, cy - 20 * k, 190 * k, Color(1.0f, 0.93f, 0.6f, 0.22f));
    // The hat's gift to the board: a cell rising out of it on a trail of light.
    const float cellY = cy - 110 * k;
    const float beamTop = cellY + 20 * k, beamFoot = cy - 20 * k, narrow = 26 * k, wide = 70 * k;
    const std::vector<Sdf::Point> beam = {{cx - narrow, beamTop},
                                          {cx + narrow, beamTop},
                                          {cx + wide, beamFoot},
                                          {cx - wide, beamFoot}};
    c.Fill(
        Sdf::Polygon(beam),
        [=](float x, float y) {
            const float t = std::clamp((y - beamTop) / (beamFoot - beamTop), 0.0f, 1.0f);
            // The slanted side lies 26 + 44 t design pixels from the axis, so across is 0 in the
            // middle and 1 at the side whatever the height. Alpha on the axis grows from 0.21 at
            // the cell to 0.6 at the hat.
            const float across = std::clamp(std::abs(x - cx) / (narrow + (wide - narrow) * t), 0.0f, 1.0f);
            return Color(1, 1, 0.85f, 0.6f * (1.0f - across * across) * (0.35f + 0.65f * t));
        },
        Around(cx, (beamTop + beamFoot) * 0.5f, wide + (beamFoot - beamTop) * 0.5f));
    Glow(c, cx, cellY, 70 * k, Color(1, 1, 0.9f, 0.55f));
    Place(c, SkinPainter::Cell(2, 4), cx, cellY, 92 * k);
    Sparkles(c, k, 23u, 8);
    Place(c, HudPainter::MagicHat(192), cx, cy + 40 * k, 230 * k);
    return c.ToTexture();
}

// Expects x0 < x1 and top < bottom. The gold plate is drawn after the block and is 3 k wider on
// both sides, so it overhangs like a lid.
void PosterPainter::Podium(Canvas2D& c, float x0, float x1, float top, float bottom, int place, float k) {
    const float cx = (x0 + x1) * 0.5f, hw = (x1 - x0) * 0.5f, hh = (bottom - top) * 0.5f;
    const Sdf::Field block = Sdf::RoundedRect(cx, top + hh, hw, hh, 6 * k);
    const Sdf::Field plate = Sdf::RoundedRect(cx, top + 5 * k, hw + 3 * k, 7 * k, 4 * k);
    c.Shadow(block, Palette::Shadow(0.45f), 10 * k, 0, 4 * k);
    c.Fill(block, Paint::Linear(x0, 0, Palette::Cream(), x1, 0, Paint::Hex("E6C99C")));
    c.Fill(plate, Paint::Linear(0, top - 2 * k, Paint::Shade(Palette::Gold(), 1.25f), 0, top + 12 * k,
                                Paint::Scale(Palette::Gold(), 0.8f)));
    const Sdf::Field digit = DigitGlyph::Field(place, cx, top + 14 * k + hh * 0.55f, std::min(hh * 0.9f, 50 * k));
    c.Fill(Sdf::Shift(digit, 0, 2 * k), Paint::Solid(Color(1, 1, 1, 0.8f)));
    c.Fill(digit, Paint::Solid(Palette::Board()));
}

void PosterPainter::Confetti(Canvas2D& c, float k) {
    Scatter s{97u};
    const float w = F(c.width()), h = F(c.height());
    for (int i = 0; i < 26; ++i) {
        // Half a turn is enough, because a rectangle turned by pi looks the same.
        const float x = s.Next() * w, y = (0.25f + s.Next() * 0.45f) * h, a = s.Next() * kPi;
        const float lw = 7 * k, lh = 3.5f * k, cs = std::cos(a), sn = std::sin(a);
        const std::vector<Sdf::Point> piece = {{x - cs * lw + sn * lh, y - sn * lw - cs * lh},
                                               {x + cs * lw + sn * lh, y + sn * lw - cs * lh},
                                               {x + cs * lw - sn * lh, y + sn * lw + cs * lh},
                                               {x - cs * lw - sn * lh, y - sn * lw + cs * lh}};
        // Next stays below 1, so this gives 1 to 6.
        const Color colour = Palette::Candy(1 + static_cast<int>(s.Next() * 6.0f));
        c.Fill(Sdf::Polygon(piece), Paint::Solid(colour.WithAlpha(0.9f)), Around(x, y, lw + 2));
    }
}

Texture PosterPainter::Ranking(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), k = w / F(kPosterWidth);
    const float cx = w * 0.5f, base = 400 * k;
    Backdrop(c, Paint::Hex("4A6FB0"), Paint::Hex("1A2238"), cx, 250 * k);
    Glow(c, cx, 240 * k, 150 * k, Palette::Gold().WithAlpha(0.5f));
    Rays(c, cx, 240 * k, 200 * k, Color(1.0f, 0.93f, 0.6f, 0.2f));
    Confetti(c, k);
    Sparkles(c, k, 41u, 6);
    // The three highest ranks on a winners' stand: the diamond on top, the ruby second, the emerald third.
    struct Step {
        float x0, x1, top;
        int place, medal;
        float size;
    };
    const std::array<Step, 3> steps = {
        {{104, 184, 312, 1, 6, 124}, {26, 104, 344, 2, 5, 96}, {184, 262, 358, 3, 4, 88}}};
    // Medals are wider than their steps (96 on 78 for second place) and overlap the neighbours, so
    // the blocks go down in a pass of their own and no later block or shadow can cover a medal.
    for (const Step& s : steps) Podium(c, s.x0 * k, s.x1 * k, s.top * k, base, s.place, k);
    for (const Step& s : steps) {
        const float size = s.size * k, x = (s.x0 + s.x1) * 0.5f * k;
        c.DrawImage(MedalPainter::Earned(s.medal, 128), x - size * 0.5f, s.top * k - size * 0.9f, size, size);
    }
    return c.ToTexture();
}

void PosterPainter::AppTile(Canvas2D& c, float cx, float cy, float half) {
    // The game's own tile: four candy cells on the board's blue, rows and columns making ten.
    const Sdf::Field tile = Sdf::RoundedRect(cx, cy, half, half, half * 0.3f);
    c.Shadow(tile, Palette::Shadow(0.5f), half * 0.12f, 0, half * 0.08f);
    c.Fill(Sdf::Grow(tile, half * 0.05f), Paint::Solid(Palette::Gold()));
    c.Fill(tile, Paint::Linear(0, cy - half, Paint::Shade(Palette::Board(), 1.2f), 0, cy + half, Palette::BoardDeep()));
    // A cell is a bit less than half the tile's width. Offset by 0.47 of a cell, the visible
    // squares end at about 0.84 of half, inside the tile's edge.
    const float cell = half * 0.92f;
    const Texture four = SkinPainter::Cell(2, 4), six = SkinPainter::Cell(2, 6);
    for (int i = 0; i < 4; ++i)
        Place(c, i == 0 || i == 3 ? four : six, cx + (i % 2 == 0 ? -0.47f : 0.47f) * cell,
              cy + (i < 2 ? -0.47f : 0.47f) * cell, cell);
}

Texture PosterPainter::Banner(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), k = h / F(kBannerHeight);
    const float top = 8 * k;
    // The strip's top edge falls at top and its other edges lie outside the canvas; the bottom
    // ends at h + 40 k. That leaves the highlights below along the upper edge alone.
    const Sdf::Field strip = Sdf::RoundedRect(w * 0.5f, (top + h) * 0.5f + 20 * k, w, (h - top) * 0.5f + 20 * k, 0.0f);
    c.Shadow(strip, Palette::Shadow(0.4f), 6 * k, 0, -2 * k);
    c.Fill(strip, Paint::Linear(0, top, Paint::Shade(Palette::Board(), 1.15f), 0, h, Palette::BoardDeep()));
    c.Fill(Sdf::Subtract(strip, Sdf::Shift(strip, 0, 3.5f * k)), Paint::Solid(Palette::Gold()));
    c.Fill(Sdf::Subtract(Sdf::Shift(strip, 0, 3.5f * k), Sdf::Shift(strip, 0, 5.5f * k)),
           Paint::Solid(Color(1, 1, 1, 0.18f)));
    AppTile(c, 54 * k, top + (h - top) * 0.5f, 33 * k);
    // A green play button at the right end.
    const float bx = w - 46 * k, by = top + (h - top) * 0.5f, r = 28 * k;
    const Sdf::Field disc = Sdf::Circle(bx, by, r);
    const Color green = PanelPainter::ToneColor(PanelPainter::Tone::Green);
    c.Fill(Sdf::Shift(disc, 0, 4 * k), Paint::Solid(Paint::Scale(green, 0.55f)));
    c.Fill(disc, Paint::Linear(0, by - r, Paint::Shade(green, 1.3f), 0, by + r, Paint::Scale(green, 0.9f)));
    const float icon = r * 1.2f;
    // Moved left by 0.47 of the icon rather than half, so the glyph sits about 1 k further right.
    c.Fill(Sdf::Shift(IconPainter::Shape(IconPainter::Glyph::Play, icon), bx - icon * 0.47f, by - icon * 0.5f),
           Paint::Solid(Color::White()));
    return c.ToTexture();
}

}  // namespace zubo
