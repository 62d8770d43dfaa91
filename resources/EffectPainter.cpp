/*
 * Paints the effect sprites, each on its own canvas that starts transparent and is returned as a
 * texture. Sizes are nearly all shares of the requested width or height, so the pictures keep
 * their look at other resolutions. Layers go from back to front: shadow or glow, then outline,
 * then face and highlights. Glows are plain shapes whose paint computes the opacity per pixel, not
 * blurred shadows.
 */
#include "resources/EffectPainter.h"

#include "resources/Canvas2D.h"
#include "resources/DigitGlyph.h"
#include "resources/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zubo {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float F(int v) { return static_cast<float>(v); }
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
// Eases from 0 to 1 with a flat start and end; input outside that range is clamped, and 0.25 gives
// about 0.16.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

Texture EffectPainter::LightLine(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height), cx = w * 0.5f;
    const float head = h * 0.1f;
    // Brightest just below the head, gone by the bottom: the line seems to race upward.
    auto along = [=](float y) {
        // Head and tail meet at full brightness. At height 200 the head is 20 tall: y = 10 gives
        // 0.5, and y = 110, halfway down the tail, gives about 0.33.
        if (y < head) return Smooth(y / head);
        return std::pow(1.0f - (y - head) / (h - head), 1.6f);
    };
    const Color warm = Paint::Shade(Palette::Gold(), 1.45f);
    c.Fill(Sdf::RoundedRect(cx, h * 0.5f, cx, h * 0.5f, cx), [=](float x, float y) {
        // 0 on the centre line and 1 at the sides. The halo uses all of that width, the white core
        // only the inner 42 percent, since 2.4 times across passes 1 there.
        const float across = std::abs(x - cx) / cx;
        const float halo = std::pow(std::max(1.0f - across, 0.0f), 1.3f);
        const float core = std::pow(std::max(1.0f - across * 2.4f, 0.0f), 1.2f);
        const float a = along(y);
        const Color tint = Color::Lerp(warm, Color::White(), core);
        // On the centre line the two add up to 1.5, so the cap holds the beam fully opaque
        // wherever along is above two thirds.
        return tint.WithAlpha(std::min((halo * 0.7f + core * 0.8f) * a, 1.0f));
    });
    return c.ToTexture();
}

Texture EffectPainter::Square(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f;
    const Sdf::Field tile = Sdf::RoundedRect(h, h, h - 2.0f, h - 2.0f, s * 0.18f);
    c.Fill(tile, Paint::Solid(Color(0.86f, 0.86f, 0.88f, 1)));
    // The lighter face is shrunk and moved up and left, which leaves a thicker grey edge at the
    // lower right: at size 100 about 8 pixels on the left and 16 on the right.
    c.Fill(Sdf::Grow(Sdf::Shift(tile, -s * 0.04f, -s * 0.04f), -s * 0.1f),
           Paint::Linear(0, 0, Color::White(), 0, s, Color(0.95f, 0.95f, 0.97f, 1)));
    return c.ToTexture();
}

Texture EffectPainter::Spark(int size) {
    Canvas2D c(size, size);
    const float h = F(size) * 0.5f;
    c.Fill(Sdf::Circle(h, h, h), [=](float x, float y) {
        const float t = std::clamp(Length(x - h, y - h) / h, 0.0f, 1.0f);
        // A wide falloff plus a small core that ends a third of the way out. At the centre they
        // sum to 1.6, so the cap keeps the middle solid, and at the rim both are 0.
        const float a = std::pow(1.0f - t, 1.8f) + 0.6f * std::pow(std::max(1.0f - t * 3.0f, 0.0f), 2.0f);
        return Color::White().WithAlpha(std::min(a, 1.0f));
    });
    return c.ToTexture();
}

Texture EffectPainter::Star(int size) {
    Canvas2D c(size, size);
    const float s = F(size), h = s * 0.5f, outer = s * 0.4f, inner = outer * 0.46f;
    std::vector<Sdf::Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten vertices, outer and inner in turn, starting straight up.
        const float a = -kPi * 0.5f + kPi * F(i) / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        // A five-pointed star reaches a full radius above its centre but only about 0.81 of it
        // below, so it is lowered a little to look centred.
        points.push_back({h + r * std::cos(a), h + s * 0.03f + r * std::sin(a)});
    }
    // Slightly rounded points read as soft and friendly, not sharp.
    const Sdf::Field star = Sdf::Grow(Sdf::Polygon(points), s * 0.025f);
    // The faint glow goes first so that the star covers its bright middle.
    c.Fill(Sdf::Circle(h, h, h), [=](float x, float y) {
        const float t = std::clamp(Length(x - h, y - h) / h, 0.0f, 1.0f);
        return Color::White().WithAlpha(std::pow(1.0f - t, 3.0f) * 0.45f);
    });
    c.Fill(star, Paint::Radial(h, h, outer, Color::White(), Color(0.9f, 0.9f, 0.92f, 1)));
    return c.ToTexture();
}

// Takes 0 to 9 or kPlus; another number draws nothing and returns a transparent picture. The
// canvas is 0.8 of the height wide, while a digit fills about 0.41, which leaves room for outline
// and shadow.
Texture EffectPainter::ScoreGlyph(int glyph, int height) {
    const float hgt = F(height);
    const int width = static_cast<int>(std::lround(hgt * 0.8f));
    Canvas2D c(width, height);
    const float cx = F(width) * 0.5f, cy = hgt * 0.47f, tall = hgt * 0.66f;
    Sdf::Field shape;
    if (glyph == kPlus) {
        // Arm and cap radius together reach 0.47 of tall from the centre, so the sign stands
        // almost as high as a digit.
        const float arm = tall * 0.36f, r = tall * 0.11f;
        shape = Sdf::Union(Sdf::Capsule({cx - arm, cy}, {cx + arm, cy}, r),
                           Sdf::Capsule({cx, cy - arm}, {cx, cy + arm}, r));
    } else {
        // Heavier than the default stroke so that the digit holds up inside its outline.
        shape = DigitGlyph::Field(glyph, cx, cy, tall, 0.22f);
    }
    const float outline = hgt * 0.055f;
    const Color edge = Paint::Hex("7A3E0C");
    c.Shadow(Sdf::Grow(shape, outline), Palette::Shadow(0.55f), hgt * 0.06f, 0, hgt * 0.04f);
    // The gold goes on top of this wider dark shape, so only a rim 0.055 of the height wide stays
    // visible.
    c.Fill(Sdf::Grow(shape, outline), Paint::Solid(edge));
    const float top = cy - tall * 0.5f, bottom = cy + tall * 0.5f;
    c.Fill(shape, Paint::Linear(0, top, Paint::Hex("FFF6C4"), 0, bottom, Paint::Hex("FFB321")));
    // A glint along the upper edge.
    c.Fill(Sdf::Subtract(shape, Sdf::Shift(shape, 0, -hgt * 0.03f)), Paint::Solid(Color(1, 1, 1, 0.7f)));
    return c.ToTexture();
}

Texture EffectPainter::Banner(int width, int height) {
    Canvas2D c(width, height);
    const float w = F(width), h = F(height);
    const float margin = h * 0.1f, half = h * 0.5f - margin;
    // The corner radius equals half the ribbon's height, so the ends are half circles. At height
    // 100 they finish 42 pixels from each side, within the 50-pixel slices.
    const Sdf::Field ribbon = Sdf::RoundedRect(w * 0.5f, h * 0.5f - margin * 0.3f, w * 0.5f - 2.0f, half, half);
    c.Shadow(ribbon, Palette::Shadow(0.5f), margin * 0.8f, 0, margin * 0.5f);
    const float top = h * 0.5f - half, bottom = h * 0.5f + half;
    // The gradients here run only from top to bottom; a sideways change would show when the middle
    // is stretched.
    c.Fill(ribbon, Paint::Linear(0, top, Paint::Hex("FFE58A"), 0, bottom, Paint::Hex("D98A12")));
    // The shrunken face leaves the gold below visible as a rim.
    const Sdf::Field face = Sdf::Grow(ribbon, -h * 0.07f);
    c.Fill(face, Paint::Linear(0, top, Paint::Hex("8A63F2"), 0, bottom, Paint::Hex("4B2FB0")));
    // Gloss on the upper half of the face.
    c.Fill(Sdf::Intersect(face, Sdf::RoundedRect(w * 0.5f, top + half * 0.45f, w, half * 0.45f, 1.0f)),
           Paint::Linear(0, top, Color(1, 1, 1, 0.3f), 0, h * 0.5f, Color(1, 1, 1, 0.05f)));
    return c.ToTexture();
}

}  // namespace zubo
