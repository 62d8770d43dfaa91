/*
 * Flattens a board's columns into one list and splits such a list back, so slot (x, y) of a full
 * board sits at entry x * height + y.
 */
#include "board/BoardInfoNew.h"

namespace zubo {

const std::vector<CellMoldInfo>& BoardInfoNew::ConvertTo1DList(const std::vector<std::vector<CellMoldInfo>>& lists) {
    _cellInfo1DList.clear();
    for (const auto& column : lists) _cellInfo1DList.insert(_cellInfo1DList.end(), column.begin(), column.end());
    return _cellInfo1DList;
}

std::vector<std::vector<CellMoldInfo>> BoardInfoNew::ConvertBackTo2DList(const std::vector<CellMoldInfo>& list,
                                                                         Vec2 size) {
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    std::vector<std::vector<CellMoldInfo>> columns;
    if (width <= 0 || height <= 0) return columns;
    std::size_t next = 0;
    for (int x = 0; x < width; ++x) {
        std::vector<CellMoldInfo> column;
        // Five entries split as 2 x 3 give columns of three and two slots; once the list runs out,
        // later columns are still added, but empty.
        for (int y = 0; y < height && next < list.size(); ++y) column.push_back(list[next++]);
        columns.push_back(std::move(column));
    }
    return columns;
}

}  // namespace zubo
