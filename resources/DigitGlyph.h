#pragma once

#include "resources/Sdf.h"

#include <memory>
#include <vector>

namespace zubo {

// Bold, rounded numerals 0..9 built from stroke centre lines, so they scale to any size without a
// font file. A glyph box is 0.62 of its height wide; strokes are round-capped.
class DigitGlyph {
public:
    using Stroke = std::vector<Sdf::Point>;

    static constexpr float kAspect = 0.62f;
    static constexpr float kWeight = 0.19f;  // stroke width as a share of the height

    // Centre lines in a unit box (x right, y down, 0..1); digits outside 0..9 have none.
    static std::vector<Stroke> Strokes(int digit);
    // The digit centred at (cx, cy), `height` pixels tall including the stroke, `weight` as above.
    static Sdf::Field Field(int digit, float cx, float cy, float height, float weight = kWeight);

private:
    static constexpr float kMargin = 12.0f;  // pixels sampled around the glyph box, for shadows and offsets
    struct Grid {
        float x0 = 0, y0 = 0;  // position of sample (0, 0) relative to the glyph centre
        int w = 0, h = 0;
        std::vector<float> d;
        float Sample(float x, float y) const;
    };
    static Sdf::Field Exact(int digit, float height, float weight);
    static std::shared_ptr<const Grid> Sampled(int digit, float height, float weight);

    static void Arc(Stroke& s, float cx, float cy, float rx, float ry, float fromDeg, float toDeg);
    static void Quad(Stroke& s, Sdf::Point a, Sdf::Point c, Sdf::Point b);
};

}  // namespace zubo
