#pragma once

#include "board/BoardInfoNew.h"
#include "board/CellMoldInfo.h"
#include "shapes/ShapeInfo.h"

#include <span>
#include <string>
#include <vector>

namespace zubo {

// The rules a stored game must meet before a play scene is rebuilt from it, whichever form it was stored in.
// Each check says why it failed through `why` when that is not null.
class SavedGameValidator {
public:
    static constexpr int kMaxBoardSide = 5;
    static constexpr int kMaxShapeCells = 4;
    static constexpr int kMinCellValue = 0;
    static constexpr int kMaxCellValue = 6;
    // Positions are in board cells, a few units from the centre; one far off is damaged, not a layout.
    static constexpr float kMaxCoordinate = 1000;

    // 1..4 cells, each numbered 0..6 at a finite position within kMaxCoordinate.
    static bool ValidShape(const ShapeInfo& shape, std::string* why);
    // 1..5 columns of the same 1..5 rows, each slot numbered 0..6 at a finite position within kMaxCoordinate.
    static bool ValidBoard(const std::vector<std::vector<CellMoldInfo>>& columns, std::string* why);
    // A whole size of 1..5 by 1..5 and a flat list of exactly width x height slots numbered 0..6.
    static bool ValidBoardInfo(const BoardInfoNew& board, std::string* why);
    // Three shapes whose tray indexes are 0, 1 and 2, each exactly once (the shapes themselves are not checked).
    static bool ValidTrio(std::span<const ShapeInfo> shapes, std::string* why);
};

}  // namespace zubo
