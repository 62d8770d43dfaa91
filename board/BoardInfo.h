#pragma once

#include "board/CellMoldInfo.h"

#include <vector>

namespace zubo {

// A saved board as columns of slots, each column from the bottom row up.
struct BoardInfo {
    std::vector<std::vector<CellMoldInfo>> _cellMoldInfo;
};

}  // namespace zubo
