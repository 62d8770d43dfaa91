#pragma once

#include "platform/Sprite.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

#include <memory>
#include <optional>
#include <vector>

namespace zubo {

// A piece as the board needs it to preview, test and fill: its cells in order (cells[0] the main
// cell), the other cells' offsets from the main cell, where the main cell is, and the turn it shows.
struct Piece {
    // One cell as the board sees it. A cell whose object is gone stays in its place, absent, so the
    // others keep their order.
    struct Cell {
        bool present = true;
        int value = 0;
        std::shared_ptr<const Sprite> sprite;
    };

    std::vector<Cell> cells;
    std::vector<Vec2> offsets;
    std::optional<Vec3> mainCellWorld;  // none when the main cell is absent
    int angle = 0;

    int count() const { return static_cast<int>(cells.size()); }
};

}  // namespace zubo
