/*
 * Keeps one shape's cells, placed flag, index and angle as a plain value, set as a whole and
 * compared member by member.
 */
#pragma once

#include "board/CellInfo.h"

#include <vector>

namespace zubo {

// The saved form of a tray shape.
struct ShapeInfo {
    std::vector<CellInfo> _cells;
    bool filledOnBoard = false;
    int index = 0;
    int rotationAngle = 0;

    void SetShapeInfo(std::vector<CellInfo> cells, bool _filledOnBoard, int idx, int angle) {
        // The parameter is already the function's own copy, so its storage can be taken over.
        _cells = std::move(cells);
        filledOnBoard = _filledOnBoard;
        index = idx;
        rotationAngle = angle;
    }
    bool operator==(const ShapeInfo&) const = default;
};

}  // namespace zubo
