#pragma once

#include "platform/Vec2.h"

namespace zubo {

// The saved form of one board slot.
struct CellMoldInfo {
    bool IsFilledByCell = false;
    Vec2 position;  // (column, row)
    int value = 0;

    CellMoldInfo() = default;
    CellMoldInfo(bool filled, Vec2 p, int v) : IsFilledByCell(filled), position(p), value(v) {}
    bool operator==(const CellMoldInfo&) const = default;
};

}  // namespace zubo
