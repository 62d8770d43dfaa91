/*
 * Supplies the fixed shapes and boards of the lessons. A deal builds three ShapeInfo records, for
 * trays 0, 1 and 2, and passes them together to SpawnManager::DrawShapePrefab. The hat board
 * replaces the whole layout, while the rotation board only marks slots on the grid it finds. Each
 * of these boards is matched to its deal, so slot values and shape cells must be changed together.
 */
#include "session/TutorialDeals.h"

#include "board/Board.h"
#include "board/BoardInfo.h"
#include "board/BoardLayout.h"
#include "board/CellMold.h"
#include "shapes/ShapeInfo.h"
#include "shapes/SpawnManager.h"

#include <array>
#include <utility>
#include <vector>

namespace zubo {

namespace {

ShapeInfo Record(std::vector<CellInfo> cells, int index, int angle, bool placed = false) {
    ShapeInfo info;
    info.SetShapeInfo(std::move(cells), placed, index, angle);
    return info;
}

// A tray with nothing to place: the deal counts it as placed already.
ShapeInfo Placed(int index) { return Record({}, index, 0, true); }

struct TakenSlot {
    int column;
    int row;
    int value;
};

// The rotation board's taken slots.
constexpr std::array<TakenSlot, 9> kRotationSlots{
    {{0, 1, 0}, {1, 0, 0}, {1, 2, 0}, {2, 2, 4}, {3, 0, 0}, {3, 1, 2}, {3, 2, 0}, {4, 1, 4}, {4, 2, 0}}};

}  // namespace

void TutorialDeals::DealColumn(SpawnManager& trays) {
    trays.DrawShapePrefab(Record({{{0, 0}, 4}, {{0, 1}, 2}}, 0, 90), Record({{{0, 0}, 3}}, 1, 0),
                          Record({{{0, 0}, 1}}, 2, 0));
}

void TutorialDeals::LayHatBoard(Board& board) {
    constexpr int kColumns = 5;
    constexpr int kRows = 3;
    constexpr std::array<int, 4> kRowValues{1, 3, 2, 1};
    board.boardSize = {kColumns, kRows};
    BoardInfo info;
    for (int x = 0; x < kColumns; ++x) {
        std::vector<CellMoldInfo> column;
        for (int y = 0; y < kRows; ++y) {
            // The size test leaves column 4 free and also keeps the index below within the four
            // values. They add up to 7, so a 3 in the free slot makes 10.
            const bool inRow = y == kHatRow && x < static_cast<int>(kRowValues.size());
            column.emplace_back(inRow, Vec2(x, y), inRow ? kRowValues[static_cast<std::size_t>(x)] : 0);
        }
        info._cellMoldInfo.push_back(std::move(column));
    }
    // Goes before the loop below, which marks slots of the finished layout: rows 0 and 2, ten
    // slots in all.
    board.layout().SetBoardInfo(info);
    // The other rows look empty but take nothing: the free slot is the only place left.
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (CellMold* slot = board.SlotAt(x, y); slot && y != kHatRow) slot->IsFilledByCell = true;
}

void TutorialDeals::DealHat(SpawnManager& trays) {
    // Three cells cannot go into the single free slot that LayHatBoard leaves.
    trays.DrawShapePrefab(Record({{{1, 0}, 4}, {{0, 0}, 6}, {{0, 1}, 3}}, 0, 0), Placed(1), Placed(2));
}

void TutorialDeals::LayRotationBoard(Board& board) {
    for (const TakenSlot& taken : kRotationSlots) {
        CellMold* slot = board.SlotAt(taken.column, taken.row);
        if (slot == nullptr) continue;
        // The flag is what marks a slot as taken; the value cannot, since 0 is also a cell's
        // number.
        slot->IsFilledByCell = true;
        slot->value = taken.value;
        board.layout().ShowSlotSprite(*slot, taken.value);
    }
}

void TutorialDeals::DealRotation(SpawnManager& trays) {
    // Once turned, the L puts 1 at column 1, row 1, and its 3s at column 2, rows 1 and 0. Row 1 is
    // then 0 + 1 + 3 + 2 + 4 = 10 and column 2 is 3 + 3 + 4 = 10.
    trays.DrawShapePrefab(Record({{{1, 0}, 0}}, 0, 0, true), Record({{{1, 1}, 1}, {{1, 0}, 3}, {{0, 0}, 3}}, 1, 90),
                          Placed(2));
}

}  // namespace zubo
