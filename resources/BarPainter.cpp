/*
 * Paints the bar's trough, its coloured fill and a glow, each as layers on a fresh Canvas2D. Back
 * and Fill measure in units of a 48-pixel-high bar, scaled by k, and share the centre line at 23,
 * so they line up only when painted at the same size. Light scales with its own width and height
 * instead.
 */
#include "resources/BarPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {
float F(int v) { return static_cast<float>(v); }
}  // namespace

Texture BarPainter::Back(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), k = F(height) / F(kHeight);
    // The radius equals the half-height, so the ends are half circles; k scales the side insets
    // too, keeping them round at any height.
    const Sdf::Field trough = Sdf::RoundedRect(w * 0.5f, 23 * k, w * 0.5f - 4 * k, 19 * k, 19 * k);
    c.Fill(Sdf::Shift(trough, 0, 2 * k), Paint::Solid(Color(1, 1, 1, 0.3f)));
    c.Fill(trough, Paint::Solid(Paint::Scale(Palette::BoardDeep(), 0.75f)));
    const Sdf::Field outside = [trough](float x, float y) { return -trough(x, y); };
    c.ShadowInside(outside, trough, Palette::Shadow(0.7f), 5 * k, 0, 3 * k);
    return c.ToTexture();
}

Texture BarPainter::Fill(Color base, int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), k = F(height) / F(kHeight);
    // At height 48 this spans 10 to 36 inside the trough's 4 to 42, a gap of 6 that the side
    // insets repeat.
    const Sdf::Field fill = Sdf::RoundedRect(w * 0.5f, 23 * k, w * 0.5f - 10 * k, 13 * k, 13 * k);
    c.Fill(fill, Paint::Linear(0, 10 * k, Paint::Shade(base, 1.35f), 0, 36 * k, Paint::Scale(base, 0.78f)));
    // Subtracting a copy moved up leaves only a thin strip along the bottom edge to darken.
    c.Fill(Sdf::Subtract(fill, Sdf::Shift(fill, 0, -2.5f * k)), Paint::Solid(Color(0, 0, 0, 0.18f)));
    c.Fill(Sdf::Capsule({20 * k, 17 * k}, {w - 20 * k, 17 * k}, 2.6f * k), Paint::Solid(Color(1, 1, 1, 0.6f)));
    return c.ToTexture();
}

Texture BarPainter::Light(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), cx = w * 0.5f, cy = h * 0.5f;
    const Color glow = Paint::Shade(Palette::Gold(), 1.6f);
    c.Fill(Sdf::Ellipse(cx, cy, cx, cy), [=](float x, float y) {
        const float nx = (x - cx) / cx, ny = (y - cy) / cy;
        const float t = std::clamp(std::sqrt(nx * nx + ny * ny), 0.0f, 1.0f);
        // Alpha is 0.85 at the centre and about 0.24 halfway out. The clamp on t matters: a
        // negative base with this exponent would give NaN.
        return glow.WithAlpha(std::pow(1.0f - t, 1.8f) * 0.85f);
    });
    // A bright core a few pixels wide, strongest in the middle of the bar.
    c.Fill(Sdf::Ellipse(cx, cy, w * 0.08f, h * 0.34f), [=](float, float y) {
        const float t = std::clamp(std::abs(y - cy) / (h * 0.34f), 0.0f, 1.0f);
        return Color(1, 1, 1, 0.9f * (1.0f - t * t));
    });
    return c.ToTexture();
}

}  // namespace zubo
