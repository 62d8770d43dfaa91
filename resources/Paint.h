#pragma once

#include "platform/Color.h"

#include <functional>

namespace zubo {

// What fills a shape at a pixel: a flat colour or a gradient, straight alpha.
class Paint {
public:
    using Source = std::function<Color(float x, float y)>;

    static Source Solid(Color c);
    // From c0 at (x0, y0) to c1 at (x1, y1), clamped beyond both ends.
    static Source Linear(float x0, float y0, Color c0, float x1, float y1, Color c1);
    static Source Radial(float cx, float cy, float radius, Color inner, Color outer);
    // Hex text such as "F6B042", opaque.
    static Color Hex(const char* rgb);
    static Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter towards white
    static Color Scale(Color c, float factor);  // each channel times `factor`, alpha kept
};

}  // namespace zubo
