#pragma once

#include "platform/Color.h"
#include "platform/Texture.h"
#include "resources/Paint.h"
#include "resources/Sdf.h"

#include <vector>

namespace zubo {

// A small software rasterizer: shapes given as distance fields are filled with anti-aliased edges and
// composited source-over into premultiplied float pixels; soft shadows come from a blurred coverage.
class Canvas2D {
public:
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open pixel rectangle
    };

    Canvas2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Area Whole() const { return {0, 0, width_, height_}; }

    void Fill(const Sdf::Field& shape, const Paint::Source& paint, float opacity = 1.0f);
    void Fill(const Sdf::Field& shape, const Paint::Source& paint, Area area, float opacity = 1.0f);
    // The shape's coverage blurred by about `blur` pixels, moved by (dx, dy), in one colour.
    void Shadow(const Sdf::Field& shape, Color color, float blur, float dx, float dy);
    // A blurred glow or shadow painted from the coverage only inside `clip` (e.g. an inner shadow).
    void ShadowInside(const Sdf::Field& shape, const Sdf::Field& clip, Color color, float blur, float dx, float dy);
    // Another picture scaled into the rectangle at (x, y) of size w x h, sampled bilinearly.
    void DrawImage(const Texture& image, float x, float y, float w, float h, float opacity = 1.0f);

    Color At(int x, int y) const;  // straight alpha
    Texture ToTexture() const;

private:
    void Blend(int x, int y, Color c, float coverage);
    std::vector<float> Coverage(const Sdf::Field& shape, float dx, float dy) const;
    static void BoxBlur(std::vector<float>& a, int w, int h, int radius);
    Area Clamp(Area a) const;

    int width_;
    int height_;
    std::vector<float> px_;  // premultiplied RGBA
};

}  // namespace zubo
