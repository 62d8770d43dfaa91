#pragma once

#include "platform/Vec2.h"

#include <algorithm>

namespace zubo {

// An axis-aligned rectangle by its corners; edges count as inside.
struct Rect {
    Vec2 min;
    Vec2 max;

    static constexpr Rect FromCenter(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    // The smallest rectangle holding both points, whichever corners they are.
    static constexpr Rect Spanning(Vec2 a, Vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }

    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace zubo
