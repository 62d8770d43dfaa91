#pragma once

#include "board/FixedList.h"
#include "platform/Vec2.h"

#include <array>
#include <optional>
#include <span>

namespace zubo {

// The rules' view of the board: which slots are filled and which number each holds, with the
// queries the board and the move search ask. Column-major like the board: column x, row y,
// row 0 at the bottom. An empty slot may hold a previewed value; filled-only sums ignore it.
// Positions are truncated to whole slots wherever they index the grid, as the board does.
class BoardGrid {
public:
    static constexpr int kMaxSide = 5;
    static constexpr int kMaxSlots = kMaxSide * kMaxSide;

    using Lines = FixedList<int, kMaxSide>;
    using SlotList = FixedList<Vec2, kMaxSlots>;
    using ShapeSlots = FixedList<Vec2, 4>;
    using Values = FixedList<int, 6>;

    struct ClearWave {
        Lines columns;
        Lines rows;
        int clearedCells = 0;  // distinct filled slots of the wave's lines; a crossing counts once
    };
    struct ClearResult {
        // Every line clears at most once per placement, so there are at most width + height waves.
        FixedList<ClearWave, std::size_t{2} * kMaxSide> waves;
        int lines = 0;
        int clearedCells = 0;
        bool boardEmpty = false;
        int waveCount() const { return static_cast<int>(waves.size()); }
        int cellPoints() const;
    };

    // An empty 5 x 5 grid.
    BoardGrid() : BoardGrid(kMaxSide, kMaxSide) {}
    // Sides are clamped to 1..5.
    BoardGrid(int width, int height);
    explicit BoardGrid(Vec2 size);

    // Where slot (x, y) of a grid of `columns` x `rows` lies from the grid's middle, in slot spacings.
    // A new grid and one restored from a saved board are laid out by this alone.
    static Vec2 SlotOffset(int x, int y, int columns, int rows);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Outside the grid a slot reads as empty with value 0 and writes are ignored.
    bool filled(int x, int y) const;
    int value(int x, int y) const;
    void Set(int x, int y, bool filled, int value);
    void Clear();

    // Line sums: all slots (previews included), filled only, empty only (previews alone),
    // filled with -1 for a full line.
    int GetColumnValue(int c) const;
    int GetRowValue(int r) const;
    int GetColumnFilledSum(int c) const;
    int GetRowFilledSum(int r) const;
    int GetColumnPreviewSum(int c) const;
    int GetRowPreviewSum(int r) const;
    int GetColumnFilledSumUnlessFull(int c) const;
    int GetRowFilledSumUnlessFull(int r) const;
    int CalculateNumberOfCellInColumn(int c) const;
    int CalculateNumberOfCellInRow(int r) const;

    // Lines whose filled slots add up to exactly 10, in increasing order.
    Lines GetColumnsCanClear() const;
    Lines GetRowsCanClear() const;
    bool CheckBoardCleared() const;
    SlotList GetListCellMoldNotFilled() const;

    // Free slots among the eight around p.
    int CountCellMoldAround(Vec2 p) const;
    // Fit with p as the shape's base (corner of an L, lower left of a square, first of a pair).
    // Rotate mode also accepts a pair after one turn.
    bool CheckShape(Vec2 p, int count, int angle) const;
    bool CheckShapeWithoutRotate(Vec2 p, int count, int angle) const;
    bool CheckShapeCanFillInBoard(int count, int angle, bool rotateMode) const;

    // The free slot at p, if any.
    std::optional<Vec2> GetValidCellMold(Vec2 p) const;
    // The preview's slots in the order of the shape's cells, anchored at the slot under the main
    // cell; nothing unless every cell gets a free slot. One cell: pass no offsets.
    std::optional<ShapeSlots> HighlightSelectedBlock(Vec2 mainSlot, std::span<const Vec2> offsets) const;

    // Previews change empty slots' values only; filling takes the shape's values in cell order.
    void PutCellShadow(Vec2 slot, int value);
    void ClearCellMoldShadow();
    void FillValueToCellMold(const ShapeSlots& slots, std::span<const int> values);

    // Game over: could a single cell still complete some line?
    bool CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat() const;
    bool CheckBoardFull() const;
    // The numbers a magic-hat cell could complete a line with: rows' needs first, no repeats.
    Values FindListValue() const;
    bool CheckCellValueMatchValueWithRowCol(int v) const;

    // Points for the distinct filled slots of the lines, counted before they are emptied.
    int CountCellsInLines(const Lines& columns, const Lines& rows) const;
    int AddScoreForStreak(const Lines& columns, const Lines& rows) const;
    // Empty the filled slots of one line; returns how many were emptied.
    int DeleteListColumn(int c);
    int DeleteListRow(int r);
    // Clear every line at 10, wave after wave (columns before rows), until none is left.
    ClearResult ClearWaves();

    bool operator==(const BoardGrid&) const = default;

private:
    struct Slot {
        bool filled = false;
        int value = 0;
        bool operator==(const Slot&) const = default;
    };

    bool IsFree(int x, int y) const { return Contains(x, y) && !slots_[Index(x, y)].filled; }
    bool PassesNeighbourCount(Vec2 p, int count) const;
    int Index(int x, int y) const { return x * kMaxSide + y; }

    int width_ = kMaxSide;
    int height_ = kMaxSide;
    std::array<Slot, kMaxSlots> slots_{};
};

}  // namespace zubo
