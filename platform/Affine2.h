#pragma once

#include "platform/Vec2.h"

namespace zubo {

// A 2D affine map given by where it sends the origin and the two unit axes: enough for a scene
// object's rotation, scale and position, and for the step from world units to screen pixels.
struct Affine2 {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    constexpr Vec2 Map(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // This map applied after `inner`.
    constexpr Affine2 After(const Affine2& inner) const {
        return {Map(inner.origin), axisX * inner.axisX.x + axisY * inner.axisX.y,
                axisX * inner.axisY.x + axisY * inner.axisY.y};
    }
    // A vertical unit's length: how many target units one local unit of height covers.
    float ScaleY() const { return axisY.Length(); }
};

}  // namespace zubo
