#pragma once

#include <functional>
#include <vector>

namespace zubo {

// Signed distance fields in pixels (negative inside). Shapes are fields so that fills, strokes,
// offsets and shadows all come out anti-aliased from the same description.
class Sdf {
public:
    using Field = std::function<float(float x, float y)>;
    struct Point {
        float x = 0, y = 0;
    };

    static Field RoundedRect(float cx, float cy, float halfW, float halfH, float radius);
    static Field Circle(float cx, float cy, float radius);
    static Field Ellipse(float cx, float cy, float rx, float ry);
    static Field Capsule(Point a, Point b, float radius);
    static Field Polygon(std::vector<Point> points);
    // A four-pointed sparkle k from its centre to each tip; between the tips it draws in to `waist` times k.
    static Field Sparkle(float cx, float cy, float k, float waist = 0.22f);
    // Distance to an open polyline, minus a half width: a stroke with round caps and joins.
    static Field Polyline(std::vector<Point> points, float halfWidth);

    static Field Ring(Field f, float halfWidth);
    static Field Grow(Field f, float amount);
    static Field Shift(Field f, float dx, float dy);
    static Field Union(Field a, Field b);
    static Field Intersect(Field a, Field b);
    static Field Subtract(Field a, Field b);

    static float SegmentDistance(Point p, Point a, Point b);
    static float SegmentDistanceSquared(Point p, Point a, Point b);
};

}  // namespace zubo
