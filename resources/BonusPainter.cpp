/*
 * Paints each pop on a fresh transparent canvas, takes colour and opacity from a pixel's distance
 * to the canvas centre, and returns the result as a texture.
 */
#include "resources/BonusPainter.h"

#include "resources/Canvas2D.h"
#include "resources/Palette.h"
#include "resources/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zubo {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Texture BonusPainter::Circle(int size) {
    Canvas2D c(size, size);
    const float h = F(size) * 0.5f;
    // At size 100 the crest lies 40 pixels from the centre and half is 4.5, so the halo's opacity
    // reaches zero 9.9 pixels further out, just inside the 50-pixel half-width.
    const float radius = h * 0.8f, half = h * 0.09f;
    // A soft halo under a crisp ring, white at its crest and gold at its edges.
    c.Fill(Sdf::Ring(Sdf::Circle(h, h, radius), half * 2.2f), [=](float x, float y) {
        const float d = std::abs(Length(x - h, y - h) - radius) / (half * 2.2f);
        return Palette::Gold().WithAlpha(std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f) * 0.6f);
    });
    c.Fill(Sdf::Ring(Sdf::Circle(h, h, radius), half), [=](float x, float y) {
        const float d = std::abs(Length(x - h, y - h) - radius) / half;
        return Color::Lerp(Color(1, 1, 0.95f, 1), Palette::Gold(), std::clamp(d, 0.0f, 1.0f));
    });
    return c.ToTexture();
}

Texture BonusPainter::Burst(int size) {
    Canvas2D c(size, size);
    const float h = F(size) * 0.5f;
    constexpr int kPoints = 8;
    std::vector<Sdf::Point> star;
    for (int i = 0; i < kPoints * 2; ++i) {
        // Vertices come every 22.5 degrees, long and short radii in turn, which gives eight
        // points; the quarter turn puts the first one straight below the centre.
        const float a = kPi * F(i) / F(kPoints) + kPi * 0.5f;
        const float r = (i % 2 == 0 ? 0.96f : 0.38f) * h;
        star.push_back({h + r * std::cos(a), h + r * std::sin(a)});
    }
    c.Fill(Sdf::Polygon(star), [=](float x, float y) {
        // Fades with distance but not to nothing: at a tip t is 0.96, which leaves an opacity of
        // about 0.47.
        const float t = std::clamp(Length(x - h, y - h) / h, 0.0f, 1.0f);
        return Color::Lerp(Color(1, 1, 0.9f, 1), Palette::Gold(), t).WithAlpha(1.0f - t * 0.55f);
    });
    return c.ToTexture();
}

}  // namespace zubo
