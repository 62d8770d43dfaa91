/*
 * Checks the rules by which new shapes are drawn: how many cells they have, which values and
 * layouts, how they turn and what a whole deal of three may contain. Exact rules are tested on
 * tables, on full enumeration or by replaying a draw on a second generator with the same seed.
 * Random behaviour is tested by counting many draws and comparing the counts with the expected
 * probability. Every generator is seeded with a fixed number, so a run repeats its draws and a
 * failure can be reproduced. The later tests build on the earlier ones: deals are judged with the
 * same death block check that is first tested by itself.
 */
#include "shapes/ShapeGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace zubo {
namespace {

using Values = ShapeGenerator::Values;

// A frequency is accepted within four standard deviations of its expectation.
void ExpectFrequency(int hits, int draws, double p, const char* what, int which) {
    const double expected = draws * p;
    // Spread of a count of independent draws. For 8000 draws at 0.25 the expectation is 2000 and
    // sigma is about 38.7, so counts from 1846 to 2154 pass.
    const double sigma = std::sqrt(draws * p * (1.0 - p));
    EXPECT_LE(std::abs(hits - expected), 4.0 * sigma) << what << " " << which << ": " << hits << " of " << draws;
}

// Copies the cells into a vector, so that layouts with different numbers of cells can be compared
// with the same table type.
std::vector<Vec2> Positions(const ShapeGenerator::Layout& layout) {
    return {layout.positions.begin(), layout.positions.end()};
}

TEST(ShapeGenerator, WeightedDrawTakesOneNumberFromOneToTotal) {
    // Values: 1..50 -> 0, then a hundred per value 1..5, 551..600 -> 6.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        // A twin with the same seed sees the same numbers, so the test can repeat the draw and
        // work out the result on its own.
        Random mirror(seed);
        const int r = mirror.Range(1, 601);
        // Integer division groups the hundreds: 150 gives 99 / 100 + 1 = 1, while 151 gives 100 /
        // 100 + 1 = 2. The last hundred, 451 to 550, gives 5.
        const int expected = r <= 50 ? 0 : r <= 550 ? (r - 51) / 100 + 1 : 6;
        EXPECT_EQ(ShapeGenerator::RandomCellValue(random), expected) << "seed " << seed;
        // Equal next numbers show that both generators have advanced by the same amount, so the
        // weighted draw used up exactly one Range call.
        EXPECT_EQ(random.NextU32(), mirror.NextU32()) << "seed " << seed;
    }
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        Random mirror(seed);
        const int r = mirror.Range(1, 91);
        // The limits are running sums of the weights 20, 30, 30 and 10 for one to four cells,
        // which add up to 90.
        const int expected = r <= 20 ? 1 : r <= 50 ? 2 : r <= 80 ? 3 : 4;
        EXPECT_EQ(ShapeGenerator::RandomCellCount(random), expected) << "seed " << seed;
    }
    const int none[] = {0, 0};
    Random random(3);
    // With a total weight of zero there is nothing to choose, and the answer is -1. A caller must
    // not use it as an index.
    EXPECT_EQ(ShapeGenerator::WeightedIndex(none, random), -1);
}

TEST(ShapeGenerator, CountsAndValuesFollowTheirWeights) {
    // One generator feeds both kinds of draw in turn, as the numbers are independent.
    Random random(2024);
    constexpr int kDraws = 90000;
    // Indexed by the cell count itself, so entry 0 exists only to show that a shape without cells
    // is not drawn.
    std::array<int, 5> counts{};
    std::array<int, 7> values{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(ShapeGenerator::RandomCellCount(random))];
        ++values[static_cast<std::size_t>(ShapeGenerator::RandomCellValue(random))];
    }
    EXPECT_EQ(counts[0], 0);
    // The weights over their total: for one cell 90000 * 20 / 90 = 20000 hits are expected.
    const double countP[] = {20 / 90.0, 30 / 90.0, 30 / 90.0, 10 / 90.0};
    for (int c = 1; c <= 4; ++c)
        ExpectFrequency(counts[static_cast<std::size_t>(c)], kDraws, countP[c - 1], "count", c);
    for (int v = 0; v <= 6; ++v) {
        // Values 0 and 6 weigh 50 of 600 and the others 100 of 600, so each end value comes half
        // as often as a middle one.
        const double p = (v == 0 || v == 6) ? 1 / 12.0 : 1 / 6.0;
        ExpectFrequency(values[static_cast<std::size_t>(v)], kDraws, p, "value", v);
    }
}

TEST(ShapeGenerator, DeathBlocksAreFivesAndSixesWithTwoSixes) {
    EXPECT_TRUE(ShapeGenerator::CheckIsDeathBlock({5, 6, 5, 6}));
    EXPECT_TRUE(ShapeGenerator::CheckIsDeathBlock({6, 6, 6, 6}));
    // One six is not enough, however many fives stand beside it.
    EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock({6, 5, 5, 5}));
    EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock({5, 5, 5, 5}));
    // Two sixes alone do not make a death block either: a single value other than five or six
    // rules it out.
    EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock({6, 6, 0, 0}));
    int deathBlocks = 0;
    // Runs through all 7 * 7 * 7 * 7 = 2401 squares and compares the check with the rule written
    // out independently.
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; b <= 6; ++b)
            for (int c = 0; c <= 6; ++c)
                for (int d = 0; d <= 6; ++d) {
                    const Values v{a, b, c, d};
                    const bool fivesAndSixes = std::all_of(v.begin(), v.end(), [](int x) { return x == 5 || x == 6; });
                    const bool expected = fivesAndSixes && std::count(v.begin(), v.end(), 6) >= 2;
                    EXPECT_EQ(ShapeGenerator::CheckIsDeathBlock(v), expected) << a << b << c << d;
                    deathBlocks += expected ? 1 : 0;
                }
    // Choosing the places of the sixes among four cells gives 6 ways for two, 4 for three and 1
    // for four, together 11.
    EXPECT_EQ(deathBlocks, 11);
}

TEST(ShapeGenerator, ClearDeathBlocksRedrawsOnlyWhenNeeded) {
    Random random(11);
    // Never passed to the function, so it still stands at the start of the stream and shows
    // whether the other one was used.
    Random untouched(11);
    Values fine{6, 5, 5, 5};
    ShapeGenerator::ClearDeathBlocks(fine, random);
    EXPECT_EQ(fine, (Values{6, 5, 5, 5}));
    // A square that is already fine must cost no random number, or each later draw from the same
    // generator would shift.
    EXPECT_EQ(random.NextU32(), untouched.NextU32());

    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Random r(seed);
        // A death block with exactly two sixes, so the redraw really has to happen for each seed.
        Values v{6, 6, 5, 5};
        ShapeGenerator::ClearDeathBlocks(v, r);
        EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock(v)) << seed;
        for (int x : v) EXPECT_TRUE(x >= 0 && x <= 6) << seed;
    }
}

TEST(ShapeGenerator, TrayCountsKeepTheDealRules) {
    Random random(99);
    constexpr int kDeals = 60000;
    std::array<int, 5> perTray{};
    bool sawOneFourThree = false;
    bool sawThreeThreeTwo = false;
    for (int i = 0; i < kDeals; ++i) {
        const ShapeGenerator::Counts counts = ShapeGenerator::GenerateListShapeCount(random);
        // At most one square per deal, and at most two shapes with more than two cells; a square
        // counts towards both limits.
        EXPECT_LE(std::count(counts.begin(), counts.end(), 4), 1);
        EXPECT_LE(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 2; }), 2);
        for (int c : counts) ++perTray[static_cast<std::size_t>(c)];
        // These deals sit right at the limits. Seeing them shows that the rules do not forbid more
        // than they should.
        sawOneFourThree = sawOneFourThree || counts == ShapeGenerator::Counts{1, 4, 3};
        sawThreeThreeTwo = sawThreeThreeTwo || counts == ShapeGenerator::Counts{3, 3, 2};
    }
    EXPECT_TRUE(sawOneFourThree);
    EXPECT_TRUE(sawThreeThreeTwo);
    EXPECT_EQ(perTray[0], 0);
    // The shares that come from three draws with weights 20, 30, 30 and 10 when only deals within
    // both limits are kept. Writing small, three and four as 5, 3 and 1, the allowed deals weigh
    // 125 + 225 + 75 + 135 + 90 = 650. Fours take 75 + 90 = 165 of the 3 * 650 = 1950 places,
    // which is 11/130.
    const double p[] = {16 / 65.0, 24 / 65.0, 3 / 10.0, 11 / 130.0};
    for (int c = 1; c <= 4; ++c)
        ExpectFrequency(perTray[static_cast<std::size_t>(c)], 3 * kDeals, p[c - 1], "tray count", c);
}

// One expected layout. The main cell comes first, and the order of the rest matters because the
// lists are compared entry by entry.
struct LayoutCase {
    int count;
    int angle;
    std::vector<Vec2> positions;
};

// Every layout's neighbour offsets are its cells' positions relative to the main cell.
TEST(ShapeGenerator, LayoutsMatchTheirNeighbourOffsets) {
    const LayoutCase layouts[] = {
        {2, 45, {{-0.5f, 0}, {0.5f, 1}}},
        {2, 135, {{-0.5f, 1}, {0.5f, 0}}},
        {2, 90, {{0, 0}, {0, 1}}},
        {2, 0, {{-0.5f, 0.5f}, {0.5f, 0.5f}}},
        {3, 270, {{0, 0}, {0, 1}, {1, 1}}},
        {3, 180, {{0, 1}, {1, 1}, {1, 0}}},
        {3, 90, {{1, 1}, {1, 0}, {0, 0}}},
        {3, 0, {{1, 0}, {0, 0}, {0, 1}}},
        {4, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const LayoutCase& c : layouts) {
        const auto offsets = ShapeGenerator::GetListCellNeighbour(c.count, c.angle);
        ASSERT_TRUE(offsets.has_value()) << c.count << "/" << c.angle;
        // The main cell is not its own neighbour, so the list is one shorter than the layout.
        // Stopping here also keeps the loop below inside the list.
        ASSERT_EQ(offsets->size() + 1, c.positions.size()) << c.count << "/" << c.angle;
        // For three cells at 180 the main cell is (0, 1), so the neighbours (1, 1) and (1, 0)
        // become the offsets (1, 0) and (1, -1).
        for (std::size_t i = 1; i < c.positions.size(); ++i)
            EXPECT_EQ((*offsets)[i - 1], c.positions[i] - c.positions[0]) << c.count << "/" << c.angle << " cell " << i;
    }

    // The draws give exactly these layouts, each about a quarter of the time.
    for (int count : {2, 3}) {
        Random random(static_cast<std::uint64_t>(count));
        std::map<int, int> seen;
        constexpr int kDraws = 8000;
        for (int i = 0; i < kDraws; ++i) {
            const ShapeGenerator::Layout layout =
                count == 2 ? ShapeGenerator::RandomShape2Cells(random) : ShapeGenerator::RandomShape3Cells(random);
            ++seen[layout.rotationAngle];
            const auto match = std::find_if(std::begin(layouts), std::end(layouts), [&](const LayoutCase& c) {
                return c.count == count && c.angle == layout.rotationAngle;
            });
            // Has to stop the test on a miss, because the next line reads through match.
            ASSERT_NE(match, std::end(layouts)) << count << "/" << layout.rotationAngle;
            EXPECT_EQ(Positions(layout), match->positions) << count << "/" << layout.rotationAngle;
        }
        // The frequency loop visits only angles that occurred, so a layout that is never drawn has
        // to be caught here.
        ASSERT_EQ(seen.size(), 4u) << count;
        for (const auto& [angle, hits] : seen) ExpectFrequency(hits, kDraws, 0.25, "layout angle", angle);
    }
}

TEST(ShapeGenerator, NeighbourListsForOddShapes) {
    // Two kinds of nothing: a cell count without neighbour lists gives no value at all, while a
    // known count with an unknown angle gives a list that is present but empty. Callers have to
    // tell them apart before reading the list.
    EXPECT_FALSE(ShapeGenerator::GetListCellNeighbour(1, 0).has_value());
    EXPECT_FALSE(ShapeGenerator::GetListCellNeighbour(5, 0).has_value());
    EXPECT_TRUE(ShapeGenerator::GetListCellNeighbour(2, 180)->empty());
    EXPECT_TRUE(ShapeGenerator::GetListCellNeighbour(3, 45)->empty());
    // A square looks the same after each quarter turn, so its angle makes no difference.
    EXPECT_EQ(ShapeGenerator::GetListCellNeighbour(4, 270), ShapeGenerator::GetListCellNeighbour(4, 0));
}

TEST(ShapeGenerator, QuarterTurns) {
    struct PosCase {
        Vec2 before;
        Vec2 after;
    };
    // The four corners go round in a ring: (0, 0) to (1, 0) to (1, 1) to (0, 1) and back. A tiny
    // rounding error still counts as the corner, and a position that is no corner falls to (0, 0).
    const PosCase positions[] = {
        {{0, 0}, {1, 0}},         {{0, 1}, {0, 0}},       {{1, 1}, {0, 1}}, {{1, 0}, {1, 1}},
        {{1.000001f, 0}, {1, 1}}, {{0.5f, 0.5f}, {0, 0}}, {{2, 0}, {0, 0}},
    };
    for (const PosCase& c : positions)
        EXPECT_EQ(ShapeGenerator::ChangePos(c.before), c.after) << c.before.x << "," << c.before.y;

    struct AngleCase {
        int count;
        int before;
        int after;
    };
    // Pairs swap between two angles, 0 with 90 and 45 with 135. Three cells step by 90 and wrap
    // from 270 to 0, four cells end at 0, and a single cell keeps the angle it has.
    const AngleCase angles[] = {
        {2, 0, 90},    {2, 90, 0},  {2, 45, 135}, {2, 135, 45}, {3, 0, 90}, {3, 90, 180},
        {3, 180, 270}, {3, 270, 0}, {4, 0, 0},    {4, 90, 0},   {1, 0, 0},  {1, 90, 90},
    };
    for (const AngleCase& c : angles)
        EXPECT_EQ(ShapeGenerator::RotationAngleAfterTurn(c.count, c.before), c.after) << c.count << "/" << c.before;
}

TEST(ShapeGenerator, TurningAnLCellByCellGivesTheNextLayout) {
    std::map<int, std::vector<Vec2>> layouts;
    Random random(5);
    // Draws until all four L layouts have turned up, so the expected values come from the
    // generator itself and not from a second table.
    while (layouts.size() < 4) {
        const ShapeGenerator::Layout layout = ShapeGenerator::RandomShape3Cells(random);
        layouts[layout.rotationAngle] = Positions(layout);
    }
    std::vector<Vec2> cells = layouts[0];
    int angle = 0;
    for (int turn = 1; turn <= 4; ++turn) {
        for (Vec2& p : cells) p = ShapeGenerator::ChangePos(p);
        angle = ShapeGenerator::RotationAngleAfterTurn(3, angle);
        // Order counts too: from layout 0 the cells (1, 0), (0, 0), (0, 1) become (1, 1), (1, 0),
        // (0, 0), which is layout 90 cell by cell. So the main cell stays first after a turn.
        EXPECT_EQ(cells, layouts[angle]) << "turn " << turn;
    }
    EXPECT_EQ(angle, 0);
}

TEST(ShapeGenerator, NewShapes) {
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Random random(seed);
        for (int count = 1; count <= 4; ++count) {
            // The four sizes share one generator, so the larger shapes are drawn from a stream
            // already advanced by the smaller ones.
            const ShapeGenerator::GeneratedShape shape = ShapeGenerator::RandomCells(count, random);
            ASSERT_EQ(static_cast<int>(shape.cells.size()), count);
            for (const CellInfo& cell : shape.cells) EXPECT_TRUE(cell.value >= 0 && cell.value <= 6);
            if (count == 1) {
                EXPECT_EQ(shape.cells[0].position, Vec2(0, 0));
                EXPECT_EQ(shape.rotationAngle, 0);
            }
            if (count == 4) {
                EXPECT_EQ(shape.rotationAngle, 0);
                Values values{};
                for (std::size_t i = 0; i < 4; ++i) {
                    // The square's cells must follow the order of cellPositions, since values are
                    // matched to places by index.
                    EXPECT_EQ(shape.cells[i].position, ShapeGenerator::cellPositions[i]);
                    values[i] = shape.cells[i].value;
                }
                EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock(values)) << seed;
            }
        }
    }
    Random random(1);
    // Counts outside one to four give a shape without cells instead of failing.
    EXPECT_TRUE(ShapeGenerator::RandomCells(0, random).cells.empty());
    EXPECT_TRUE(ShapeGenerator::RandomCells(5, random).cells.empty());
}

TEST(ShapeGenerator, AllZeroDealRepairsTheThirdShape) {
    Random random(8);
    const std::vector<int> zeros2{0, 0};
    const std::vector<int> zeros1{0};

    std::vector<int> third{0, 0, 3};
    // The third shape already holds a 3, so the deal is not all zero: the function reports false
    // and leaves the line alone.
    EXPECT_FALSE(ShapeGenerator::RepairAllZeroDeal(zeros2, zeros1, third, random));
    EXPECT_EQ(third, (std::vector<int>{0, 0, 3}));
    std::vector<int> zerosAgain{0, 0};
    // Here the third shape is all zero but the first holds a 1, which is enough to make a repair
    // unnecessary.
    EXPECT_FALSE(ShapeGenerator::RepairAllZeroDeal(std::vector<int>{0, 1}, zeros1, zerosAgain, random));
    EXPECT_EQ(zerosAgain, (std::vector<int>{0, 0}));

    std::array<int, 7> seen{};
    for (int i = 0; i < 4000; ++i) {
        // Starts from zeros again in each pass, as a repaired line would no longer trigger a
        // repair.
        std::vector<int> line{0, 0, 0};
        ASSERT_TRUE(ShapeGenerator::RepairAllZeroDeal(zeros2, zeros1, line, random));
        for (int v : line) {
            ASSERT_TRUE(v >= 1 && v <= 6) << v;
            ++seen[static_cast<std::size_t>(v)];
        }
    }
    // Three values in each of 4000 repairs make 12000, so about 2000 are expected for each value
    // from 1 to 6. A zero is not among them.
    for (int v = 1; v <= 6; ++v) ExpectFrequency(seen[static_cast<std::size_t>(v)], 12000, 1 / 6.0, "repair value", v);

    // A repaired square of fives and sixes is redrawn like any four-cell deal, so it never keeps a death block.
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> square{0, 0, 0, 0};
        ASSERT_TRUE(ShapeGenerator::RepairAllZeroDeal(zeros2, zeros1, square, random));
        EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock({square[0], square[1], square[2], square[3]}));
    }
}

TEST(ShapeGenerator, DealsKeepEveryRule) {
    Random random(31337);
    for (int deal = 0; deal < 20000; ++deal) {
        // Checks the finished deal, after counts, layouts, values and repairs have all played
        // their part, so a later step that broke an earlier rule would show here.
        const std::array<ShapeGenerator::GeneratedShape, 3> shapes = ShapeGenerator::DealShapes(random);
        int fours = 0;
        int large = 0;
        bool anyNonZero = false;
        for (const ShapeGenerator::GeneratedShape& shape : shapes) {
            const auto count = static_cast<int>(shape.cells.size());
            ASSERT_TRUE(count >= 1 && count <= 4);
            fours += count == 4 ? 1 : 0;
            // Squares are included, so a deal with one square has room for only one three-cell
            // shape.
            large += count > 2 ? 1 : 0;
            // Gathered over all three shapes, because a single shape may well be all zero as long
            // as the deal is not.
            for (const CellInfo& cell : shape.cells) anyNonZero = anyNonZero || cell.value != 0;
            if (count == 4) {
                const Values values{shape.cells[0].value, shape.cells[1].value, shape.cells[2].value,
                                    shape.cells[3].value};
                EXPECT_FALSE(ShapeGenerator::CheckIsDeathBlock(values)) << "deal " << deal;
            }
        }
        EXPECT_LE(fours, 1) << "deal " << deal;
        EXPECT_LE(large, 2) << "deal " << deal;
        EXPECT_TRUE(anyNonZero) << "deal " << deal;
    }

    // A seed replays its deals.
    Random a(404);
    Random b(404);
    for (int deal = 0; deal < 50; ++deal) {
        const auto first = ShapeGenerator::DealShapes(a);
        const auto second = ShapeGenerator::DealShapes(b);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(first[k].cells, second[k].cells);
            EXPECT_EQ(first[k].rotationAngle, second[k].rotationAngle);
        }
    }
}

}  // namespace
}  // namespace zubo
