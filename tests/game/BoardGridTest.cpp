/*
 * Checks the board's rules on plain grids, with no scene or engine. Picture turns drawn rows into
 * a grid, and the tests then follow a move through it: sums, fit, preview, placing numbers,
 * clearing in waves, and at last the full-board test and the magic hat's numbers. Slots are
 * addressed as (column, row) with row 0 at the bottom, and a filled slot holding 0 is not the same
 * as an empty one. The fit test and the preview are also held against each other on random boards.
 */
#include "board/BoardGrid.h"

#include "platform/Random.h"
#include "shapes/ShapeGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

// A board drawn as it looks: the first string is the top row. '.' is an empty slot, a digit a
// filled slot holding that number.
BoardGrid Picture(std::vector<std::string> rowsTopDown) {
    // Needs at least one row, and rows as long as the first, because the width is read from that
    // row alone.
    const int height = static_cast<int>(rowsTopDown.size());
    const int width = static_cast<int>(rowsTopDown.front().size());
    BoardGrid grid(width, height);
    for (int r = 0; r < height; ++r) {
        // Flips the drawing: with five strings, r = 0 reads string 4, the bottom row, and r = 4
        // reads string 0.
        const std::string& row = rowsTopDown[static_cast<std::size_t>(height - 1 - r)];
        for (int c = 0; c < width; ++c) {
            const char ch = row[static_cast<std::size_t>(c)];
            // '0' gives a filled slot with the number 0, while '.' leaves the slot as the
            // constructor made it.
            if (ch != '.') grid.Set(c, r, true, ch - '0');
        }
    }
    return grid;
}

// Turns a set of column or row indices into a vector, so that it can be compared with a written
// list.
std::vector<int> ToVector(const BoardGrid::Lines& lines) { return {lines.begin(), lines.end()}; }

TEST(BoardGrid, LineSumsSeparateFilledFromPreview) {
    BoardGrid grid = Picture({
        ".....",
        ".....",
        "3....",
        "2....",
        "14321",
    });
    // Column 0 holds 1+2+3 = 6 filled; this preview adds 5, so its whole value is 11 while its
    // filled sum stays 6.
    grid.PutCellShadow({0, 3}, 5);
    grid.PutCellShadow({1, 1}, 2);
    grid.PutCellShadow({0, 0}, 9);  // filled: a preview never lands there

    EXPECT_EQ(grid.GetColumnValue(0), 11);
    EXPECT_EQ(grid.GetColumnFilledSum(0), 6);
    EXPECT_EQ(grid.GetColumnPreviewSum(0), 5);
    EXPECT_EQ(grid.GetColumnFilledSumUnlessFull(0), 6);
    // Previewed slots are not counted as cells: column 0 has three filled ones and one preview.
    EXPECT_EQ(grid.CalculateNumberOfCellInColumn(0), 3);
    EXPECT_EQ(grid.GetRowValue(1), 4);
    EXPECT_EQ(grid.GetRowFilledSum(1), 2);
    EXPECT_EQ(grid.GetRowPreviewSum(1), 2);
    // Row 0 is full: its filled sum reads -1 for the magic hat.
    EXPECT_EQ(grid.GetRowFilledSum(0), 11);
    EXPECT_EQ(grid.GetRowFilledSumUnlessFull(0), -1);
    EXPECT_EQ(grid.CalculateNumberOfCellInRow(0), 5);

    // Clearing the preview takes the 5 and the 2 away but leaves filled numbers alone, so (0,0)
    // still holds its 1 and not the refused 9.
    grid.ClearCellMoldShadow();
    EXPECT_EQ(grid.GetColumnValue(0), 6);
    EXPECT_EQ(grid.value(1, 1), 0);
    EXPECT_EQ(grid.value(0, 0), 1);
}

TEST(BoardGrid, LinesAtTenNeedNotBeFull) {
    const BoardGrid grid = Picture({
        "..6..",
        "....4",
        "..4.6",
        ".....",
        "55...",
    });
    // Two cells are enough: column 2 holds 6+4 and column 4 holds 4+6. Columns 0 and 1 hold 5 each
    // and stay out.
    EXPECT_EQ(ToVector(grid.GetColumnsCanClear()), (std::vector<int>{2, 4}));
    EXPECT_EQ(ToVector(grid.GetRowsCanClear()), (std::vector<int>{0, 2}));
}

// One shape tried with its base on one slot. The count is the number of cells and the angle is in
// degrees; the two flags are the answers expected without and with turning.
struct FitCase {
    const char* name;
    std::vector<std::string> board;
    Vec2 base;
    int count;
    int angle;
    bool withoutRotate;
    bool rotate;
};

// Around the base at (2,2) only the marked slots are free ('.'); everything else is filled.
TEST(BoardGrid, FitAtOneBaseSlot) {
    // The zeros are filled slots, so occupancy decides and the numbers play no part. Turning helps
    // pairs: one at 0 may also stand up, one at 90 may also lie to the right, and the diagonal
    // ones may also take the opposite corner. A pair at 0 with room just to the left still fails.
    // For an L or a square the two answers agree in each case. Unknown angles, other counts and
    // bases off the board are refused even on an empty board.
    const FitCase cases[] = {
        {"single on a free slot", {"00000", "00000", "00.00", "00000", "00000"}, {2, 2}, 1, 0, true, true},
        {"single on a filled slot", {"00000", "00000", "00000", "00000", "00000"}, {2, 2}, 1, 0, false, false},
        {"pair 0, right free", {"00000", "00000", "00..0", "00000", "00000"}, {2, 2}, 2, 0, true, true},
        {"pair 0, only up free", {"00000", "00.00", "00.00", "00000", "00000"}, {2, 2}, 2, 0, false, true},
        {"pair 90, up free", {"00000", "00.00", "00.00", "00000", "00000"}, {2, 2}, 2, 90, true, true},
        {"pair 90, only right free", {"00000", "00000", "00..0", "00000", "00000"}, {2, 2}, 2, 90, false, true},
        {"pair 0, only left free", {"00000", "00000", "0..00", "00000", "00000"}, {2, 2}, 2, 0, false, false},
        {"pair 45, up-right free", {"00000", "000.0", "00.00", "00000", "00000"}, {2, 2}, 2, 45, true, true},
        {"pair 45, only down-left free", {"00000", "00000", "00.00", "0.000", "00000"}, {2, 2}, 2, 45, false, true},
        {"pair 135, down-right free", {"00000", "00000", "00.00", "000.0", "00000"}, {2, 2}, 2, 135, true, true},
        {"pair 135, only up-left free", {"00000", "0.000", "00.00", "00000", "00000"}, {2, 2}, 2, 135, false, true},
        {"pair 45, only right free", {"00000", "00000", "00..0", "00000", "00000"}, {2, 2}, 2, 45, false, false},
        {"pair, unknown angle", {".....", ".....", ".....", ".....", "....."}, {2, 2}, 2, 30, false, false},
        {"L 0, right and up", {"00000", "00.00", "00..0", "00000", "00000"}, {2, 2}, 3, 0, true, true},
        {"L 0, only down-left room", {"00000", "00000", "0..00", "00.00", "00000"}, {2, 2}, 3, 0, false, false},
        {"L 90, up and left", {"00000", "00.00", "0..00", "00000", "00000"}, {2, 2}, 3, 90, true, true},
        {"L 180, left and down", {"00000", "00000", "0..00", "00.00", "00000"}, {2, 2}, 3, 180, true, true},
        {"L 270, right and down", {"00000", "00000", "00..0", "00.00", "00000"}, {2, 2}, 3, 270, true, true},
        {"L 270 on L 90's room", {"00000", "00.00", "0..00", "00000", "00000"}, {2, 2}, 3, 270, false, false},
        {"L, unknown angle", {".....", ".....", ".....", ".....", "....."}, {2, 2}, 3, 45, false, false},
        {"square up and right", {"00000", "00..0", "00..0", "00000", "00000"}, {2, 2}, 4, 0, true, true},
        {"square with angle ignored", {"00000", "00..0", "00..0", "00000", "00000"}, {2, 2}, 4, 90, true, true},
        {"square missing its corner", {"00000", "00.00", "00..0", "00000", "00000"}, {2, 2}, 4, 0, false, false},
        {"square at the right edge", {".....", ".....", ".....", ".....", "....."}, {4, 0}, 4, 0, false, false},
        {"base left of the board", {".....", ".....", ".....", ".....", "....."}, {-1, 0}, 2, 0, false, false},
        {"base above the board", {".....", ".....", ".....", ".....", "....."}, {0, 5}, 1, 0, false, false},
        {"five cells", {".....", ".....", ".....", ".....", "....."}, {2, 2}, 5, 0, false, false},
    };
    for (const FitCase& c : cases) {
        const BoardGrid grid = Picture(c.board);
        EXPECT_EQ(grid.CheckShapeWithoutRotate(c.base, c.count, c.angle), c.withoutRotate) << c.name;
        EXPECT_EQ(grid.CheckShape(c.base, c.count, c.angle), c.rotate) << c.name;
    }
}

TEST(BoardGrid, IsolatedFreeSlotsTakeOnlySingles) {
    // Free slots touch only filled ones, not even at a corner.
    const BoardGrid grid = Picture({
        ".0.0.",
        "00000",
        ".0.0.",
        "00000",
        ".0.0.",
    });
    // All eight slots around (2,2) are filled, so it has no free neighbour.
    EXPECT_EQ(grid.CountCellMoldAround({2, 2}), 0);
    EXPECT_TRUE(grid.CheckShapeCanFillInBoard(1, 0, false));
    // Both modes must fail at the four pair angles, as turning a pair cannot help where no two
    // free slots touch.
    for (int angle : {0, 45, 90, 135}) {
        EXPECT_FALSE(grid.CheckShapeCanFillInBoard(2, angle, false)) << angle;
        EXPECT_FALSE(grid.CheckShapeCanFillInBoard(2, angle, true)) << angle;
    }
    EXPECT_FALSE(grid.CheckShapeCanFillInBoard(4, 0, true));
}

TEST(BoardGrid, FitAnywhere) {
    const BoardGrid verticalRoom = Picture({
        "00000",
        "0.000",
        "0.000",
        "00000",
        "00000",
    });
    // The two free slots are (1,2) and (1,3), one above the other, so a flat pair fits only when
    // it may turn, and an upright one fits as it is.
    EXPECT_FALSE(verticalRoom.CheckShapeCanFillInBoard(2, 0, false));
    EXPECT_TRUE(verticalRoom.CheckShapeCanFillInBoard(2, 0, true));
    EXPECT_TRUE(verticalRoom.CheckShapeCanFillInBoard(2, 90, false));
    // Rotate mode turns pairs only: an L is tested as it stands.
    const BoardGrid lRoom = Picture({
        "00000",
        "0.000",
        "0..00",
        "00000",
        "00000",
    });
    // The L has its base on (1,2), with (2,2) to the right and (1,3) above. At 90 it needs a free
    // slot to the left, which neither corner of this room offers.
    EXPECT_TRUE(lRoom.CheckShapeCanFillInBoard(3, 0, false));
    EXPECT_FALSE(lRoom.CheckShapeCanFillInBoard(3, 90, true));
    EXPECT_FALSE(lRoom.CheckShapeCanFillInBoard(4, 0, true));  // three free slots for four cells

    // Filled with zeros, so each sum is 0 and yet nothing fits: a zero takes up its slot like any
    // other number.
    BoardGrid full(5, 5);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) full.Set(x, y, true, 0);
    EXPECT_FALSE(full.CheckShapeCanFillInBoard(1, 0, true));
}

// The fit test works from the shape's base, the preview from its main cell; on any board a shape
// must fit exactly when some free slot under its main cell gives a complete preview.
TEST(BoardGrid, FitTestAgreesWithPreviewOnRandomBoards) {
    struct Kind {
        int count;
        int angle;
    };
    // Covers the single, the pair at four angles, the L at four angles and the square.
    const Kind kinds[] = {{1, 0}, {2, 0}, {2, 45}, {2, 90}, {2, 135}, {3, 0}, {3, 90}, {3, 180}, {3, 270}, {4, 0}};
    // A constant seed, so that the round number in a failure message can be traced back to the
    // same board.
    Random random(7);
    for (int round = 0; round < 400; ++round) {
        // Width and height are drawn separately, which brings in narrow and non-square boards
        // where shapes meet the edges early.
        const int width = random.Range(1, 6);
        const int height = random.Range(1, 6);
        const int fillPercent = random.Range(20, 90);
        BoardGrid grid(width, height);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (random.Range(0, 100) < fillPercent) grid.Set(x, y, true, random.Range(0, 7));
        for (const Kind& k : kinds) {
            // Where the generator has no neighbour list, an empty span stands for a main cell on
            // its own. The span just views the list, so offsets has to stay alive for the whole
            // pass.
            const auto offsets = ShapeGenerator::GetListCellNeighbour(k.count, k.angle);
            const std::span<const Vec2> span = offsets ? std::span<const Vec2>(*offsets) : std::span<const Vec2>();
            bool previewSomewhere = false;
            // Tries the main cell on the free slots until one gives a complete preview; after that
            // the short circuit skips the remaining calls.
            for (Vec2 slot : grid.GetListCellMoldNotFilled())
                previewSomewhere = previewSomewhere || grid.HighlightSelectedBlock(slot, span).has_value();
            // Asked without turning, because the preview takes the shape at its given angle.
            EXPECT_EQ(grid.CheckShapeCanFillInBoard(k.count, k.angle, false), previewSomewhere)
                << "round " << round << " count " << k.count << " angle " << k.angle;
        }
    }
}

TEST(BoardGrid, PreviewSlotsFollowTheShapesCells) {
    BoardGrid grid = Picture({
        ".....",
        ".....",
        ".....",
        ".5...",
        ".....",
    });
    const auto lOffsets = ShapeGenerator::GetListCellNeighbour(3, 180);
    const auto l = grid.HighlightSelectedBlock({2, 2}, *lOffsets);
    ASSERT_TRUE(l.has_value());
    // The main cell's slot comes first and the neighbours follow in the order of the offsets.
    // FillValueToCellMold depends on that order to match numbers to slots.
    EXPECT_EQ(*l, (BoardGrid::ShapeSlots{{2, 2}, {3, 2}, {3, 1}}));

    // Cell 2 of this L would land on the filled slot (1,1).
    const auto blocked = ShapeGenerator::GetListCellNeighbour(3, 270);
    EXPECT_FALSE(grid.HighlightSelectedBlock({1, 0}, *blocked).has_value());
    EXPECT_EQ(grid.HighlightSelectedBlock({1, 2}, *blocked), (BoardGrid::ShapeSlots{{1, 2}, {1, 3}, {2, 3}}));

    // A square whose main cell is over column 4 needs column 5.
    const auto square = ShapeGenerator::GetListCellNeighbour(4, 0);
    EXPECT_FALSE(grid.HighlightSelectedBlock({4, 2}, *square).has_value());
    // One column further left the square needs columns 3 and 4, the last two of the board.
    EXPECT_TRUE(grid.HighlightSelectedBlock({3, 2}, *square).has_value());

    // With no offsets the shape is a single cell: it previews on the free (0,0) but not on the
    // filled (1,1).
    EXPECT_EQ(grid.HighlightSelectedBlock({0, 0}, {}), (BoardGrid::ShapeSlots{{0, 0}}));
    EXPECT_FALSE(grid.HighlightSelectedBlock({1, 1}, {}).has_value());

    const int values[] = {4, 0, 6};
    // Numbers go to slots by position: 4 to (2,2), 0 to (3,2) and 6 to (3,1). The 0 fills its slot
    // too, and column 3 then sums to 0+6 = 6.
    grid.FillValueToCellMold(*l, values);
    EXPECT_TRUE(grid.filled(3, 2));
    EXPECT_EQ(grid.value(3, 1), 6);
    EXPECT_EQ(grid.value(2, 2), 4);
    EXPECT_EQ(grid.GetColumnFilledSum(3), 6);
}

// The three wave lists run side by side, one entry per wave, so they need equal lengths. An empty
// inner list means that the wave cleared no line of that kind.
struct ClearCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::vector<int>> waveColumns;
    std::vector<std::vector<int>> waveRows;
    std::vector<int> waveCells;
    bool boardEmpty;
    std::vector<std::string> after;
};

TEST(BoardGrid, ClearingWaves) {
    // A line clears at exactly 10, and all lines at 10 go together in one wave; then the sums are
    // taken again. In the case with a shared slot, column 0 and row 1 have three cells each but
    // clear 3+3-1 = 5. In the next one row 0 starts at 2+4+6 = 12 and stays; clearing column 0
    // removes its 2, and at 10 it goes in the second wave.
    const ClearCase cases[] = {
        {"nothing at ten",
         {".....", ".....", ".....", "5....", "4...."},
         {},
         {},
         {},
         false,
         {".....", ".....", ".....", "5....", "4...."}},
        {"a column of 4 and 6",
         {".....", ".....", "..1..", "6....", "4...."},
         {{0}},
         {{}},
         {2},
         false,
         {".....", ".....", "..1..", ".....", "....."}},
        {"a zero rides along",
         {".....", "0....", "6....", "4....", "....."},
         {{0}},
         {{}},
         {3},
         true,
         {".....", ".....", ".....", ".....", "....."}},
        {"a column and a row share a slot",
         {".....", "5....", "3....", "2.44.", "....1"},
         {{0}},
         {{1}},
         {5},
         false,
         {".....", ".....", ".....", ".....", "....1"}},
        {"the cleared column brings the row to ten",
         {"....1", ".....", "3....", "5....", "246.."},
         {{0}, {}},
         {{}, {0}},
         {3, 2},
         false,
         {"....1", ".....", ".....", ".....", "....."}},
        {"three waves sweep the board",
         {".....", ".....", ".6...", "54...", "5244."},
         {{0}, {}, {1}},
         {{}, {0}, {}},
         {2, 3, 2},
         true,
         {".....", ".....", ".....", ".....", "....."}},
    };
    for (const ClearCase& c : cases) {
        BoardGrid grid = Picture(c.board);
        const BoardGrid::ClearResult result = grid.ClearWaves();
        // These sizes must match before the loop below indexes the lists by wave; a failed
        // assertion ends the test before it can read past an end.
        ASSERT_EQ(c.waveColumns.size(), c.waveCells.size()) << c.name;
        ASSERT_EQ(c.waveRows.size(), c.waveCells.size()) << c.name;
        ASSERT_EQ(result.waveCount(), static_cast<int>(c.waveCells.size())) << c.name;
        int lines = 0;
        int cells = 0;
        for (std::size_t w = 0; w < c.waveCells.size(); ++w) {
            EXPECT_EQ(ToVector(result.waves[w].columns), c.waveColumns[w]) << c.name << " wave " << w;
            EXPECT_EQ(ToVector(result.waves[w].rows), c.waveRows[w]) << c.name << " wave " << w;
            EXPECT_EQ(result.waves[w].clearedCells, c.waveCells[w]) << c.name << " wave " << w;
            lines += static_cast<int>(c.waveColumns[w].size() + c.waveRows[w].size());
            cells += c.waveCells[w];
        }
        // Totals run over all waves: the three-wave case has 3 lines and 2+3+2 = 7 cells, worth 14
        // points at two per cell.
        EXPECT_EQ(result.lines, lines) << c.name;
        EXPECT_EQ(result.clearedCells, cells) << c.name;
        EXPECT_EQ(result.cellPoints(), 2 * cells) << c.name;
        EXPECT_EQ(result.boardEmpty, c.boardEmpty) << c.name;
        // Compared with a freshly drawn board, so a cleared slot has to equal one that was never
        // filled.
        EXPECT_EQ(grid, Picture(c.after)) << c.name;
    }
}

TEST(BoardGrid, StreakPointsCountACrossingOnce) {
    const BoardGrid grid = Picture({
        ".....",
        "5....",
        "3....",
        "2.44.",
        "....1",
    });
    // Columns come first, then rows. Column 0 and row 1 share (0,1), which counts once: 3+3-1 = 5
    // cells and 10 points. The grid is const, so counting clears nothing.
    EXPECT_EQ(grid.CountCellsInLines({0}, {1}), 5);
    EXPECT_EQ(grid.AddScoreForStreak({0}, {1}), 10);
    // Row 4 is empty, and a line without cells earns nothing.
    EXPECT_EQ(grid.AddScoreForStreak({}, {4}), 0);
}

TEST(BoardGrid, BoardFullWhenNoSingleCellCanHelp) {
    BoardGrid full(5, 5);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) full.Set(x, y, true, 1);
    EXPECT_TRUE(full.CheckBoardFull());
    EXPECT_FALSE(full.CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat());

    // A default-made grid does not count as full.
    EXPECT_FALSE(BoardGrid().CheckBoardFull());

    // The free slot (0,0) sits in a column and a row already at 10 or more.
    BoardGrid blocked = Picture({
        "11111",
        "31111",
        "31111",
        "41111",
        ".6611",
    });
    // Column 0 holds 4+3+3+1 = 11 and row 0 holds 6+6+1+1 = 14, so the one free slot cannot help
    // and the board counts as full.
    EXPECT_TRUE(blocked.CheckBoardFull());
    blocked.Set(1, 0, true, 1);  // row 0 down to 9
    EXPECT_FALSE(blocked.CheckBoardFull());
    // Puts row 0 back to 14, so that the next check depends on column 0 alone. One line below 10
    // through the free slot is enough to keep the board from being full.
    blocked.Set(1, 0, true, 6);
    blocked.Set(0, 1, true, 1);  // column 0 down to 8
    EXPECT_FALSE(blocked.CheckBoardFull());
    // The sums count previewed numbers too.
    blocked.PutCellShadow({0, 0}, 2);
    EXPECT_TRUE(blocked.CheckBoardFull());
}

struct HatCase {
    const char* name;
    std::vector<std::string> board;
    // Expected numbers in the order found: rows from the bottom, then columns from the left,
    // without repeats.
    std::vector<int> values;
};

TEST(BoardGrid, MagicHatNumbers) {
    // Each number is 10 minus a line's sum, for sums from 4 to 9 in lines with a free slot. In the
    // case with rows before columns, row 0 holds 5 and gives 5, column 0 holds 6 and gives 4, and
    // column 4 holds 4 and gives 6. Row 3 is full at 8, so its missing 2 is left out.
    const HatCase cases[] = {
        {"empty board", {".....", ".....", ".....", ".....", "....."}, {}},
        {"row 2 needs 3", {".....", ".....", "1213.", ".....", "....."}, {3}},
        {"column and row both need 4", {".....", ".....", ".3...", ".3...", "..33."}, {4}},
        {"rows' needs before the columns'", {".....", "11114", ".....", ".....", "5...."}, {5, 4, 6}},
        {"a full line is ignored", {".....", ".....", ".....", ".....", "11231"}, {}},
        {"sums below 4 offer nothing", {".....", ".....", ".....", ".....", "3...."}, {}},
        {"no repeats among columns", {".....", ".....", ".....", "33...", "33..."}, {4}},
    };
    for (const HatCase& c : cases) {
        const BoardGrid::Values found = Picture(c.board).FindListValue();
        EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.values) << c.name;
    }
}

TEST(BoardGrid, MagicHatCellMatchCountsFiveCellsNotTheBoardSide) {
    const BoardGrid board = Picture({
        ".....",
        ".....",
        "1....",
        "2....",
        "4....",
    });
    // Column 0 holds 4+2+1 = 7, so 3 completes it. No line holds 8, so 2 finds no match.
    EXPECT_TRUE(board.CheckCellValueMatchValueWithRowCol(3));
    EXPECT_FALSE(board.CheckCellValueMatchValueWithRowCol(2));
    EXPECT_TRUE(board.CheckCellValueMatchValueWithRowCol(6));  // row 0 holds 4

    // A full column of three on a short board still counts; a full row of five does not.
    const BoardGrid shortBoard = Picture({
        "1....",
        "2....",
        "41111",
    });
    // Column 0 again holds 7 and has no free slot, but with three cells it still counts. Row 0
    // holds 8 in five cells and is passed over, so 2 finds no match.
    EXPECT_TRUE(shortBoard.CheckCellValueMatchValueWithRowCol(3));
    EXPECT_FALSE(shortBoard.CheckCellValueMatchValueWithRowCol(2));
}

}  // namespace
}  // namespace zubo
