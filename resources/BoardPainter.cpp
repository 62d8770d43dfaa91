/*
 * Paints the board's counters, plates, frame and shadow, each on its own Canvas2D from distance
 * fields that are negative inside the shape. Layers go down back to front, so later fills hide
 * most of what lies under them. Nearly all measures are fractions of the size or border passed in,
 * and nothing is kept between calls.
 */
#include "resources/BoardPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {
float F(int v) { return static_cast<float>(v); }
}  // namespace

Texture BoardPainter::Counter(int size, bool red) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, r = s * 0.4f;
    // Both colours share this disc and its shadow, so switching between them does not shift the
    // shape. It sits 2% above the middle, leaving more room for the shadow below.
    const Sdf::Field disc = Sdf::Circle(h, h - s * 0.02f, r);
    c.Shadow(disc, Palette::Shadow(0.45f), s * 0.06f, 0, s * 0.04f);
    if (red) {
        const Color base = Palette::Alert();
        // The disc painted next covers all but a fringe of this glow. The glow is centred lower
        // than the disc, so the fringe is stronger below, with alpha near 0.14 at the disc's
        // bottom edge against 0.06 at its top.
        c.Fill(Sdf::Circle(h, h, r * 1.12f), [=](float x, float y) {
            const float t = std::clamp(std::sqrt((x - h) * (x - h) + (y - h) * (y - h)) / (r * 1.12f), 0.0f, 1.0f);
            return Paint::Shade(base, 1.3f).WithAlpha((1.0f - t) * 0.9f);
        });
        c.Fill(disc, Paint::Linear(0, h - r, Paint::Shade(base, 1.25f), 0, h + r, Paint::Scale(base, 0.8f)));
        c.Fill(Sdf::Ring(Sdf::Grow(disc, -s * 0.03f), s * 0.012f), Paint::Solid(Color(1, 1, 1, 0.55f)));
    } else {
        c.Fill(disc, Paint::Linear(0, h - r, Paint::Shade(Palette::Slot(), 1.15f), 0, h + r, Palette::BoardDeep()));
        c.Fill(Sdf::Ring(Sdf::Grow(disc, -s * 0.03f), s * 0.01f), Paint::Solid(Color(1, 1, 1, 0.22f)));
    }
    return c.ToTexture();
}

Texture BoardPainter::Tray(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, half = h - s * 0.03f;
    const Sdf::Field plate = Sdf::RoundedRect(h, h, half, half, s * 0.16f);
    // A shallow, see-through well: the shape stands out from it, the backdrop still shows.
    c.Fill(Sdf::Shift(plate, 0, s * 0.012f), Paint::Solid(Color(1, 1, 1, 0.18f)));
    c.Fill(plate, Paint::Linear(0, 0, Palette::BoardDeep().WithAlpha(0.42f), 0, s, Palette::Board().WithAlpha(0.3f)));
    // Negating the distance swaps inside and outside, so the surroundings cast the shadow and the
    // plate receives it along its rim.
    const Sdf::Field outside = [plate](float x, float y) { return -plate(x, y); };
    c.ShadowInside(outside, plate, Palette::Shadow(0.35f), s * 0.04f, 0, s * 0.02f);
    return c.ToTexture();
}

Texture BoardPainter::Transparent(int size) { return Texture(size, size); }

Texture BoardPainter::InnerShadowMask(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f;
    c.Fill(Sdf::RoundedRect(h, h, h - s * 0.03f, h - s * 0.03f, s * 0.1f), Paint::Solid(Color::White()));
    return c.ToTexture();
}

// The rectangle's half extents are the full size, so its rounded corners fall outside the texture
// and every pixel is covered.
Texture BoardPainter::Filled(int size) {
    Canvas2D c(size, size);
    // Stretched over the whole lesson board: only a vertical shade, so any stretch looks the same.
    c.Fill(Sdf::RoundedRect(F(size) * 0.5f, F(size) * 0.5f, F(size), F(size), 1.0f),
           Paint::Linear(0, 0, Palette::Board(), 0, F(size), Palette::BoardDeep()));
    return c.ToTexture();
}

Texture BoardPainter::LargeMold(int size, int border) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, b = F(border);
    const Sdf::Field outer = Sdf::RoundedRect(h, h, h - 2.0f, h - 2.0f, b * 0.75f);
    // The middle stays unpainted. With a border of 48 the frame is about 20 pixels thick and its
    // corners end 2 + 36 = 38 pixels in, so beyond the border only straight edges remain.
    const Sdf::Field inner = Sdf::Grow(outer, -b * 0.42f);
    const Sdf::Field frame = Sdf::Subtract(outer, inner);
    c.Fill(frame,
           Paint::Linear(0, 0, Paint::Shade(Palette::Board(), 1.3f), 0, s, Paint::Scale(Palette::BoardDeep(), 0.85f)));
    c.Fill(Sdf::Ring(Sdf::Grow(outer, -b * 0.05f), b * 0.025f), Paint::Solid(Color(1, 1, 1, 0.22f)));
    c.Fill(Sdf::Ring(inner, b * 0.03f), Paint::Solid(Palette::Shadow(0.45f)));
    return c.ToTexture();
}

Texture BoardPainter::BoardShadow(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height);
    c.Fill(Sdf::Ellipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f), [=](float x, float y) {
        // Scaling each axis by its own radius makes t reach 1 on the ellipse's rim for any
        // proportions. Alpha falls from 0.55 in the middle to about 0.41 halfway and 0 at the rim.
        const float nx = (x - w * 0.5f) / (w * 0.5f), ny = (y - h * 0.5f) / (h * 0.5f);
        const float t = std::clamp(std::sqrt(nx * nx + ny * ny), 0.0f, 1.0f);
        return Palette::Shadow(0.55f * (1.0f - t * t));
    });
    return c.ToTexture();
}

}  // namespace zubo
