/*
 * Draws the title tiles, the home screen's symbols and the gift button's two faces. Letters and
 * symbols are designed in a 100-unit box and scaled by u, the pixels per unit, into distance
 * fields. Logo places each letter on a tilted tile, and Glyph turns any such field into a white
 * picture. Layers are painted from back to front, so the order of the fill calls decides what
 * stays visible. No state is kept between calls.
 */
#include "resources/HomePainter.h"

#include "resources/Canvas2D.h"
#include "resources/HomePictures.h"
#include "resources/IconPainter.h"
#include "resources/Palette.h"

#include <array>
#include <cmath>
#include <numbers>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }

// `f` turned by `degrees` about (cx, cy).
Sdf::Field Turned(Sdf::Field f, float cx, float cy, float degrees) {
    // Turns the shape by turning the sample point the other way. As y grows down, positive degrees
    // turn it clockwise: after 90 degrees the right side is at the bottom.
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    return [f = std::move(f), cx, cy, cs, sn](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return f(cx + dx * cs + dy * sn, cy - dx * sn + dy * cs);
    };
}

// Points along an arc, degrees clockwise from the right (y grows down).
std::vector<Sdf::Point> Arc(float cx, float cy, float r, float fromDeg, float toDeg) {
    std::vector<Sdf::Point> points;
    constexpr int kSteps = 24;
    // Both ends are included, giving 25 points, so an arc meets a stem that starts at its end.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * F(i) / F(kSteps)) * kPi / 180.0f;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

std::vector<Sdf::Point> Join(std::vector<Sdf::Point> a, const std::vector<Sdf::Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

Sdf::Field HomePainter::Letter(char letter, float cx, float cy, float side) {
    // Maps design units to pixels: for a side of 50, u is 0.5 and the point (50, 50) lands on (cx,
    // cy).
    const float u = side / 100.0f, x0 = cx - side * 0.5f, y0 = cy - side * 0.5f;
    auto p = [=](float x, float y) { return Sdf::Point{x0 + x * u, y0 + y * u}; };
    auto arc = [=](float x, float y, float r, float from, float to) {
        std::vector<Sdf::Point> points = Arc(x, y, r, from, to);
        // The arc is built in design units and mapped afterwards, so its radius scales along with
        // its centre.
        for (Sdf::Point& q : points) q = p(q.x, q.y);
        return points;
    };
    const float stroke = 9.5f * u;
    switch (letter) {
        case 'Z': return Sdf::Polyline({p(28, 27), p(72, 27), p(28, 73), p(72, 73)}, stroke);
        // Going from 180 to 0 degrees passes through 90, which is down here. The bowl runs from
        // (29, 54) to (71, 54), right under the two stems.
        case 'U': return Sdf::Polyline(Join(Join({p(29, 25)}, arc(50, 54, 21, 180, 0)), {p(71, 25)}), stroke);
        case 'B': {
            // Two bowls on a stem, their counters cut out, as a bold letter has them.
            auto box = [=](float l, float t, float r, float b, float round) {
                return Sdf::RoundedRect(x0 + (l + r) * 0.5f * u, y0 + (t + b) * 0.5f * u, (r - l) * 0.5f * u,
                                        (b - t) * 0.5f * u, round * u);
            };
            // The bowls overlap between 48 and 52, and the stem's small corner radius squares off
            // their left side. The lower bowl is 5 units wider than the upper one.
            const Sdf::Field body =
                Sdf::Union(Sdf::Union(box(22, 16, 66, 52, 16), box(22, 48, 71, 84, 17)), box(22, 16, 46, 84, 4));
            return Sdf::Subtract(body, Sdf::Union(box(39, 30, 50, 40, 4.5f), box(39, 59, 54, 70, 4.5f)));
        }
        // Any other character, not just O, becomes this oval ring.
        default: return Sdf::Ring(Sdf::Ellipse(x0 + 50 * u, y0 + 50 * u, 20 * u, 25 * u), stroke);
    }
}

// The letter must already be centred on (cx, cy), because it is turned about that point together
// with the tile.
void HomePainter::Tile(Canvas2D& c, float cx, float cy, float side, float degrees, int value,
                       const Sdf::Field& letter) {
    const float h = side * 0.5f;
    const Color body = Palette::Candy(value);
    // The turn is applied before the shifts below, so edge, highlight and shadow fall straight
    // down however the tile is tilted.
    const Sdf::Field tile = Turned(Sdf::RoundedRect(cx, cy, h, h, side * 0.2f), cx, cy, degrees);
    c.Shadow(tile, Palette::Shadow(0.5f), side * 0.07f, 0, side * 0.06f);
    // A cell seen a little from above: its darker edge below, the face, light along the top.
    c.Fill(Sdf::Shift(tile, 0, side * 0.05f), Paint::Solid(Paint::Scale(body, 0.62f)));
    c.Fill(tile, Paint::Linear(0, cy - h, Paint::Shade(body, 1.25f), 0, cy + h, Paint::Scale(body, 0.88f)));
    // Taking away the tile moved down leaves a thin strip along its top.
    c.Fill(Sdf::Subtract(tile, Sdf::Shift(tile, 0, side * 0.04f)), Paint::Solid(Color(1, 1, 1, 0.45f)));
    const Sdf::Field glyph = Turned(letter, cx, cy, degrees);
    // A darker copy just below the letter, drawn first so that the white letter covers most of it.
    c.Fill(Sdf::Shift(glyph, 0, side * 0.035f), Paint::Solid(Paint::Scale(body, 0.5f).WithAlpha(0.8f)));
    c.Fill(glyph, Paint::Solid(Color::White()));
}

Texture HomePainter::Logo(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height);
    // Room at the sides for the tilt and the shadows.
    const float side = h * 0.5f, gap = side * 0.1f;
    // The centre of the first tile. At 500 x 200 a side is 100 and a gap 10, so the row is 430
    // wide, 35 stay free at each end and left is 85.
    const float left = (w - (4 * side + 3 * gap)) * 0.5f + side * 0.5f;
    constexpr std::array<char, 4> kLetters{'Z', 'U', 'B', 'O'};
    // Tilted and lifted a little each, and in the cells' own colours.
    constexpr std::array<float, 4> kTilt{-7.0f, 4.0f, -3.0f, 6.0f};
    constexpr std::array<float, 4> kLift{0.02f, -0.03f, 0.03f, -0.01f};
    constexpr std::array<int, 4> kValue{1, 3, 2, 4};
    const float cy = h * 0.42f;
    // The four tables are read by the same index and must stay the same length.
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        const float cx = left + F(static_cast<int>(i)) * (side + gap);
        // A positive lift lowers the tile, since y grows down: 0.02 at height 200 is 4 pixels.
        const float y = cy + kLift[i] * h;
        Tile(c, cx, y, side, kTilt[i], kValue[i], Letter(kLetters[i], cx, y, side));
    }
    // Three sparkles, as a cleared line gives.
    for (const auto& [x, y, k] : {std::array<float, 3>{0.05f, 0.16f, 0.05f}, std::array<float, 3>{0.95f, 0.2f, 0.04f},
                                  std::array<float, 3>{0.9f, 0.84f, 0.035f}}) {
        const Sdf::Field spark = Sdf::Sparkle(w * x, h * y, w * k, 0.25f);
        // A slightly larger, fainter copy underneath acts as the glow.
        c.Fill(Sdf::Grow(spark, w * 0.006f), Paint::Solid(Color(1, 0.95f, 0.7f, 0.45f)));
        c.Fill(spark, Paint::Solid(Paint::Shade(Palette::Gold(), 1.2f)));
    }
    return c.ToTexture();
}

Texture HomePainter::Glyph(const Sdf::Field& shape, int size) {
    Canvas2D c(size, size);
    // The shape must already be in pixels of this canvas, so build it with u = size / 100. White
    // lets the picture be tinted.
    c.Fill(shape, Paint::Solid(Color::White()));
    return c.ToTexture();
}

Sdf::Field HomePainter::Gear(float u) {
    const float cx = 50 * u, cy = 50 * u;
    Sdf::Field gear = Sdf::Circle(cx, cy, 29 * u);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // A tooth spans 25 to 43 units from the centre and so overlaps the disc of radius 29
        // without a gap; the copies are 45 degrees apart.
        const Sdf::Field tooth = Sdf::RoundedRect(cx, cy - 34 * u, 8 * u, 9 * u, 2.5f * u);
        gear = Sdf::Union(gear, Turned(tooth, cx, cy, 360.0f * F(i) / F(kTeeth)));
    }
    // The hole is cut last, after all the teeth are joined.
    return Sdf::Subtract(gear, Sdf::Circle(cx, cy, 12 * u));
}

Sdf::Field HomePainter::SkinPalette(float u) {
    // A painter's board with a bite for the thumb; four dabs of paint show through.
    const Sdf::Field board = Turned(Sdf::Ellipse(50 * u, 52 * u, 38 * u, 31 * u), 50 * u, 52 * u, -12.0f);
    const Sdf::Field notch = Sdf::Circle(74 * u, 76 * u, 11 * u);
    // Starts the union with one dab and adds the other three, so they can be cut in a single step.
    Sdf::Field holes = Sdf::Circle(29 * u, 54 * u, 7 * u);
    for (const auto& [x, y] :
         {std::array<float, 2>{37, 34}, std::array<float, 2>{56, 28}, std::array<float, 2>{73, 40}})
        holes = Sdf::Union(holes, Sdf::Circle(x * u, y * u, 7 * u));
    // Dabs and notch are real holes, so whatever lies behind the picture shows through them.
    return Sdf::Subtract(Sdf::Subtract(board, notch), holes);
}

Sdf::Field HomePainter::Rotate(float u) {
    // A cell inside an arrow that goes round it, the turn of the rotate mode.
    const Sdf::Field cell = Sdf::RoundedRect(50 * u, 50 * u, 14 * u, 14 * u, 4 * u);
    // Covers 280 degrees and leaves an 80-degree gap at the upper right, from 220 round to 300.
    std::vector<Sdf::Point> arc = Arc(50 * u, 50 * u, 34 * u, -60, 220);
    const Sdf::Field ring = Sdf::Polyline(arc, 6.5f * u);
    // The arc's first point, at about (67, 21) units; the head is laid out around it in scaled
    // offsets.
    const Sdf::Point tip = arc.front();
    // The head points along the arc's start, against the direction of travel of its points.
    const Sdf::Field head = Sdf::Grow(
        Sdf::Polygon(
            {{tip.x - 17 * u, tip.y - 4 * u}, {tip.x + 10 * u, tip.y - 12 * u}, {tip.x + 2 * u, tip.y + 15 * u}}),
        1.5f * u);
    return Sdf::Union(Sdf::Union(cell, ring), head);
}

// The available face is only the golden disc with its white rim, and it returns early; the waiting
// face adds the greyed present and the clock.
Texture HomePainter::GiftFace(bool available, int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, r = s * 0.44f;
    const Sdf::Field disc = Sdf::Circle(h, h - s * 0.02f, r);
    c.Shadow(disc, Palette::Shadow(0.5f), s * 0.05f, 0, s * 0.04f);
    // Drawn before the white disc and a little lower, so only a darker lip shows beneath it.
    c.Fill(Sdf::Shift(disc, 0, s * 0.03f),
           Paint::Solid(Paint::Scale(available ? Palette::Gold() : Palette::Slot(), 0.6f)));
    c.Fill(disc, Paint::Solid(Color::White()));
    // Shrinking the disc leaves a white ring 0.045 of the size wide.
    const Sdf::Field face = Sdf::Grow(disc, -s * 0.045f);
    if (available) {
        c.Fill(face, Paint::Radial(h, h - r * 0.4f, r * 1.2f, Paint::Shade(Palette::Gold(), 1.3f),
                                   Paint::Scale(Color::Lerp(Palette::Gold(), Palette::Candy(4), 0.35f), 0.95f)));
        return c.ToTexture();
    }
    c.Fill(face, Paint::Linear(0, h - r, Paint::Shade(Palette::Slot(), 1.2f), 0, h + r, Palette::BoardDeep()));
    // The present greyed, and a clock over its corner: the next one is on its way.
    const float g = s * 0.62f;
    // The glyph is made for a box of side g and then moved to the middle: at size 100, g is 62 and
    // the shift is 19 across and 17 down, slightly above centre.
    c.Fill(Sdf::Shift(IconPainter::Shape(IconPainter::Glyph::Gift, g), (s - g) * 0.5f, (s - g) * 0.5f - s * 0.02f),
           Paint::Solid(Color(0.78f, 0.82f, 0.9f, 0.55f)));
    const float kx = s * 0.68f, ky = s * 0.66f, kr = s * 0.15f;
    // A slightly larger dark disc separates the clock from the present behind it.
    c.Fill(Sdf::Circle(kx, ky, kr + s * 0.02f), Paint::Solid(Palette::BoardDeep()));
    c.Fill(Sdf::Circle(kx, ky, kr), Paint::Solid(Color::White()));
    // One line through the clock's centre makes both hands: the long one points up, the short one
    // right and slightly down.
    c.Fill(Sdf::Polyline({{kx, ky - kr * 0.65f}, {kx, ky}, {kx + kr * 0.5f, ky + kr * 0.25f}}, s * 0.018f),
           Paint::Solid(Palette::BoardDeep()));
    return c.ToTexture();
}

}  // namespace zubo
