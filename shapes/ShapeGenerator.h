#pragma once

#include "board/CellInfo.h"
#include "board/FixedList.h"
#include "platform/Random.h"
#include "platform/Vec2.h"

#include <array>
#include <optional>
#include <span>

namespace zubo {

// How new shapes come about: the weighted cell counts and values, the layouts and their
// rotation angles, the forbidden four-cell patterns, the deal's count rule and its all-zero
// repair. Pure values over a Random, so a seed replays the same deals; the draws happen in the
// order the tray code makes them.
class ShapeGenerator {
public:
    static constexpr std::array<int, 4> kCellCountWeights{20, 30, 30, 10};                   // 1..4 cells
    static constexpr std::array<int, 7> kCellValueWeights{50, 100, 100, 100, 100, 100, 50};  // 0..6
    // A 2x2 block clockwise from its lower-left square; the four-cell shape's fixed layout.
    static constexpr std::array<Vec2, 4> cellPositions{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    // The eight neighbours clockwise from the upper left.
    static constexpr std::array<Vec2, 8> list8ElementsAround{
        {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}}};

    using Values = std::array<int, 4>;
    using Offsets = FixedList<Vec2, 3>;
    using Counts = std::array<int, 3>;

    struct Layout {
        FixedList<Vec2, 4> positions;  // cell positions in cell order; cells[0] is the main cell
        int rotationAngle = 0;
    };
    struct GeneratedShape {
        FixedList<CellInfo, 4> cells;
        int rotationAngle = 0;
    };

    // Draws r in 1..total and walks the weights; -1 if none matches (only with no positive weight).
    static int WeightedIndex(std::span<const int> weights, Random& random);
    static int RandomCellCount(Random& random);
    static int RandomCellValue(Random& random);
    static Values GenerateCellsValue(Random& random);

    // Values in cellPositions order; only fives and sixes with at least two sixes are refused.
    static bool CheckIsDeathBlock(const Values& values);
    // Redraws all four values until they are no death block.
    static void ClearDeathBlocks(Values& values, Random& random);

    // Three counts for the trays: at most one four-cell shape and at most two of three or more cells.
    static Counts GenerateListShapeCount(Random& random);

    static Layout RandomShape2Cells(Random& random);
    static Layout RandomShape3Cells(Random& random);
    // Layout of 1 and 4 cells (no draw); nothing for other counts.
    static std::optional<Layout> FixedLayout(int count);

    // Offsets of cells 1.. from the main cell; no list for one cell (or an unknown count), an
    // empty list for an unknown angle.
    static std::optional<Offsets> GetListCellNeighbour(int count, int angle);
    // A quarter turn counter-clockwise inside the 2x2 block; unknown positions go to (0, 0).
    static Vec2 ChangePos(Vec2 pos);
    static int RotationAngleAfterTurn(int count, int angle);

    // One new shape: values, death-block redraw for four cells, then the layout. Count 1..4.
    static GeneratedShape RandomCells(int count, Random& random);
    // When every cell of the deal is 0, the third shape gets values 1..6 (and no death block).
    // Returns whether it did.
    static bool RepairAllZeroDeal(std::span<const int> first, std::span<const int> second, std::span<int> third,
                                  Random& random);
    // A whole deal as the trays get it: counts, three shapes in tray order, the repair.
    static std::array<GeneratedShape, 3> DealShapes(Random& random);
};

}  // namespace zubo
