/*
 * Paints a numbered cell for a given skin and value. Cell makes the canvas, lays a drop shadow and
 * hands over to one skin's painter, which works from back to front: edge, face, bevel or gloss,
 * then the digit. The painters take the same geometry from CellTile, so digits and rims line up
 * between skins. Much of the relief comes from filling a shape minus a shifted copy of itself, and
 * the noise seeds depend on skin and value, so two cells differ in grain.
 */
#include "resources/SkinPainter.h"

#include "resources/DigitGlyph.h"
#include "resources/Palette.h"
#include "resources/ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
Color Scale(Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}
Canvas2D::Area Around(float x, float y, float r) {
    return {static_cast<int>(x - r), static_cast<int>(y - r), static_cast<int>(x + r) + 2, static_cast<int>(y + r) + 2};
}
// Values up to 6 add at most 78, less than the 97 between skins, so no two cells of the valid
// range share a seed.
std::uint32_t Seed(int skin, int value) { return static_cast<std::uint32_t>(skin * 97 + value * 13 + 5); }
}  // namespace

// Half size and corner radius change together, which keeps the corners concentric: with grow = -8
// a half of 100 and a radius of 40 become 92 and 32. The radius is held at 1 or more.
Sdf::Field SkinPainter::Tile::Shape(float grow) const {
    return Sdf::RoundedRect(cx, cy, half + grow, half + grow, std::max(radius + grow, 1.0f));
}

SkinPainter::Tile SkinPainter::CellTile() {
    // At 224 pixels this gives a centre of (112, 109) and a half of 100, so 9 pixels stay free
    // above and 15 below.
    const float s = static_cast<float>(kCellPixels);
    // A little room below for the drop shadow.
    return {s * 0.5f, s * 0.5f - 3.0f, s * 0.5f - 12.0f, 40.0f};
}

Sdf::Field SkinPainter::Digit(int value, const Tile& t) {
    return DigitGlyph::Field(value, t.cx, t.cy, t.half * 2.0f * 0.58f);
}

// A negative depth swaps the two strips, putting the light at the bottom, which makes a face look
// sunk instead of raised; Engraved uses that.
void SkinPainter::Bevel(Canvas2D& c, const Sdf::Field& tile, float depth, float light, float dark) {
    // The rim that the light catches on top, and the one in shade at the bottom.
    c.Fill(Sdf::Subtract(tile, Sdf::Shift(tile, 0, depth)), Paint::Solid(Color(1, 1, 1, light)));
    c.Fill(Sdf::Subtract(tile, Sdf::Shift(tile, 0, -depth)), Paint::Solid(Color(0, 0, 0, dark)));
}

Texture SkinPainter::Cell(int skin, int value) {
    Canvas2D c(kCellPixels, kCellPixels);
    const Tile t = CellTile();
    c.Shadow(t.Shape(), Palette::Shadow(0.5f), 9.0f, 0.0f, 5.0f);
    // Skin 1 and unknown numbers share the default branch, which still passes on the value it was
    // given.
    switch (skin) {
        case 2: Candy(c, value); break;
        case 3: Engraved(c, value); break;
        case 4: Leather(c, value); break;
        default: Wooden(c, value); break;
    }
    return c.ToTexture();
}

void SkinPainter::Wooden(Canvas2D& c, int value) {
    const Tile t = CellTile();
    const std::uint32_t seed = Seed(1, value);
    const float warmth = 0.94f + 0.02f * static_cast<float>(value % 4);
    const float top = t.cy - t.half, height = t.half * 2.0f;
    auto wood = [=](float x, float y) {
        // The warp changes about four times slower along x than along y, so the bent rings run
        // sideways like grain. Without it they would be level bands repeating about every 39
        // pixels.
        const float warp = ValueNoise::Fractal(x * 0.008f, y * 0.03f, seed, 3);
        const float rings = 0.5f + 0.5f * std::sin(y * 0.16f + warp * 9.0f);
        const float fibre = ValueNoise::Fractal(x * 0.25f, y * 0.02f, seed + 7, 2);
        const float mix = std::clamp(0.25f + 0.45f * rings * rings + 0.3f * fibre - 0.15f, 0.0f, 1.0f);
        const float light = 1.06f - 0.14f * std::clamp((y - top) / height, 0.0f, 1.0f);
        return Scale(Color::Lerp(Palette::WoodLight(), Palette::WoodDark(), mix), light * warmth);
    };
    c.Fill(t.Shape(), Paint::Solid(Scale(Palette::WoodDark(), 0.7f)));
    c.Fill(t.Shape(-4.0f), wood);
    Bevel(c, t.Shape(-4.0f), 4.0f, 0.35f, 0.25f);
    // Carved: a lit lower lip, the dark cut, and its shadowed upper wall.
    const Sdf::Field digit = Digit(value, t);
    c.Fill(Sdf::Shift(digit, 0, 2.5f), Paint::Solid(Color(1.0f, 0.93f, 0.8f, 0.55f)));
    c.Fill(digit, Paint::Linear(0, top, Scale(Palette::WoodInk(), 0.8f), 0, top + height, Palette::WoodInk()));
    c.Fill(Sdf::Subtract(digit, Sdf::Shift(digit, 0, 4.0f)), Paint::Solid(Color(0, 0, 0, 0.45f)));
}

void SkinPainter::Candy(Canvas2D& c, int value) {
    const Tile t = CellTile();
    const Color base = Palette::Candy(value);
    const float top = t.cy - t.half, bottom = t.cy + t.half;
    c.Fill(Sdf::Shift(t.Shape(), 0, 3.0f), Paint::Solid(Scale(base, 0.62f)));
    c.Fill(Sdf::Grow(t.Shape(), -1.0f), Paint::Linear(0, top, Paint::Shade(base, 1.22f), 0, bottom, Scale(base, 0.9f)));
    // A soft gloss across the upper half.
    const Sdf::Field gloss =
        Sdf::Intersect(t.Shape(-6.0f), Sdf::Ellipse(t.cx, top - t.half * 0.25f, t.half * 1.3f, t.half * 0.95f));
    // The gloss ellipse is centred 25 pixels above the tile's top with a half height of 95, so the
    // shine ends 70 pixels down, before the middle.
    c.Fill(gloss, Paint::Linear(0, top, Color(1, 1, 1, 0.35f), 0, t.cy, Color(1, 1, 1, 0.04f)));
    const Sdf::Field digit = Digit(value, t);
    c.Shadow(digit, Scale(base, 0.45f).WithAlpha(0.85f), 4.0f, 0.0f, 4.0f);
    c.Fill(Sdf::Grow(digit, 1.5f), Paint::Solid(Scale(base, 0.7f)));
    c.Fill(digit, Paint::Linear(0, top, Color::White(), 0, bottom, Color(0.93f, 0.95f, 1.0f, 1.0f)));
}

void SkinPainter::Engraved(Canvas2D& c, int value) {
    const Tile t = CellTile();
    const std::uint32_t seed = Seed(3, value);
    const float top = t.cy - t.half, height = t.half * 2.0f;
    auto metal = [=](float x, float y) {
        // Fast change along y and slow change along x give fine sideways brush lines.
        const float brushed = ValueNoise::Fractal(x * 0.01f, y * 0.7f, seed, 2);
        const float sheen = 0.5f + 0.5f * std::cos((x - y) * 0.02f);
        const float tone = std::clamp(0.35f + 0.3f * sheen + 0.25f * brushed - 0.25f * (y - top) / height, 0.0f, 1.0f);
        return Color::Lerp(Palette::MetalDark(), Palette::MetalLight(), tone);
    };
    c.Fill(t.Shape(), Paint::Linear(0, top, Palette::MetalLight(), 0, top + height, Scale(Palette::MetalDark(), 0.7f)));
    c.Fill(t.Shape(-8.0f), metal);
    Bevel(c, t.Shape(-8.0f), -3.0f, 0.4f, 0.3f);
    // Screw heads in the corners.
    const float off = t.half - 20.0f;
    for (int k = 0; k < 4; ++k) {
        // Bit 0 picks the side and bit 1 the row: k = 2 is the lower left screw, 80 pixels from
        // the centre both ways.
        const float sx = t.cx + ((k & 1) ? off : -off), sy = t.cy + ((k & 2) ? off : -off);
        const Canvas2D::Area near = Around(sx, sy, 10.0f);
        c.Fill(Sdf::Circle(sx, sy + 1, 7), Paint::Solid(Color(1, 1, 1, 0.6f)), near);
        c.Fill(Sdf::Circle(sx, sy, 7), Paint::Radial(sx - 2, sy - 2, 9, Palette::MetalLight(), Palette::MetalDark()),
               near);
        c.Fill(Sdf::Capsule({sx - 4, sy + 4}, {sx + 4, sy - 4}, 1.1f), Paint::Solid(Color(0.2f, 0.22f, 0.27f, 0.8f)),
               near);
    }
    // Engraved: a bright lower lip, the dark enamel-filled cut, its shaded upper wall.
    const Sdf::Field digit = Digit(value, t);
    const Color enamel = Color::Lerp(Palette::Engrave(), Scale(Palette::Candy(value), 0.55f), 0.35f);
    c.Fill(Sdf::Shift(digit, 0, 2.5f), Paint::Solid(Color(1, 1, 1, 0.85f)));
    c.Fill(digit, Paint::Solid(enamel));
    c.Fill(Sdf::Subtract(digit, Sdf::Shift(digit, 0, 4.0f)), Paint::Solid(Color(0, 0, 0, 0.5f)));
}

void SkinPainter::Leather(Canvas2D& c, int value) {
    const Tile t = CellTile();
    const std::uint32_t seed = Seed(4, value);
    const Color base = Palette::Leather(value);
    const float top = t.cy - t.half, height = t.half * 2.0f;
    auto hide = [=](float x, float y) {
        const float pebble = ValueNoise::Fractal(x * 0.18f, y * 0.18f, seed, 2);
        const float patch = ValueNoise::At(x * 0.02f, y * 0.02f, seed + 3);
        const float light = 1.12f - 0.22f * std::clamp((y - top) / height, 0.0f, 1.0f);
        return Scale(base, light * (0.82f + 0.22f * pebble + 0.1f * patch));
    };
    c.Fill(t.Shape(), Paint::Solid(Scale(base, 0.55f)));
    c.Fill(t.Shape(-3.0f), hide);
    Bevel(c, t.Shape(-3.0f), 3.0f, 0.18f, 0.3f);
    Stitches(c, t, 13.0f, Paint::Hex("F3DDB0"));
    // Embossed: raised above the hide with a cast shadow and a lit top edge.
    const Sdf::Field digit = Digit(value, t);
    c.Shadow(digit, Color(0, 0, 0, 0.55f), 5.0f, 0.0f, 4.0f);
    c.Fill(digit, Paint::Linear(0, top, Paint::Shade(Palette::Cream(), 1.0f), 0, top + height, Paint::Hex("E2C9A0")));
    c.Fill(Sdf::Subtract(digit, Sdf::Shift(digit, 0, 3.0f)), Paint::Solid(Color(1, 1, 1, 0.6f)));
}

void SkinPainter::Stitches(Canvas2D& c, const Tile& t, float inset, Color thread) {
    // Walk the inset rounded outline and lay a short dash every few pixels along it.
    const float h = t.half - inset, r = std::max(t.radius - inset, 2.0f), straight = 2.0f * (h - r);
    const float quarter = 0.5f * kPi * r, side = straight + quarter;
    const float perimeter = 4.0f * side;
    // With those numbers the perimeter is about 649.6, giving 49 dashes. Spacing them by perimeter
    // / count, about 13.3, rather than by 13 closes the loop evenly.
    const int count = static_cast<int>(perimeter / 13.0f);
    for (int i = 0; i < count; ++i) {
        const float s = perimeter * static_cast<float>(i) / static_cast<float>(count);
        const int edge = static_cast<int>(s / side);
        const float u = s - static_cast<float>(edge) * side;
        float px, py, tx, ty;
        if (u < straight) {
            px = -h + r + u;
            py = -h;
            tx = 1;
            ty = 0;
        } else {
            // The angle starts at -pi/2, straight up, where the tangent is (1, 0) and so continues
            // the side just finished.
            const float a = -0.5f * kPi + (u - straight) / r;
            px = h - r + r * std::cos(a);
            py = -h + r + r * std::sin(a);
            tx = -std::sin(a);
            ty = std::cos(a);
        }
        for (int k = 0; k < edge; ++k) {  // quarter turn clockwise per edge
            // Mapping (x, y) to (-y, x) takes the top side to the right one, since y points down.
            // The temporaries keep the old position and tangent until the new ones are complete.
            const float qx = -py, qy = px, rx = -ty, ry = tx;
            px = qx;
            py = qy;
            tx = rx;
            ty = ry;
        }
        // A dash is 7 long plus a round cap of 1.6 at both ends, 10.2 in all, which leaves a gap
        // of about 3.
        const Sdf::Point a{t.cx + px - tx * 3.5f, t.cy + py - ty * 3.5f},
            b{t.cx + px + tx * 3.5f, t.cy + py + ty * 3.5f};
        const Canvas2D::Area near = Around(t.cx + px, t.cy + py, 8.0f);
        c.Fill(Sdf::Capsule({a.x, a.y + 1.2f}, {b.x, b.y + 1.2f}, 1.8f), Paint::Solid(Color(0, 0, 0, 0.35f)), near);
        c.Fill(Sdf::Capsule(a, b, 1.6f), Paint::Solid(thread), near);
    }
}

}  // namespace zubo
