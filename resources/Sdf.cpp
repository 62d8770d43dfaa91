/*
 * Builds shapes as functions that return a signed distance, negative inside. The factories capture
 * their parameters by value, and the combining functions move the given fields into a new closure,
 * so a result owns what it needs and can outlive its inputs. After a min or max, or in Ellipse,
 * the size of the value is an estimate, while its sign still tells inside from outside.
 */
#include "resources/Sdf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zubo {

namespace {
// std::hypot guards against overflow that pixel distances never reach, at many times the cost.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Sdf::Field Sdf::RoundedRect(float cx, float cy, float halfW, float halfH, float radius) {
    return [=](float x, float y) {
        // q is measured from the inner rectangle that the corner arcs are centred on, so radius
        // must not exceed the half sizes. With half sizes 10 and radius 2, the point (10, 0) from
        // the centre gives qx = 2 and a distance of 0.
        const float qx = std::abs(x - cx) - halfW + radius;
        const float qy = std::abs(y - cy) - halfH + radius;
        const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf::Field Sdf::Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

Sdf::Field Sdf::Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle estimate: exact enough for the soft, round shapes drawn here.
    const float k = std::min(rx, ry);
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        // With rx = 20 and ry = 10, a point 10 past the end of the long axis reads 5, while one 5
        // past the short axis reads 5 exactly.
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * k;
    };
}

float Sdf::SegmentDistance(Point p, Point a, Point b) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // A zero-length segment would divide by zero; t = 0 measures to the point a instead.
    float t = len2 > 0.0f ? ((p.x - a.x) * bx + (p.y - a.y) * by) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Length(p.x - a.x - bx * t, p.y - a.y - by * t);
}

float Sdf::SegmentDistanceSquared(Point p, Point a, Point b) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    float t = len2 > 0.0f ? ((p.x - a.x) * bx + (p.y - a.y) * by) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - a.x - bx * t, dy = p.y - a.y - by * t;
    return dx * dx + dy * dy;
}

Sdf::Field Sdf::Capsule(Point a, Point b, float radius) {
    return [=](float x, float y) { return SegmentDistance({x, y}, a, b) - radius; };
}

Sdf::Field Sdf::Sparkle(float cx, float cy, float k, float waist) {
    return Polygon({{cx, cy - k},
                    {cx + k * waist, cy - k * waist},
                    {cx + k, cy},
                    {cx + k * waist, cy + k * waist},
                    {cx, cy + k},
                    {cx - k * waist, cy + k * waist},
                    {cx - k, cy},
                    {cx - k * waist, cy - k * waist}});
}

Sdf::Field Sdf::Polygon(std::vector<Point> points) {
    return [pts = std::move(points)](float x, float y) {
        if (pts.size() < 3) return 1e9f;
        float best = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point a = pts[j], b = pts[i];
            best = std::min(best, SegmentDistance({x, y}, a, b));
            // Even-odd crossing test. The strict comparison on both ends counts a shared corner
            // once and skips level edges, so the divisor cannot be zero.
            if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf::Field Sdf::Polyline(std::vector<Point> points, float halfWidth) {
    return [pts = std::move(points), halfWidth](float x, float y) {
        // Squares are compared and one root is taken at the end. With no points this leaves a
        // distance near 1e9, far outside.
        float best = 1e18f;
        for (std::size_t i = 1; i < pts.size(); ++i)
            best = std::min(best, SegmentDistanceSquared({x, y}, pts[i - 1], pts[i]));
        if (pts.size() == 1) best = (x - pts[0].x) * (x - pts[0].x) + (y - pts[0].y) * (y - pts[0].y);
        return std::sqrt(best) - halfWidth;
    };
}

Sdf::Field Sdf::Ring(Field f, float halfWidth) {
    return [f = std::move(f), halfWidth](float x, float y) { return std::abs(f(x, y)) - halfWidth; };
}

Sdf::Field Sdf::Grow(Field f, float amount) {
    return [f = std::move(f), amount](float x, float y) { return f(x, y) - amount; };
}

Sdf::Field Sdf::Shift(Field f, float dx, float dy) {
    return [f = std::move(f), dx, dy](float x, float y) { return f(x - dx, y - dy); };
}

Sdf::Field Sdf::Union(Field a, Field b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf::Field Sdf::Intersect(Field a, Field b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// Negating b gives its complement. A shape minus its own copy shifted down by 4 leaves a strip 4
// high along its upper edges.
Sdf::Field Sdf::Subtract(Field a, Field b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

}  // namespace zubo
