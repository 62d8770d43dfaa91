/*
 * Draws the panels, buttons and ornaments of the interface as textures. Apart from White, each
 * painter that returns a texture derives a scale k from the asked size and a design size, then
 * writes its coordinates as design units times k, with y growing downward. Layers go from back to
 * front, usually shadow, edge, face and then highlights, and later fills cover earlier ones, so
 * moving a call changes the picture. Card and Bow paint onto a canvas that another painter has
 * opened and will turn into the texture.
 */
#include "resources/PanelPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zubo {

namespace {
float F(int v) { return static_cast<float>(v); }
Color Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

// An ellipse turned by `degrees` about its centre.
Sdf::Field TurnedEllipse(float cx, float cy, float rx, float ry, float degrees) {
    // The shape itself is not turned: each sampled point is turned back by the angle into the
    // ellipse's own axes. With y downward, positive degrees look clockwise on screen.
    const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Sdf::Field e = Sdf::Ellipse(0, 0, rx, ry);
    // Captures by value, since the field is sampled after this function has returned.
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return e(dx * cs + dy * sn, -dx * sn + dy * cs);
    };
}

// Everything below the line y = `top`.
Sdf::Field Below(float top) {
    // Fields are negative inside their shape: with top = 113, a point at y = 120 gives -7.
    // Subtracting a lower one of these from a higher one leaves a horizontal strip.
    return [top](float, float y) { return top - y; };
}
}  // namespace

Color PanelPainter::ToneColor(Tone tone) {
    // With no default case, compilers can warn about a tone left without a colour; the return
    // after the switch serves values outside the enum.
    switch (tone) {
        case Tone::Green: return Palette::Candy(2);
        case Tone::Orange: return Color::Lerp(Palette::Candy(3), Palette::Candy(4), 0.3f);
        case Tone::Blue: return Palette::Candy(1);
        case Tone::Red: return Palette::Alert();
        case Tone::Grey: return Palette::Candy(0);
    }
    return Palette::Candy(0);
}

Texture PanelPainter::White(int size) {
    Canvas2D c(size, size);
    const float s = F(size);
    // The half extents are s, twice what the canvas needs, so the shape's edge lies far outside
    // and the border pixels are filled like the rest.
    c.Fill(Sdf::RoundedRect(s * 0.5f, s * 0.5f, s, s, 0.0f), Paint::Solid(Color::White()));
    return c.ToTexture();
}

void PanelPainter::Card(Canvas2D& c, const Sdf::Field& card, float lip, Color rim, Color face, float rimWidth) {
    // A thick card: its edge below, a rim, the face, and the light catching the top of both.
    c.Fill(Sdf::Shift(card, 0, lip), Paint::Solid(Paint::Scale(rim, 0.74f)));
    c.Fill(card, Paint::Solid(rim));
    // A shape minus its own copy moved down leaves a sliver along its top edge. The offsets of
    // these slivers are plain canvas pixels, while lip and rimWidth arrive already scaled by the
    // caller.
    c.Fill(Sdf::Subtract(card, Sdf::Shift(card, 0, 2.5f)), Paint::Solid(Color(1, 1, 1, 0.55f)));
    const Sdf::Field inner = Sdf::Grow(card, -rimWidth);
    c.Fill(inner, Paint::Solid(face));
    c.Fill(Sdf::Subtract(inner, Sdf::Shift(inner, 0, 3.0f)), Paint::Solid(Color(1, 1, 1, 0.9f)));
    // Here the copy moves up, so the sliver lies along the bottom and shades it.
    c.Fill(Sdf::Subtract(inner, Sdf::Shift(inner, 0, -2.0f)), Paint::Solid(Paint::Scale(rim, 0.85f).WithAlpha(0.6f)));
}

Texture PanelPainter::Box(int size) {
    Canvas2D c(size, size);
    const float s = F(size), k = s / F(kBoxSize);
    // The bottom margin of 26, against 10 at the top, makes room for the lip of 7 and the shadow
    // under it.
    const float left = 12 * k, right = s - 12 * k, top = 10 * k, bottom = s - 26 * k;
    const Sdf::Field card = Sdf::RoundedRect((left + right) * 0.5f, (top + bottom) * 0.5f, (right - left) * 0.5f,
                                             (bottom - top) * 0.5f, 36 * k);
    // Cast from the card already lowered by the lip, since the lip is the lowest part of the solid
    // card.
    c.Shadow(Sdf::Shift(card, 0, 7 * k), Palette::Shadow(0.42f), 10 * k, 0, 5 * k);
    Card(c, card, 7 * k, Paint::Hex("F2D5A8"), Palette::Cream(), 7 * k);
    return c.ToTexture();
}

Texture PanelPainter::Header(int width, int height) {
    Canvas2D c(width, height);
    // Only the height sets the scale, so a wider header gets a longer band and keeps its ends in
    // shape. The width must exceed 72 k, the two end margins, for a band to remain.
    const float w = F(width), k = F(height) / F(kHeaderHeight);
    const Color red = Palette::Alert();
    const float top = 16 * k, bottom = 78 * k, end = 36 * k;
    const Sdf::Field band =
        Sdf::RoundedRect(w * 0.5f, (top + bottom) * 0.5f, w * 0.5f - end, (bottom - top) * 0.5f, 10 * k);
    // The ribbon's tails hang behind the band's ends, notched, and fold under it.
    const auto tail = [&](float side) {
        // Side is -1 or 1 and mirrors the tail. Its notch is cut 18 k inward from the outer edge:
        // at x = 24 k on the left and w - 24 k on the right.
        const float outer = side < 0 ? 6 * k : w - 6 * k, inner = side < 0 ? 58 * k : w - 58 * k;
        return Sdf::Polygon(
            {{outer, 32 * k}, {inner, 32 * k}, {inner, 94 * k}, {outer, 94 * k}, {outer - side * 18 * k, 63 * k}});
    };
    const Sdf::Field tails = Sdf::Union(tail(-1), tail(1));
    c.Shadow(Sdf::Union(band, tails), Palette::Shadow(0.35f), 6 * k, 0, 4 * k);
    c.Fill(tails, Paint::Linear(0, 32 * k, Paint::Scale(red, 0.78f), 0, 94 * k, Paint::Scale(red, 0.6f)));
    for (float side : {-1.0f, 1.0f}) {
        // The dark triangle between the band's end and the tail's inner edge is the fold. It
        // starts one pixel above the band's bottom, and the band is painted over it later, so no
        // gap shows between them.
        const float x0 = side < 0 ? end : w - end, x1 = side < 0 ? 58 * k : w - 58 * k;
        c.Fill(Sdf::Polygon({{x0, bottom - 1}, {x1, bottom - 1}, {x1, 94 * k}}),
               Paint::Solid(Paint::Scale(red, 0.42f)));
    }
    c.Fill(band, Paint::Linear(0, top, Paint::Shade(red, 1.2f), 0, bottom, Paint::Scale(red, 0.86f)));
    c.Fill(Sdf::Subtract(band, Sdf::Shift(band, 0, 3 * k)), Paint::Solid(Color(1, 1, 1, 0.45f)));
    c.Fill(Sdf::Subtract(band, Sdf::Shift(band, 0, -3 * k)), Paint::Solid(Color(0, 0, 0, 0.22f)));
    // Stitched seams along the band, drawn as fine light lines so the middle stays one column repeated.
    for (float y : {top + 7 * k, bottom - 7 * k})
        c.Fill(Sdf::Capsule({end + 10 * k, y}, {w - end - 10 * k, y}, 1.0f * k),
               Paint::Solid(Color(1, 0.92f, 0.85f, 0.45f)));
    return c.ToTexture();
}

Texture PanelPainter::Inset(int size) {
    Canvas2D c(size, size);
    const float s = F(size), k = s / F(kInsetSize);
    // The margins come to 7 k above and 9 k below; the extra space holds the light edge painted
    // next.
    const Sdf::Field well = Sdf::RoundedRect(s * 0.5f, s * 0.5f - 1 * k, s * 0.5f - 6 * k, s * 0.5f - 8 * k, 22 * k);
    c.Fill(Sdf::Shift(well, 0, 2.5f * k), Paint::Solid(Color(1, 1, 1, 0.75f)));
    c.Fill(well, Paint::Solid(Paint::Hex("EED8B3")));
    // The negated field turns everything around the well into the shape that casts the shadow, so
    // the shade falls inward from the rim.
    const Sdf::Field outside = [well](float x, float y) { return -well(x, y); };
    c.ShadowInside(outside, well, Color(0.42f, 0.27f, 0.12f, 0.6f), 9 * k, 0, 5 * k);
    return c.ToTexture();
}

Texture PanelPainter::Button(Tone tone, int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), k = F(height) / F(kButtonHeight);
    const Color base = ToneColor(tone);
    // The face spans y = 9 k to 83 k, the same two stops its gradient uses below, so they must
    // change together. The corner radius equals the half height, which gives round ends; that
    // takes a width of at least 92 k.
    const Sdf::Field face = Sdf::RoundedRect(w * 0.5f, 46 * k, w * 0.5f - 9 * k, 37 * k, 37 * k);
    const Sdf::Field lip = Sdf::Shift(face, 0, 9 * k);
    c.Shadow(lip, Palette::Shadow(0.38f), 7 * k, 0, 4 * k);
    // One outline grown around face and lip together and painted before both, so just its outer
    // 2.5 k stays visible.
    c.Fill(Sdf::Grow(Sdf::Union(face, lip), 2.5f * k), Paint::Solid(Paint::Scale(base, 0.42f)));
    c.Fill(lip, Paint::Solid(Paint::Scale(base, 0.64f)));
    c.Fill(face, Paint::Linear(0, 9 * k, Paint::Shade(base, 1.3f), 0, 83 * k, Paint::Scale(base, 0.92f)));
    c.Fill(Sdf::Subtract(face, Sdf::Shift(face, 0, -4 * k)), Paint::Solid(Color(0, 0, 0, 0.12f)));
    // A gloss across the upper half and a glint at its left end.
    const Sdf::Field gloss = Sdf::RoundedRect(w * 0.5f, 26 * k, w * 0.5f - 25 * k, 11 * k, 11 * k);
    c.Fill(gloss, Paint::Linear(0, 15 * k, Color(1, 1, 1, 0.55f), 0, 37 * k, Color(1, 1, 1, 0.06f)));
    c.Fill(TurnedEllipse(27 * k, 30 * k, 5 * k, 3 * k, -35.0f), Paint::Solid(Color(1, 1, 1, 0.7f)));
    return c.ToTexture();
}

Texture PanelPainter::RoundButton(int size) {
    Canvas2D c(size, size);
    const float s = F(size), k = s / F(kRoundSize), cx = s * 0.5f, cy = 60 * k, r = 54 * k;
    const Sdf::Field disc = Sdf::Circle(cx, cy, r);
    const Sdf::Field lip = Sdf::Shift(disc, 0, 6 * k);
    c.Shadow(lip, Grey(0.0f, 0.35f), 6 * k, 0, 3 * k);
    c.Fill(Sdf::Grow(Sdf::Union(disc, lip), 2 * k), Paint::Solid(Grey(0.42f)));
    c.Fill(lip, Paint::Solid(Grey(0.6f)));
    c.Fill(disc, Paint::Linear(0, cy - r, Grey(0.95f), 0, cy + r, Grey(0.8f)));
    // At k = 1 the ellipse alone would reach up to y = 3.3, above the disc's top at 6.
    // Intersecting it with the disc shrunk by 6 makes the gloss begin at 12 and follow the rim.
    const Sdf::Field gloss =
        Sdf::Intersect(Sdf::Grow(disc, -6 * k), Sdf::Ellipse(cx, cy - r * 0.55f, r * 0.78f, r * 0.5f));
    c.Fill(gloss, Paint::Linear(0, cy - r, Color(1, 1, 1, 0.8f), 0, cy, Color(1, 1, 1, 0.0f)));
    return c.ToTexture();
}

Texture PanelPainter::ShareCard(int size) {
    Canvas2D c(size, size);
    const float s = F(size), k = s / F(kCardSize);
    // The card's top comes to 11 k and its bottom to s - 17 k. The gradient below repeats both
    // numbers, so a moved card needs them changed too.
    const Sdf::Field card = Sdf::RoundedRect(s * 0.5f, s * 0.5f - 3 * k, s * 0.5f - 10 * k, s * 0.5f - 14 * k, 34 * k);
    c.Shadow(card, Palette::Shadow(0.45f), 10 * k, 0, 6 * k);
    // Lit at the top and shaded at the bottom within the borders, one flat gold between them.
    const Color gold = Palette::Gold(), light = Paint::Shade(gold, 1.25f), dark = Paint::Scale(gold, 0.72f);
    // Has to stay above 17 k, because the fades divide by the border less the card's margins.
    const float band = F(kCardBorder) * k;
    c.Fill(card, [=](float, float y) {
        if (y < band) return Color::Lerp(light, gold, std::clamp((y - 11 * k) / (band - 11 * k), 0.0f, 1.0f));
        // Between the two borders the fraction is clamped to 0, which yields plain gold; it
        // reaches 1 at the card's bottom edge.
        return Color::Lerp(gold, dark, std::clamp((y - (s - band)) / (band - 17 * k), 0.0f, 1.0f));
    });
    const Sdf::Field inner = Sdf::Grow(card, -8 * k);
    c.Fill(inner, Paint::Solid(Palette::Board()));
    const Sdf::Field outside = [inner](float x, float y) { return -inner(x, y); };
    c.ShadowInside(outside, inner, Palette::Shadow(0.55f), 12 * k, 0, 3 * k);
    c.Fill(Sdf::Ring(Sdf::Grow(card, -17 * k), 1.2f * k), Paint::Solid(Palette::Gold().WithAlpha(0.55f)));
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of the corner picks right over left, bit 1 bottom over top. The lower pair uses 42
        // instead of 36 because the card's bottom margin is 6 wider, so all four sit 25 k from its
        // upper or lower edge.
        const float x = (corner & 1) ? s - 36 * k : 36 * k, y = (corner & 2) ? s - 42 * k : 36 * k;
        c.Fill(Sdf::Grow(Sdf::Sparkle(x, y, 10 * k), 1.5f * k), Paint::Solid(Color(1, 0.95f, 0.7f, 0.35f)));
        c.Fill(Sdf::Sparkle(x, y, 10 * k), Paint::Solid(Paint::Shade(Palette::Gold(), 1.15f)));
    }
    return c.ToTexture();
}

// The measure s is the side of the whole picture, not of the bow: the loops and the knot are
// fractions of it.
void PanelPainter::Bow(Canvas2D& c, float cx, float cy, float s, Color ribbon) {
    for (float side : {-1.0f, 1.0f}) {
        // Side mirrors both the offset and the angle, so the outer ends of both loops tilt upward.
        const Sdf::Field loop =
            TurnedEllipse(cx + side * 0.14f * s, cy - 0.04f * s, 0.15f * s, 0.085f * s, side * -28.0f);
        const Sdf::Field hole =
            TurnedEllipse(cx + side * 0.13f * s, cy - 0.045f * s, 0.075f * s, 0.03f * s, side * -28.0f);
        c.Fill(Sdf::Grow(loop, 0.012f * s), Paint::Solid(Paint::Scale(ribbon, 0.55f)));
        c.Fill(loop, Paint::Linear(0, cy - 0.14f * s, Paint::Shade(ribbon, 1.25f), 0, cy + 0.05f * s,
                                   Paint::Scale(ribbon, 0.85f)));
        c.Fill(hole, Paint::Solid(Paint::Scale(ribbon, 0.6f)));
    }
    // Painted last to cover the place where the loops meet.
    const Sdf::Field knot = Sdf::RoundedRect(cx, cy, 0.06f * s, 0.055f * s, 0.025f * s);
    c.Fill(Sdf::Grow(knot, 0.012f * s), Paint::Solid(Paint::Scale(ribbon, 0.55f)));
    c.Fill(knot, Paint::Linear(0, cy - 0.05f * s, Paint::Shade(ribbon, 1.3f), 0, cy + 0.05f * s, ribbon));
}

Texture PanelPainter::GiftBox(int size) {
    Canvas2D c(size, size);
    const float s = F(size), k = s / F(kGiftSize), cx = s * 0.5f;
    const Color red = Palette::Alert(), gold = Palette::Gold();
    // The body spans y = 96 k to 208 k and the lid 74 k to 114 k. The overlap of 18 k leaves no
    // gap between them, and the lid is filled second to lie on top.
    const Sdf::Field body = Sdf::RoundedRect(cx, 152 * k, 72 * k, 56 * k, 10 * k);
    const Sdf::Field lid = Sdf::RoundedRect(cx, 94 * k, 84 * k, 20 * k, 9 * k);
    const Sdf::Field box = Sdf::Union(body, lid);
    c.Shadow(box, Palette::Shadow(0.45f), 10 * k, 0, 7 * k);
    c.Fill(body,
           Paint::Linear(cx - 72 * k, 96 * k, Paint::Shade(red, 1.1f), cx + 72 * k, 208 * k, Paint::Scale(red, 0.68f)));
    c.Fill(lid, Paint::Linear(0, 74 * k, Paint::Shade(red, 1.3f), 0, 114 * k, Paint::Scale(red, 0.86f)));
    c.Fill(Sdf::Subtract(lid, Sdf::Shift(lid, 0, 3 * k)), Paint::Solid(Color(1, 1, 1, 0.5f)));
    // A ribbon round the box: a band across the body and one down the middle of lid and body.
    const Paint::Source ribbonPaint =
        Paint::Linear(cx - 16 * k, 0, Paint::Shade(gold, 1.25f), cx + 16 * k, 0, Paint::Scale(gold, 0.8f));
    c.Fill(Sdf::Intersect(body, Sdf::RoundedRect(cx, 160 * k, 80 * k, 12 * k, 0)),
           Paint::Linear(0, 148 * k, Paint::Shade(gold, 1.2f), 0, 172 * k, Paint::Scale(gold, 0.82f)));
    // The strip is taller than the box and is cut to the union, so one fill runs over lid and body
    // without a break.
    c.Fill(Sdf::Intersect(box, Sdf::RoundedRect(cx, 140 * k, 16 * k, 80 * k, 0)), ribbonPaint);
    // The lid's shadow falls on the body and its ribbon alike.
    c.Fill(Sdf::Intersect(body, Sdf::Subtract(Below(113 * k), Below(126 * k))),
           Paint::Linear(0, 113 * k, Color(0, 0, 0, 0.28f), 0, 126 * k, Color(0, 0, 0, 0.0f)));
    c.Fill(Sdf::Capsule({cx - 61 * k, 134 * k}, {cx - 61 * k, 190 * k}, 2.5f * k), Paint::Solid(Color(1, 1, 1, 0.16f)));
    // Comes after the ribbon so that the knot covers its upper end.
    Bow(c, cx, 70 * k, s, gold);
    // Each entry is x, y and radius in design units; the grown, paler copy painted first forms a
    // glow around the sparkle.
    for (const auto& [x, y, r] : std::vector<std::array<float, 3>>{{192, 52, 13}, {30, 84, 9}, {200, 140, 7}}) {
        c.Fill(Sdf::Grow(Sdf::Sparkle(x * k, y * k, r * k), 2 * k), Paint::Solid(Color(1, 0.95f, 0.7f, 0.4f)));
        c.Fill(Sdf::Sparkle(x * k, y * k, r * k), Paint::Solid(Paint::Shade(gold, 1.2f)));
    }
    return c.ToTexture();
}

}  // namespace zubo
