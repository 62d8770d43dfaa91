/*
 * Turns distance fields and pictures into pixels. Each drawing call works out a coverage per pixel
 * and passes it with a straight-alpha colour to Blend, the one place that writes the premultiplied
 * float buffer. Calls therefore stack in the order they are made, later ones on top. Shadows take
 * a detour through a separate coverage array that is blurred before it is blended. Reading back
 * through At or ToTexture divides the alpha out again and leaves the canvas unchanged.
 */
#include "resources/Canvas2D.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {
// Distances are in pixels and negative inside, so the edge is a ramp one pixel wide: -0.5 gives
// full coverage, 0 on the outline gives half, 0.5 gives none.
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
// Rounds to the nearest step instead of cutting off, so 0.5 becomes 128; the clamp keeps values
// past 1 from wrapping around.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// The index of (x, y) in a row-major field w wide, computed in size_t.
std::size_t FieldIndex(int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}
}  // namespace

// A zero or negative size becomes 1. The buffer is sized from the clamped members, not the
// arguments, so width_ and height_ must stay declared before px_.
Canvas2D::Canvas2D(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      px_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0.0f) {}

// Keeps drawing loops inside the buffer, since Blend does not check its coordinates. A rectangle
// wholly outside or turned inside out ends up empty and its loops do not run.
Canvas2D::Area Canvas2D::Clamp(Area a) const {
    return {std::clamp(a.x0, 0, width_), std::clamp(a.y0, 0, height_), std::clamp(a.x1, 0, width_),
            std::clamp(a.y1, 0, height_)};
}

// Source-over with a straight-alpha colour; coverage scales its alpha. White at alpha 0.5 over
// opaque black gives 0.5 in each colour channel and an alpha of 0.5 + 1 * 0.5 = 1. The caller must
// pass a pixel inside the canvas.
void Canvas2D::Blend(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    float* p =
        &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas2D::Fill(const Sdf::Field& shape, const Paint::Source& paint, float opacity) {
    Fill(shape, paint, Whole(), opacity);
}

void Canvas2D::Fill(const Sdf::Field& shape, const Paint::Source& paint, Area area, float opacity) {
    const Area a = Clamp(area);
    for (int y = a.y0; y < a.y1; ++y) {
        for (int x = a.x0; x < a.x1; ++x) {
            // Shape and paint are both sampled at the pixel's centre, so pixel 0 is asked about
            // 0.5.
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float cover = EdgeCoverage(shape(fx, fy)) * opacity;
            // The paint is evaluated only where the shape leaves some coverage.
            if (cover > 0.0f) Blend(x, y, paint(fx, fy), cover);
        }
    }
}

// Moves the shape by sampling it the opposite way: with dx = 3, pixel 13 reads the field at 10.5.
std::vector<float> Canvas2D::Coverage(const Sdf::Field& shape, float dx, float dy) const {
    std::vector<float> a(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            a[FieldIndex(x, y, width_)] =
                EdgeCoverage(shape(static_cast<float>(x) + 0.5f - dx, static_cast<float>(y) + 0.5f - dy));
    return a;
}

// Blurs in place with a running sum, so the cost per pixel does not grow with the radius. Each
// pass goes along the rows from a into tmp, then down the columns from tmp back into a, which
// leaves the result in a.
void Canvas2D::BoxBlur(std::vector<float>& a, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(a.size());
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // Three box passes come close to a Gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            float sum = 0;
            // Fills the window for x = 0, repeating the border sample for places outside: with
            // radius 2 and a wide enough row it adds samples 0, 0, 0, 1 and 2.
            for (int k = -radius; k <= radius; ++k) sum += a[FieldIndex(std::clamp(k, 0, w - 1), y, w)];
            for (int x = 0; x < w; ++x) {
                tmp[FieldIndex(x, y, w)] = sum * norm;
                // Slides the window to x + 1 after the value for x is stored. The clamps must
                // match those of the first fill, or the sum would drift along the row.
                sum += a[FieldIndex(std::min(x + radius + 1, w - 1), y, w)];
                sum -= a[FieldIndex(std::max(x - radius, 0), y, w)];
            }
        }
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += tmp[FieldIndex(x, std::clamp(k, 0, h - 1), w)];
            for (int y = 0; y < h; ++y) {
                a[FieldIndex(x, y, w)] = sum * norm;
                sum += tmp[FieldIndex(x, std::min(y + radius + 1, h - 1), w)];
                sum -= tmp[FieldIndex(x, std::max(y - radius, 0), w)];
            }
        }
    }
}

void Canvas2D::Shadow(const Sdf::Field& shape, Color color, float blur, float dx, float dy) {
    // A null clip means the shadow is painted over the whole canvas.
    ShadowInside(shape, nullptr, color, blur, dx, dy);
}

void Canvas2D::ShadowInside(const Sdf::Field& shape, const Sdf::Field& clip, Color color, float blur, float dx,
                            float dy) {
    std::vector<float> a = Coverage(shape, dx, dy);
    // Converts the blur width into the radius of one box pass: a blur of 6 gives 3.4, rounded to
    // 3. Below about 0.88 the radius is 0 and the edge stays sharp.
    BoxBlur(a, width_, height_, static_cast<int>(std::lround(blur / 3.0f * 1.7f)));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float cover = a[FieldIndex(x, y, width_)];
            // The clip is sampled unmoved, so only the shadow follows dx and dy.
            if (clip) cover *= EdgeCoverage(clip(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (cover > 0.0f) Blend(x, y, color, cover);
        }
    }
}

namespace {
// Adds `weight` times the premultiplied texel at (x, y), clamped to the picture's edge.
void AddTexel(const Texture& t, int x, int y, float weight, float out[4]) {
    const std::uint8_t* p = t.Pixel(std::clamp(x, 0, t.width - 1), std::clamp(y, 0, t.height - 1));
    // Colour is weighted by its own alpha, so the hidden colour of a transparent texel does not
    // bleed into its neighbours.
    const float a = static_cast<float>(p[3]) / 255.0f * weight;
    for (int k = 0; k < 3; ++k) out[k] += static_cast<float>(p[k]) / 255.0f * a;
    out[3] += a;
}

// The picture at texel coordinates (u, v) (texel centres at .5), premultiplied, times `weight`, added to `out`.
void Bilinear(const Texture& t, float u, float v, float weight, float out[4]) {
    // Moves texel centres onto whole numbers: 2.5 becomes 2.0 and reads texel 2 alone.
    u -= 0.5f;
    v -= 0.5f;
    // Floor, not a plain cast, because coordinates left of or above the first centre are negative:
    // -0.3 must give -1, not 0.
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
    AddTexel(t, u0, v0, weight * (1 - fu) * (1 - fv), out);
    AddTexel(t, u0 + 1, v0, weight * fu * (1 - fv), out);
    AddTexel(t, u0, v0 + 1, weight * (1 - fu) * fv, out);
    AddTexel(t, u0 + 1, v0 + 1, weight * fu * fv, out);
}
}  // namespace

void Canvas2D::DrawImage(const Texture& image, float x, float y, float w, float h, float opacity) {
    if (image.width <= 0 || image.height <= 0 || w <= 0.0f || h <= 0.0f) return;
    const Area a = Clamp({static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                          static_cast<int>(std::ceil(x + w)), static_cast<int>(std::ceil(y + h))});
    // Texels per canvas pixel, above 1 when the picture is shrunk; this also sets the number of
    // taps, so 3.2 asks for 4 and enlarging needs just 1.
    const float sx = static_cast<float>(image.width) / w, sy = static_cast<float>(image.height) / h;
    // Shrinking, several bilinear taps per pixel keep thin edges from flickering into steps.
    const int tx = std::clamp(static_cast<int>(std::ceil(sx)), 1, 4),
              ty = std::clamp(static_cast<int>(std::ceil(sy)), 1, 4);
    const float taps = 1.0f / static_cast<float>(tx * ty);
    for (int py = a.y0; py < a.y1; ++py) {
        for (int px = a.x0; px < a.x1; ++px) {
            float m[4] = {0, 0, 0, 0};
            for (int j = 0; j < ty; ++j)
                for (int i = 0; i < tx; ++i)
                    Bilinear(
                        image,
                        (static_cast<float>(px) + (static_cast<float>(i) + 0.5f) / static_cast<float>(tx) - x) * sx,
                        (static_cast<float>(py) + (static_cast<float>(j) + 0.5f) / static_cast<float>(ty) - y) * sy,
                        taps, m);
            // Beyond the rectangle's own edge the picture fades over one pixel, like a filled shape.
            const float inside =
                std::clamp(std::min({static_cast<float>(px) + 1.0f - x, x + w - static_cast<float>(px),
                                     static_cast<float>(py) + 1.0f - y, y + h - static_cast<float>(py)}),
                           0.0f, 1.0f);
            // Besides saving work, this keeps the division below from dividing by a zero alpha.
            if (m[3] <= 0.0f || inside <= 0.0f) continue;
            // Blend expects straight alpha and multiplies it in again, so the premultiplied sum is
            // divided out first.
            Blend(px, py, {m[0] / m[3], m[1] / m[3], m[2] / m[3], m[3]}, inside * opacity);
        }
    }
}

// Outside the canvas and on untouched pixels the answer is clear, which also avoids dividing by
// zero.
Color Canvas2D::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const float* p =
        &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
    if (p[3] <= 0.0f) return Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Texture Canvas2D::ToTexture() const {
    Texture t(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = At(x, y);
            std::uint8_t* out = t.Pixel(x, y);
            out[0] = Byte(c.r);
            out[1] = Byte(c.g);
            out[2] = Byte(c.b);
            out[3] = Byte(c.a);
        }
    }
    return t;
}

}  // namespace zubo
