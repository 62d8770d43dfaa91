/*
 * Draws the bar, plates, badge and hat as textures, with every shape sized in fractions of the
 * picture. Each public painter makes its own canvas, builds distance fields, lays the shadow and
 * then fills from back to front, since a later fill covers an earlier one. No state outlives a
 * call. SmallCrown makes no texture of its own: it paints onto the canvas that ScorePlate hands
 * it.
 */
#include "resources/HudPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zubo {

namespace {
float F(int v) { return static_cast<float>(v); }
}  // namespace

Texture HudPainter::TopPanel(int width, int height, int border) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), b = F(border);
    // Room below for the bar's shadow; the top runs off the picture so only the lower corners round.
    const float bottom = h - b * 0.3f;
    // The bar ends at `bottom` and starts 2 * b above the picture: with height 200 and border 40
    // it spans y -80 to 188. The shadow's room (0.3 b) and the radius (0.6 b) add up to 0.9 b, so
    // the curve stays within the sliced border.
    const Sdf::Field bar = Sdf::RoundedRect(w * 0.5f, bottom * 0.5f - b, w * 0.5f, bottom * 0.5f + b, b * 0.6f);
    c.Shadow(bar, Palette::Shadow(0.45f), b * 0.2f, 0, b * 0.08f);
    c.Fill(bar, Paint::Linear(0, 0, Paint::Shade(Palette::Board(), 1.12f), 0, bottom, Palette::BoardDeep()));
    // The bar minus a copy of itself moved up leaves a thin line along the lower edge and its
    // corners.
    c.Fill(Sdf::Subtract(bar, Sdf::Shift(bar, 0, -b * 0.06f)), Paint::Solid(Paint::Shade(Palette::Gold(), 1.1f)));
    return c.ToTexture();
}

void HudPainter::SmallCrown(Canvas2D& c, float cx, float cy, float width) {
    const float hw = width * 0.5f, hh = width * 0.36f;
    const std::vector<Sdf::Point> crown = {{cx - hw, cy + hh}, {cx - hw, cy - hh * 0.6f}, {cx - hw * 0.45f, cy},
                                           {cx, cy - hh},      {cx + hw * 0.45f, cy},     {cx + hw, cy - hh * 0.6f},
                                           {cx + hw, cy + hh}};
    const Sdf::Field f = Sdf::Grow(Sdf::Polygon(crown), width * 0.04f);
    // Goes under the crown, which covers all but a sliver at the lower edge.
    c.Fill(Sdf::Shift(f, 0, width * 0.06f), Paint::Solid(Palette::Shadow(0.5f)));
    c.Fill(f, Paint::Linear(0, cy - hh, Paint::Hex("FFF1A6"), 0, cy + hh, Paint::Hex("E2A21A")));
}

Texture HudPainter::ScorePlate(int width, int height, bool best) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height);
    // With h = 100 half is 38 and the plate spans y 8 to 84, leaving more room below for the
    // shadow. Used as the radius too, it makes the ends semicircles.
    const float half = h * 0.5f - h * 0.12f;
    const Sdf::Field plate = Sdf::RoundedRect(w * 0.5f, h * 0.46f, w * 0.5f - h * 0.1f, half, half);
    c.Shadow(plate, Palette::Shadow(0.45f), h * 0.1f, 0, h * 0.06f);
    const Color rim = best ? Paint::Shade(Palette::Gold(), 1.05f) : Paint::Shade(Palette::Slot(), 1.45f);
    c.Fill(plate, Paint::Solid(rim));
    const Sdf::Field face = Sdf::Grow(plate, -h * 0.06f);
    c.Fill(face, Paint::Linear(0, h * 0.46f - half, Paint::Scale(Palette::BoardDeep(), 0.8f), 0, h * 0.46f + half,
                               Paint::Scale(Palette::BoardDeep(), 1.1f)));
    // The digits sit in the middle; a crown in the left margin marks the best score.
    if (best) SmallCrown(c, h * 0.62f, h * 0.46f, h * 0.5f);
    return c.ToTexture();
}

Texture HudPainter::HatBadge(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, r = s * 0.4f;
    const Sdf::Field disc = Sdf::Circle(h, h - s * 0.02f, r);
    c.Shadow(disc, Palette::Shadow(0.5f), s * 0.06f, 0, s * 0.04f);
    c.Fill(disc, Paint::Solid(Color::White()));
    // The white disc stays visible as a ring around this smaller face.
    const Sdf::Field face = Sdf::Grow(disc, -s * 0.07f);
    c.Fill(face, Paint::Linear(0, h - r, Paint::Shade(Palette::Alert(), 1.2f), 0, h + r,
                               Paint::Scale(Palette::Alert(), 0.8f)));
    return c.ToTexture();
}

Texture HudPainter::MagicHat(int size) {
    Canvas2D c(size, size);
    const float s = F(size), cx = s * 0.5f;
    const float brimY = s * 0.74f, crownTop = s * 0.22f;
    // A top hat widening slightly toward its top, on a wide brim seen from a little above: the crown's
    // foot and its band follow the curve of the brim.
    const float footRx = s * 0.225f, footRy = s * 0.05f;
    // Makes a field that is negative above the front edge of the foot's ellipse, raised by `lift`.
    // With s = 100 and no lift the curve lies at y 79 in the middle and 74 at the ends. The clamp
    // keeps the square root's argument from going negative beyond the foot.
    auto curveAbove = [=](float lift) -> Sdf::Field {
        return [=](float x, float y) {
            const float u = std::clamp((x - cx) / footRx, -1.0f, 1.0f);
            return y - (brimY - lift + footRy * std::sqrt(1.0f - u * u));
        };
    };
    // Growing turns the half widths 0.2 s and 0.23 s into 0.225 s, which is footRx, and 0.255 s,
    // the lid's half width. Change them together or the edges no longer meet.
    const Sdf::Field side = Sdf::Grow(
        Sdf::Polygon(
            {{cx - s * 0.2f, brimY}, {cx - s * 0.23f, crownTop}, {cx + s * 0.23f, crownTop}, {cx + s * 0.2f, brimY}}),
        s * 0.025f);
    const Sdf::Field crown =
        Sdf::Union(Sdf::Intersect(side, curveAbove(0.0f)), Sdf::Ellipse(cx, brimY, footRx, footRy));
    const Sdf::Field crownLid = Sdf::Ellipse(cx, crownTop, s * 0.255f, s * 0.05f);
    const Sdf::Field brim = Sdf::Ellipse(cx, brimY, s * 0.4f, s * 0.1f);
    const Sdf::Field hat = Sdf::Union(Sdf::Union(crown, crownLid), brim);
    c.Shadow(hat, Palette::Shadow(0.5f), s * 0.04f, 0, s * 0.03f);
    const Color ink = Palette::Ink(), plum = Paint::Hex("4A3A78");
    c.Fill(brim, Paint::Linear(0, brimY - s * 0.1f, plum, 0, brimY + s * 0.1f, ink));
    c.Fill(crown, Paint::Linear(cx - s * 0.23f, 0, Paint::Shade(plum, 1.15f), cx + s * 0.23f, 0, ink));
    c.Fill(crownLid, Paint::Linear(0, crownTop - s * 0.05f, Paint::Shade(plum, 1.35f), 0, crownTop + s * 0.05f, plum));
    // A gloss down the lit side of the crown.
    c.Fill(Sdf::Capsule({cx - s * 0.14f, crownTop + s * 0.08f}, {cx - s * 0.125f, brimY - s * 0.16f}, s * 0.018f),
           Paint::Solid(Color(1, 1, 1, 0.25f)));
    // The negated field keeps what lies below the upper curve. With s = 100 the band runs from y
    // 66 to 76 in the middle.
    const Sdf::Field band = Sdf::Intersect(Sdf::Intersect(crown, curveAbove(s * 0.03f)),
                                           [top = curveAbove(s * 0.13f)](float x, float y) { return -top(x, y); });
    c.Fill(band, Paint::Linear(0, brimY - s * 0.13f, Paint::Shade(Palette::Alert(), 1.15f), 0, brimY,
                               Paint::Scale(Palette::Alert(), 0.75f)));
    c.Fill(Sdf::Sparkle(cx, brimY - s * 0.035f, s * 0.045f, 0.25f), Paint::Solid(Palette::Gold()));
    for (const auto& [x, y, k] : {std::array<float, 3>{0.8f, 0.2f, 0.07f}, std::array<float, 3>{0.17f, 0.34f, 0.05f},
                                  std::array<float, 3>{0.86f, 0.5f, 0.04f}}) {
        const Sdf::Field spark = Sdf::Sparkle(s * x, s * y, s * k, 0.25f);
        // The larger, half-transparent copy goes underneath as a glow.
        c.Fill(Sdf::Grow(spark, s * 0.01f), Paint::Solid(Color(1, 0.95f, 0.7f, 0.5f)));
        c.Fill(spark, Paint::Solid(Paint::Shade(Palette::Gold(), 1.2f)));
    }
    return c.ToTexture();
}

}  // namespace zubo
