#pragma once

#include "platform/Vec2.h"

namespace zubo {

// An axis-aligned rectangle in world space, by centre and full size.
struct Bounds {
    Vec2 center;
    Vec2 size;

    constexpr Vec2 min() const { return center - size * 0.5f; }
    constexpr Vec2 max() const { return center + size * 0.5f; }
    constexpr Vec2 extents() const { return size * 0.5f; }
    constexpr bool Contains(Vec2 p) const {
        const Vec2 lo = min();
        const Vec2 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace zubo
