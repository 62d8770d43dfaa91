#pragma once

#include "board/CellMoldInfo.h"
#include "platform/Vec2.h"

#include <vector>

namespace zubo {

// The stored form of a board: its size and the slots flattened column by column.
struct BoardInfoNew {
    Vec2 boardSize;
    std::vector<CellMoldInfo> _cellInfo1DList;

    const std::vector<CellMoldInfo>& ConvertTo1DList(const std::vector<std::vector<CellMoldInfo>>& lists);
    // Splits a flat list into (int)size.x columns of (int)size.y slots; missing entries end the split early.
    static std::vector<std::vector<CellMoldInfo>> ConvertBackTo2DList(const std::vector<CellMoldInfo>& list, Vec2 size);

    bool operator==(const BoardInfoNew&) const = default;
};

}  // namespace zubo
