/*
 * Builds numerals as distance fields from centre lines in a unit box. Strokes gives the lines,
 * Exact scales them to pixels and measures the distance to the nearest segment, and Sampled stores
 * that on a grid with one sample per pixel. Field then returns a closure that reads the grid
 * relative to the digit's centre. The grids sit in a cache shared by all callers and are not
 * changed once stored, so many fields can use the same one.
 */
#include "resources/DigitGlyph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace zubo {

// Appends points to the stroke, so what is already there gets joined to the arc's start by a
// straight line. There is one step per 9 degrees but at least 4, with both ends included: a full
// circle has 40 steps and 41 points.
void DigitGlyph::Arc(Stroke& s, float cx, float cy, float rx, float ry, float fromDeg, float toDeg) {
    // Angles count upward from the right, as on paper; y grows downward in the box.
    const int steps = std::max(4, static_cast<int>(std::abs(toDeg - fromDeg) / 9.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps);
        const float r = t * std::numbers::pi_v<float> / 180.0f;
        s.push_back({cx + rx * std::cos(r), cy - ry * std::sin(r)});
    }
}

// A quadratic Bezier from a to b, pulled toward c, appended as 17 points.
void DigitGlyph::Quad(Stroke& s, Sdf::Point a, Sdf::Point c, Sdf::Point b) {
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f, u = 1 - t;
        s.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
}

std::vector<DigitGlyph::Stroke> DigitGlyph::Strokes(int digit) {
    std::vector<Stroke> out(1);
    Stroke& s = out[0];
    switch (digit) {
        case 0: Arc(s, 0.5f, 0.5f, 0.5f, 0.5f, 0, 360); break;
        case 1: s = {{0.18f, 0.24f}, {0.58f, 0.0f}, {0.58f, 1.0f}}; break;
        case 2:
            // Goes over the top and ends at about (0.93, 0.45), from where the next two points
            // draw the diagonal and the base.
            Arc(s, 0.5f, 0.3f, 0.5f, 0.3f, 160, -30);
            s.push_back({0.0f, 1.0f});
            s.push_back({1.0f, 1.0f});
            break;
        case 3:
            // Ends at (0.48, 0.50), close to the lower bowl's start at (0.48, 0.46), so the join
            // stays short.
            Arc(s, 0.48f, 0.25f, 0.45f, 0.25f, 155, -90);
            Arc(s, 0.48f, 0.73f, 0.52f, 0.27f, 90, -155);
            break;
        case 4: s = {{0.72f, 1.0f}, {0.72f, 0.0f}, {0.0f, 0.68f}, {1.0f, 0.68f}}; break;
        case 5:
            s = {{0.95f, 0.0f}, {0.16f, 0.0f}, {0.1f, 0.46f}};
            // Starts at about (0.12, 0.46), almost on the last point above, so the stem runs into
            // the bowl.
            Arc(s, 0.5f, 0.67f, 0.5f, 0.33f, 140, -150);
            break;
        case 6:
            // The loop starts and ends at its leftmost point (0, 0.68), exactly where the tail
            // begins, so one stroke holds both.
            Arc(s, 0.5f, 0.68f, 0.5f, 0.32f, 180, -180);
            Quad(s, {0.0f, 0.68f}, {0.02f, 0.02f}, {0.84f, 0.0f});
            break;
        case 7: s = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.34f, 1.0f}}; break;
        case 8:
            Arc(s, 0.5f, 0.25f, 0.42f, 0.25f, 0, 360);
            // The second loop is a stroke of its own so that no line joins the two. Growing the
            // vector may move its elements, so s must not be used after this.
            out.emplace_back();
            Arc(out[1], 0.5f, 0.72f, 0.5f, 0.28f, 0, 360);
            break;
        case 9: {
            // A six turned half round.
            const std::vector<Stroke> six = Strokes(6);
            for (const Sdf::Point& p : six[0]) s.push_back({1 - p.x, 1 - p.y});
        } break;
        default: out.clear(); break;
    }
    return out;
}

Sdf::Field DigitGlyph::Exact(int digit, float height, float weight) {
    // The centre lines are shrunk by one stroke width so that the round caps end at the glyph box.
    // At height 100 and weight 0.19 the stroke is 19 and the lines fill 43 x 81 of the 62 x 100
    // box.
    const float stroke = height * weight;
    const float innerH = height - stroke;
    const float innerW = height * kAspect - stroke;
    std::vector<Stroke> strokes = Strokes(digit);
    for (Stroke& s : strokes)
        for (Sdf::Point& p : s) p = {(p.x - 0.5f) * innerW, (p.y - 0.5f) * innerH};
    const float r = stroke * 0.5f;
    return [strokes = std::move(strokes), r](float x, float y) {
        float best = 1e18f;
        for (const Stroke& s : strokes)
            for (std::size_t i = 1; i < s.size(); ++i)
                best = std::min(best, Sdf::SegmentDistanceSquared({x, y}, s[i - 1], s[i]));
        // Squared distances are compared and the root is taken once; subtracting the radius makes
        // the inside negative.
        return std::sqrt(best) - r;
    };
}

std::shared_ptr<const DigitGlyph::Grid> DigitGlyph::Sampled(int digit, float height, float weight) {
    // Every skin draws the same numerals at the same size: sample each one once, reuse it after.
    static std::map<std::tuple<int, int, int>, std::shared_ptr<const Grid>> cache;
    // Heights are told apart to a sixteenth of a pixel and weights to a thousandth, so 40.00 and
    // 40.01 share the grid of whichever was asked for first.
    const auto key = std::make_tuple(digit, static_cast<int>(std::lround(height * 16.0f)),
                                     static_cast<int>(std::lround(weight * 1000.0f)));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto grid = std::make_shared<Grid>();
    // At height 100 the grid starts at (-43, -62) and has 87 x 125 samples, which covers the box
    // and its margin on both sides.
    grid->x0 = -height * kAspect * 0.5f - kMargin;
    grid->y0 = -height * 0.5f - kMargin;
    grid->w = static_cast<int>(std::ceil(height * kAspect + 2 * kMargin)) + 1;
    grid->h = static_cast<int>(std::ceil(height + 2 * kMargin)) + 1;
    grid->d.resize(static_cast<std::size_t>(grid->w) * static_cast<std::size_t>(grid->h));
    const Sdf::Field exact = Exact(digit, height, weight);
    for (int j = 0; j < grid->h; ++j)
        for (int i = 0; i < grid->w; ++i)
            grid->d[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid->w) + static_cast<std::size_t>(i)] =
                exact(grid->x0 + static_cast<float>(i), grid->y0 + static_cast<float>(j));
    cache[key] = grid;
    return grid;
}

float DigitGlyph::Grid::Sample(float x, float y) const {
    const float gx = x - x0, gy = y - y0;
    const float maxX = static_cast<float>(w - 1), maxY = static_cast<float>(h - 1);
    if (gx < 0 || gy < 0 || gx >= maxX || gy >= maxY) {
        // Outside the sampled box: the ink lies at least the margin inside the box, so distance to the
        // box plus the margin is a safe bound, and it meets the sampled values at the edge without a step.
        const float ox = std::max({-gx, gx - maxX, 0.0f}), oy = std::max({-gy, gy - maxY, 0.0f});
        return std::max(ox, oy) + kMargin;
    }
    // The check above keeps i below w - 1 and j below h - 1, so the right neighbour and the row
    // below, row[w] and row[w + 1], exist.
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const float tx = gx - static_cast<float>(i), ty = gy - static_cast<float>(j);
    const float* row = &d[static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)];
    const float top = row[0] + (row[1] - row[0]) * tx;
    const float bottom = row[w] + (row[w + 1] - row[w]) * tx;
    return top + (bottom - top) * ty;
}

Sdf::Field DigitGlyph::Field(int digit, float cx, float cy, float height, float weight) {
    // A distance this large gives no coverage, so an unknown digit draws nothing.
    if (digit < 0 || digit > 9) return [](float, float) { return 1e9f; };
    std::shared_ptr<const Grid> grid = Sampled(digit, height, weight);
    return [grid, cx, cy](float x, float y) { return grid->Sample(x - cx, y - cy); };
}

}  // namespace zubo
