/*
 * Draws the interface pictures in code: each picture method makes its own canvas, describes shapes
 * as signed distance fields, paints them from back to front and returns the canvas as a texture.
 * No state is kept between calls. Dimensions are largely fractions of the requested size, so
 * proportions hold at different resolutions, while slot tiles have a fixed pixel size. The slot
 * recess, button disc and hand come from shared helpers, and the board picture and its mask take
 * their outline from one function so that they coincide.
 */
#include "resources/UiPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace zubo {

namespace {
// std::hypot guards against overflow that pixel distances never reach, at many times the cost.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }
// The box is padded so that soft edges are not cut off. The right and bottom get one pixel more
// because the cast drops the fraction: 10.7 to 20.7 becomes 8 to 23.
Canvas2D::Area Bounds(const std::vector<Sdf::Point>& points) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Sdf::Point& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(x0) - 2, static_cast<int>(y0) - 2, static_cast<int>(x1) + 3, static_cast<int>(y1) + 3};
}
}  // namespace

Texture UiPainter::SlotTile(int column, int row) {
    Canvas2D c(kSlotPixels, kSlotPixels);
    const float s = F(kSlotPixels);
    // The whole board in this tile's coordinates: only its outer corners fall inside corner tiles.
    const float boardCx = s * (2.5f - F(column)), boardCy = s * (2.5f - F(4 - row));
    const Sdf::Field board = Sdf::RoundedRect(boardCx, boardCy, s * 2.5f, s * 2.5f, 44.0f);
    const float checker = ((column + row) % 2 == 0) ? 1.0f : 0.94f;
    // The gradient spans the whole board, not the tile, so colours run on across the joins between
    // tiles.
    c.Fill(board, Paint::Linear(0, boardCy - s * 2.5f, Palette::Board(), 0, boardCy + s * 2.5f, Palette::BoardDeep()));
    // The well's half size is 116 - 11 = 105 pixels, which leaves 22 pixels of board between
    // neighbouring wells.
    SlotWell(c, s * 0.5f, s * 0.5f, s * 0.5f - 11.0f, checker);
    return c.ToTexture();
}

void UiPainter::SlotWell(Canvas2D& c, float cx, float cy, float half, float shade) {
    // A recess: a faint lit lip below, the floor, and the shadow its upper wall casts on the floor.
    const Sdf::Field well = Sdf::RoundedRect(cx, cy, half, half, half * 0.28f);
    c.Fill(Sdf::Shift(well, 0, 2.0f), Paint::Solid(Color(1, 1, 1, 0.08f)));
    c.Fill(well, Paint::Solid(Paint::Scale(Palette::Slot(), shade)));
    // Negating the distance swaps inside and outside, so the surroundings of the well become the
    // shape that casts the shadow into it.
    const Sdf::Field outside = [well](float x, float y) { return -well(x, y); };
    c.ShadowInside(outside, well, Palette::Shadow(0.55f), half * 0.1f, 0.0f, half * 0.05f);
}

Texture UiPainter::EmptySlot(int size) {
    Canvas2D c(size, size);
    const float s = F(size);
    SlotWell(c, s * 0.5f, s * 0.5f, s * 0.5f - s * 0.05f, 1.0f);
    return c.ToTexture();
}

namespace {
// The board picture in slot spacings. The board places the picture 0.05 left of and 0.06 above its
// slots' middle (board units, a slot spacing being 2.52): the panel is drawn that much right of and
// below the picture's middle, so its rim is as wide on every side of the slots.
constexpr float kPanelShiftX = 0.05f / 2.52f, kPanelShiftDown = 0.06f / 2.52f;
constexpr float kInsideHalf = 2.5f;  // the five slot tiles, edge to edge
constexpr float kRim = 0.1f, kCorner = 0.375f;
constexpr float kShadowBlur = 0.11f, kShadowDrop = 0.064f;

// Pixels per slot spacing, the unit for the board's measures: a 400 pixel picture gives 70.
float SlotSpacing(int size) { return F(size) / UiPainter::kBoardSideSlots; }

Sdf::Field BoardOutline(int size) {
    const Rect panel = UiPainter::BoardPanel(size);
    return Sdf::RoundedRect(panel.center().x, panel.center().y, panel.width() * 0.5f, panel.height() * 0.5f,
                            kCorner * SlotSpacing(size));
}
}  // namespace

// For size 400 the panel is 2 * 2.6 * 70 = 364 pixels wide, centred near (201.4, 201.7). The
// remaining 36 pixels across are margin, which the drop shadow needs.
Rect UiPainter::BoardPanel(int size) {
    const float p = SlotSpacing(size), h = F(size) * 0.5f;
    const float half = (kInsideHalf + kRim) * p;
    return Rect::FromCenter({h + kPanelShiftX * p, h + kPanelShiftDown * p}, {2 * half, 2 * half});
}

// Taking the rim off each side leaves exactly five slot spacings: 364 - 2 * 7 = 350 pixels at size
// 400.
Rect UiPainter::BoardInside(int size) {
    const Rect panel = BoardPanel(size);
    const float rim = kRim * SlotSpacing(size);
    return {panel.min + Vec2{rim, rim}, panel.max - Vec2{rim, rim}};
}

Texture UiPainter::Board(int size) {
    Canvas2D c(size, size);
    const float s = F(size), p = SlotSpacing(size);
    const Sdf::Field outer = BoardOutline(size);
    c.Shadow(outer, Palette::Shadow(0.45f), kShadowBlur * p, 0, kShadowDrop * p);
    c.Fill(outer,
           Paint::Linear(0, 0, Paint::Shade(Palette::Board(), 1.25f), 0, s, Paint::Scale(Palette::BoardDeep(), 0.85f)));
    // A negative Grow shrinks the outline by the rim's width, so the brighter fill beneath stays
    // visible as the frame.
    c.Fill(Sdf::Grow(outer, -kRim * p), Paint::Linear(0, 0, Palette::Board(), 0, s, Palette::BoardDeep()));
    c.Fill(Sdf::Ring(Sdf::Grow(outer, -0.02f * p), 0.008f * p), Paint::Solid(Color(1, 1, 1, 0.2f)));
    return c.ToTexture();
}

// Covers the panel with its rim but not the drop shadow.
Texture UiPainter::BoardMask(int size) {
    Canvas2D c(size, size);
    c.Fill(BoardOutline(size), Paint::Solid(Color::White()));
    return c.ToTexture();
}

Texture UiPainter::Glow(int size) {
    Canvas2D c(size, size);
    const float h = F(size) * 0.5f;
    const Color gold = Palette::Gold();
    c.Fill(Sdf::Circle(h, h, h), [=](float x, float y) {
        // The clamp keeps the base of the power from going negative in pixels just beyond the
        // radius. Alpha reaches 0 at the rim, so the circle shows no edge; halfway out it is about
        // 0.21.
        const float t = std::clamp(Length(x - h, y - h) / h, 0.0f, 1.0f);
        return gold.WithAlpha(std::pow(1.0f - t, 2.2f) * 0.95f);
    });
    c.Fill(Sdf::Circle(h, h, h * 0.25f),
           Paint::Radial(h, h, h * 0.25f, Color(1, 1, 0.92f, 0.9f), Color(1, 1, 0.9f, 0.0f)));
    return c.ToTexture();
}

Texture UiPainter::LineOverlay(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f;
    const Color gold = Palette::Gold();
    const Sdf::Field outer = Sdf::RoundedRect(h, h, h - 1.0f, h - 1.0f, h * 0.6f);
    // A faint wash over the line, a glow inside the rim, and a solid rim that reads on a small screen.
    const float band = s * 0.16f, glow = s * 0.16f;
    c.Fill(outer, [=](float x, float y) {
        // Distance to the nearest side of the square picture. At size 100 the wash has alpha 0.64
        // at 16 pixels in, about 0.27 at 24, and stays at 0.14 from 32 inwards.
        const float inset = std::min(std::min(x, s - x), std::min(y, s - y));
        const float t = std::clamp((inset - band) / glow, 0.0f, 1.0f);
        return gold.WithAlpha(0.14f + 0.5f * (1.0f - t) * (1.0f - t));
    });
    // Cutting the shrunken outline out of the full one leaves a solid rim `band` wide, which
    // covers the outer part of the wash.
    c.Fill(Sdf::Subtract(outer, Sdf::Grow(outer, -band)), Paint::Solid(gold.WithAlpha(0.95f)));
    c.Fill(Sdf::Ring(Sdf::Grow(outer, -band * 0.3f), s * 0.012f), Paint::Solid(Color(1.0f, 0.95f, 0.75f, 0.7f)));
    return c.ToTexture();
}

Texture UiPainter::Rays(int size) {
    Canvas2D c(size, size);
    const float h = F(size) * 0.5f;
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        // Rays are 30 degrees apart and w is half a ray's width, 8.25 degrees, so each 16.5 degree
        // ray is followed by a gap of 13.5 degrees.
        const float a = 2.0f * kPi * F(i) / F(kRays), w = kPi / F(kRays) * 0.55f;
        const std::vector<Sdf::Point> tip = {{h, h},
                                             {h + h * std::cos(a - w), h + h * std::sin(a - w)},
                                             {h + h * std::cos(a + w), h + h * std::sin(a + w)}};
        // The bounds limit the fill to the box around this ray instead of the whole canvas.
        c.Fill(
            Sdf::Polygon(tip),
            [=](float x, float y) {
                const float t = std::clamp(Length(x - h, y - h) / h, 0.0f, 1.0f);
                // Alpha climbs from 0 over the first sixth of the radius, then falls to 0 at the
                // rim. Without the climb, the twelve tips would pile up into a bright spot at the
                // centre.
                return Color(1.0f, 0.93f, 0.6f, (1.0f - t) * std::min(t * 6.0f, 1.0f) * 0.8f);
            },
            Bounds(tip));
    }
    return c.ToTexture();
}

Texture UiPainter::Hand(int size) {
    Canvas2D c(size, size);
    DrawHand(c, F(size) / 100.0f, false);
    return c.ToTexture();
}

Texture UiPainter::HandPressed(int size) {
    Canvas2D c(size, size);
    DrawHand(c, F(size) / 100.0f, true);
    return c.ToTexture();
}

// Coordinates are in hundredths of the picture, with u as the pixels per hundredth. y runs down,
// so subtracting `press` lifts the palm, thumb, knuckles and cuff by up to 5 units while the
// finger keeps its place; less of the finger then shows above the hand.
void UiPainter::DrawHand(Canvas2D& c, float u, bool pressed) {
    // A pointing glove: the fingertip is near the top centre, where the hint points. Pressing, the
    // tip stays put and the hand comes down onto it.
    const float tipY = 14 * u, press = pressed ? 5 * u : 0.0f;
    if (pressed) {
        // The rings are painted before the hand, so the finger covers the part of them that lies
        // behind it.
        for (const auto& [r, a] : {std::pair<float, float>{9 * u, 0.7f}, std::pair<float, float>{14 * u, 0.35f}})
            c.Fill(Sdf::Ring(Sdf::Ellipse(44 * u, tipY - 2 * u, r, r * 0.6f), 1.3f * u),
                   Paint::Solid(Paint::Shade(Palette::Gold(), 1.3f).WithAlpha(a)));
    }
    const Sdf::Field finger = Sdf::Capsule({44 * u, tipY}, {44 * u, 52 * u}, 9 * u);
    const Sdf::Field palm = Sdf::RoundedRect(54 * u, 66 * u - press, 22 * u, 20 * u, 12 * u);
    // The thumb's tip rises only 3 units while its base rises 5, so the thumb lies a little
    // flatter when pressing.
    const Sdf::Field thumb = Sdf::Capsule({33 * u, 58 * u - press}, {24 * u, 48 * u - press * 0.6f}, 7 * u);
    const Sdf::Field knuckles = Sdf::Capsule({56 * u, 46 * u - press}, {70 * u, 50 * u - press}, 8 * u);
    const Sdf::Field cuff = Sdf::RoundedRect(58 * u, 90 * u - press, 18 * u, 7 * u, 4 * u);
    const Sdf::Field glove = Sdf::Union(Sdf::Union(finger, palm), Sdf::Union(thumb, knuckles));
    const Sdf::Field all = Sdf::Union(glove, cuff);
    c.Shadow(all, Palette::Shadow(pressed ? 0.3f : 0.45f), 5 * u, 2 * u, pressed ? 1.5f * u : 3 * u);
    // The outline is the joined silhouette grown by 2.5 units and painted underneath. Outlining
    // the parts one by one would draw lines where they meet.
    c.Fill(Sdf::Grow(all, 2.5f * u), Paint::Solid(Palette::Ink()));
    c.Fill(glove, Paint::Linear(0, 10 * u, Color::White(), 0, 90 * u, Paint::Hex("DCE3F0")));
    c.Fill(cuff, Paint::Solid(Palette::Gold()));
    c.Fill(Sdf::Capsule({56 * u, 56 * u - press}, {66 * u, 58 * u - press}, 0.9f * u),
           Paint::Solid(Color(0.5f, 0.55f, 0.65f, 0.8f)));
}

void UiPainter::ButtonFace(Canvas2D& c, float size) {
    const float h = size * 0.5f, r = h - size * 0.06f;
    // The disc sits slightly above the middle to leave room for its lower edge and shadow. At size
    // 100 it spans y 4 to 92, and the darker copy below reaches 95.
    const Sdf::Field disc = Sdf::Circle(h, h - size * 0.02f, r);
    c.Shadow(disc, Palette::Shadow(0.5f), size * 0.05f, 0, size * 0.035f);
    // Painted before the face, so only a crescent at the bottom remains visible and reads as the
    // button's thickness.
    c.Fill(Sdf::Shift(disc, 0, size * 0.03f), Paint::Solid(Paint::Scale(Palette::Board(), 0.65f)));
    c.Fill(disc, Paint::Linear(0, h - r, Paint::Shade(Palette::Board(), 1.35f), 0, h + r, Palette::Board()));
    c.Fill(Sdf::Ring(Sdf::Grow(disc, -size * 0.02f), size * 0.008f), Paint::Solid(Color(1, 1, 1, 0.18f)));
}

Texture UiPainter::PauseButton(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f;
    ButtonFace(c, s);
    for (float x : {h - s * 0.1f, h + s * 0.1f}) {
        // The bars run from 0.17 above to 0.13 below the middle, which centres them on the raised
        // disc and not on the picture.
        const Sdf::Field bar = Sdf::Capsule({x, h - s * 0.17f}, {x, h + s * 0.13f}, s * 0.055f);
        c.Fill(Sdf::Shift(bar, 0, s * 0.015f), Paint::Solid(Palette::Shadow(0.4f)));
        c.Fill(bar, Paint::Solid(Color::White()));
    }
    return c.ToTexture();
}

Texture UiPainter::HatButton(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f;
    ButtonFace(c, s);
    const Sdf::Field crown = Sdf::RoundedRect(h, h - s * 0.05f, s * 0.15f, s * 0.17f, s * 0.04f);
    const Sdf::Field brim = Sdf::Ellipse(h, h + s * 0.13f, s * 0.27f, s * 0.065f);
    // Crown and brim are joined so that they share one shadow and one gradient, with no seam
    // between them.
    const Sdf::Field hat = Sdf::Union(crown, brim);
    c.Shadow(hat, Palette::Shadow(0.5f), s * 0.03f, 0, s * 0.02f);
    c.Fill(hat, Paint::Linear(h - s * 0.2f, 0, Palette::Ink(), h + s * 0.2f, 0, Paint::Hex("3A4158")));
    c.Fill(Sdf::RoundedRect(h, h + s * 0.06f, s * 0.15f, s * 0.035f, s * 0.01f), Paint::Solid(Palette::Alert()));
    // A spark over the brim: the hat is magic.
    const float sx = h + s * 0.2f, sy = h - s * 0.2f, k = s * 0.07f;
    // Four points at distance k alternate with four notches at a quarter of k on both axes, which
    // gives a thin four-pointed star.
    const Sdf::Field star = Sdf::Polygon({{sx, sy - k},
                                          {sx + k * 0.25f, sy - k * 0.25f},
                                          {sx + k, sy},
                                          {sx + k * 0.25f, sy + k * 0.25f},
                                          {sx, sy + k},
                                          {sx - k * 0.25f, sy + k * 0.25f},
                                          {sx - k, sy},
                                          {sx - k * 0.25f, sy - k * 0.25f}});
    c.Fill(star, Paint::Solid(Palette::Gold()));
    return c.ToTexture();
}

}  // namespace zubo
