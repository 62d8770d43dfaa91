#pragma once

#include "platform/Vec2.h"

namespace zubo {

// The saved form of one cell of a shape: its place inside the shape and its number.
struct CellInfo {
    Vec2 position;
    int value = 0;

    CellInfo() = default;
    CellInfo(Vec2 p, int v) : position(p), value(v) {}
    bool operator==(const CellInfo&) const = default;
};

}  // namespace zubo
