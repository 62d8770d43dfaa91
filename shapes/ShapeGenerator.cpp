/*
 * Builds random shapes from weighted draws on the caller's Random. DealShapes chains the steps:
 * three cell counts, then values and a layout for each shape, then the all-zero repair over the
 * finished deal. The functions keep no state of their own, so a result depends on the arguments
 * and the order of draws; adding or moving a draw changes what a seed gives. ChangePos and
 * RotationAngleAfterTurn draw nothing and map one pose of a shape to the next.
 */
#include "shapes/ShapeGenerator.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// Every pattern of fives and sixes with at least two sixes.
constexpr std::array<ShapeGenerator::Values, 11> kDeathBlocks{{
    {6, 6, 6, 6},
    {6, 6, 5, 6},
    {6, 6, 6, 5},
    {6, 5, 6, 6},
    {5, 6, 6, 6},
    {5, 6, 5, 6},
    {6, 5, 6, 5},
    {5, 5, 6, 6},
    {6, 5, 5, 6},
    {6, 6, 5, 5},
    {5, 6, 6, 5},
}};

// The tolerance absorbs float rounding; block squares lie at least one unit apart, so two of them
// never match.
bool SamePosition(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 1e-5f; }

ShapeGenerator::Layout MakeLayout(std::initializer_list<Vec2> positions, int angle) {
    ShapeGenerator::Layout layout;
    for (Vec2 p : positions) layout.positions.push_back(p);
    layout.rotationAngle = angle;
    return layout;
}

}  // namespace

int ShapeGenerator::WeightedIndex(std::span<const int> weights, Random& random) {
    int total = 0;
    for (int w : weights) total += w;
    // The upper bound is exclusive, hence total + 1 to let r reach total.
    const int r = random.Range(1, total + 1);
    int before = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int after = before + weights[i];
        // Each entry owns the range (before, after]. With weights 20, 30, 30, 10, a draw of 20
        // gives index 0 and 21 gives index 1. A zero weight has an empty range and is never
        // picked.
        if (before < r && r <= after) return static_cast<int>(i);
        before = after;
    }
    return -1;
}

int ShapeGenerator::RandomCellCount(Random& random) {
    const int i = WeightedIndex(kCellCountWeights, random);
    // Index 0 stands for one cell. A count of 0 makes RandomCells return an empty shape.
    return i < 0 ? 0 : i + 1;
}

int ShapeGenerator::RandomCellValue(Random& random) {
    const int i = WeightedIndex(kCellValueWeights, random);
    // The index is the value itself: 0 and 6 each come up 50 times in 600, the values between them
    // 100 times.
    return i < 0 ? 0 : i;
}

ShapeGenerator::Values ShapeGenerator::GenerateCellsValue(Random& random) {
    Values values{};
    for (int& v : values) v = RandomCellValue(random);
    return values;
}

bool ShapeGenerator::CheckIsDeathBlock(const Values& values) {
    // Order matters in the comparison, so the table has to list each arrangement separately. {5,
    // 5, 5, 6} passes with its single six, {6, 6, 6, 4} because of the 4.
    return std::find(kDeathBlocks.begin(), kDeathBlocks.end(), values) != kDeathBlocks.end();
}

void ShapeGenerator::ClearDeathBlocks(Values& values, Random& random) {
    while (CheckIsDeathBlock(values)) values = GenerateCellsValue(random);
}

ShapeGenerator::Counts ShapeGenerator::GenerateListShapeCount(Random& random) {
    // Redraws all three counts until both limits hold: {4, 4, 1} fails on two fours, {3, 3, 3} on
    // three large shapes, while {4, 3, 2} passes.
    for (;;) {
        Counts counts{};
        for (int& c : counts) c = RandomCellCount(random);
        const auto fours = std::count(counts.begin(), counts.end(), 4);
        const auto large = std::count_if(counts.begin(), counts.end(), [](int c) { return c > 2; });
        if (fours <= 1 && large <= 2) return counts;
    }
}

// The angle must fit the step from the first cell to the second, because GetListCellNeighbour
// finds that step by angle alone. At 45 the step is (1, 1), which is around[2].
ShapeGenerator::Layout ShapeGenerator::RandomShape2Cells(Random& random) {
    switch (random.Range(1, 5)) {
        case 1: return MakeLayout({{-0.5f, 0}, {0.5f, 1}}, 45);
        case 2: return MakeLayout({{-0.5f, 1}, {0.5f, 0}}, 135);
        case 3: return MakeLayout({{0, 0}, {0, 1}}, 90);
        default: return MakeLayout({{-0.5f, 0.5f}, {0.5f, 0.5f}}, 0);
    }
}

ShapeGenerator::Layout ShapeGenerator::RandomShape3Cells(Random& random) {
    // cells[1] is always the corner of the L.
    switch (random.Range(1, 5)) {
        // From the main cell (0, 0) the others lie at (0, 1) and (1, 1), the same offsets
        // GetListCellNeighbour gives for 270. Reordering the cells here would break that match.
        case 1: return MakeLayout({{0, 0}, {0, 1}, {1, 1}}, 270);
        case 2: return MakeLayout({{0, 1}, {1, 1}, {1, 0}}, 180);
        case 3: return MakeLayout({{1, 1}, {1, 0}, {0, 0}}, 90);
        default: return MakeLayout({{1, 0}, {0, 0}, {0, 1}}, 0);
    }
}

std::optional<ShapeGenerator::Layout> ShapeGenerator::FixedLayout(int count) {
    if (count == 1) return MakeLayout({cellPositions[0]}, 0);
    if (count == 4) return MakeLayout({cellPositions[0], cellPositions[1], cellPositions[2], cellPositions[3]}, 0);
    return std::nullopt;
}

std::optional<ShapeGenerator::Offsets> ShapeGenerator::GetListCellNeighbour(int count, int angle) {
    const auto& around = list8ElementsAround;
    switch (count) {
        case 2:
            switch (angle) {
                case 0: return Offsets{around[3]};
                case 45: return Offsets{around[2]};
                case 90: return Offsets{around[1]};
                case 135: return Offsets{around[4]};
                default: return Offsets{};
            }
        case 3:
            switch (angle) {
                case 0: return Offsets{around[7], around[0]};
                case 90: return Offsets{around[5], around[6]};
                case 180: return Offsets{around[3], around[4]};
                case 270: return Offsets{around[1], around[2]};
                default: return Offsets{};
            }
        case 4: return Offsets{around[1], around[2], around[3]};
        default: return std::nullopt;
    }
}

Vec2 ShapeGenerator::ChangePos(Vec2 pos) {
    for (std::size_t i = 0; i < cellPositions.size(); ++i) {
        // One step back in the clockwise list is a counter-clockwise turn: (0, 0) at index 0 goes
        // to index 3, (1, 0). Adding the size first keeps the unsigned index from dropping below
        // zero.
        if (SamePosition(pos, cellPositions[i]))
            return cellPositions[(i + cellPositions.size() - 1) % cellPositions.size()];
    }
    return {0, 0};
}

int ShapeGenerator::RotationAngleAfterTurn(int count, int angle) {
    switch (count) {
        case 2: {
            // Pairs alternate between the straight and between the diagonal layouts.
            const int turned = angle + 90;
            // 45 goes to 135 and back, 0 to 90 and back.
            if (turned == 225) return 45;
            if (turned == 180) return 0;
            return turned;
        }
        case 3: {
            // Keeps step with ChangePos: turning each cell of the angle 0 layout gives (1, 1), (1,
            // 0), (0, 0), which is the layout for 90.
            const int turned = angle + 90;
            return turned == 360 ? 0 : turned;
        }
        case 4: return 0;
        default: return angle;
    }
}

ShapeGenerator::GeneratedShape ShapeGenerator::RandomCells(int count, Random& random) {
    GeneratedShape shape;
    // An invalid count returns before any draw, so the random sequence stays untouched.
    if (count < 1 || count > 4) return shape;
    Values values{-1, -1, -1, -1};
    for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = RandomCellValue(random);
    // Has to run before the layout draw, since each redraw takes four more numbers from the
    // sequence.
    if (count == 4) ClearDeathBlocks(values, random);

    std::optional<Layout> layout = FixedLayout(count);
    // Only two and three cells spend a draw on their layout.
    if (!layout) layout = count == 2 ? RandomShape2Cells(random) : RandomShape3Cells(random);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        shape.cells.push_back(CellInfo(layout->positions[at], values[at]));
    }
    shape.rotationAngle = layout->rotationAngle;
    return shape;
}

bool ShapeGenerator::RepairAllZeroDeal(std::span<const int> first, std::span<const int> second, std::span<int> third,
                                       Random& random) {
    // An empty list also counts as all zero.
    auto allZero = [](auto values) { return std::all_of(values.begin(), values.end(), [](int v) { return v == 0; }); };
    if (!allZero(first) || !allZero(second) || !allZero(third)) return false;

    static constexpr std::array<int, 6> kNumbers{1, 2, 3, 4, 5, 6};
    // Range gives indices 0 to 5, so here the six values are equally likely, unlike in
    // RandomCellValue.
    for (int& v : third) v = kNumbers[static_cast<std::size_t>(random.Range(0, 6))];
    if (third.size() == 4) {
        // ClearDeathBlocks works on a fixed array of four, so the values go through a copy and
        // back into the caller's span.
        Values values{third[0], third[1], third[2], third[3]};
        ClearDeathBlocks(values, random);
        std::copy(values.begin(), values.end(), third.begin());
    }
    return true;
}

std::array<ShapeGenerator::GeneratedShape, 3> ShapeGenerator::DealShapes(Random& random) {
    const Counts counts = GenerateListShapeCount(random);
    std::array<GeneratedShape, 3> shapes;
    for (std::size_t k = 0; k < shapes.size(); ++k) shapes[k] = RandomCells(counts[k], random);

    // Collected in cell order, so that values[2][i] can be written back to cell i of the third
    // shape after a repair.
    std::array<FixedList<int, 4>, 3> values;
    for (std::size_t k = 0; k < shapes.size(); ++k)
        for (const CellInfo& cell : shapes[k].cells) values[k].push_back(cell.value);
    if (RepairAllZeroDeal(values[0], values[1], values[2], random)) {
        for (std::size_t i = 0; i < shapes[2].cells.size(); ++i) shapes[2].cells[i].value = values[2][i];
    }
    return shapes;
}

}  // namespace zubo
