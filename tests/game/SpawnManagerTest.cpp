/*
 * Tests dealing three shapes into the trays, sliding them in, clearing them and choosing one for
 * the hint. Deals are compared with ShapeGenerator run on a second Random with the same seed, so
 * both must draw the same numbers in the same order. Rules on size and value are checked over many
 * deals, with frequencies held to a statistical tolerance. Tests that deal repeatedly call
 * ClearMold and then step the engine before the next deal.
 */
#include "ShapeSceneFixture.h"

#include "shapes/ShapeGenerator.h"

#include <algorithm>
#include <cmath>

namespace zubo {
namespace {

using SpawnManagerTest = ShapeScene;

// Element k is the shape of tray k. The pointers own nothing, so they are collected anew after
// each deal.
std::vector<Shape*> Dealt(const SpawnManager& spawn) {
    return {spawn.Shape1.get(), spawn.Shape2.get(), spawn.Shape3.get()};
}

void ExpectSameAsGenerated(const Shape& shape, const ShapeGenerator::GeneratedShape& generated, int tray) {
    // A failed ASSERT leaves only this helper, not the calling test. It is needed here because the
    // loop indexes both cell lists with one counter.
    ASSERT_EQ(shape.cells.size(), generated.cells.size()) << "tray " << tray;
    for (std::size_t i = 0; i < shape.cells.size(); ++i)
        EXPECT_EQ(shape.cells[i]->cellInfo(), generated.cells[i]) << "tray " << tray;
    EXPECT_EQ(shape.rotationAngle, generated.rotationAngle) << "tray " << tray;
    EXPECT_EQ(shape.index, tray);
}

// A frequency is accepted within four standard deviations of its expectation.
void ExpectFrequency(int hits, int draws, double p, const char* what, int which) {
    const double expected = draws * p;
    // Spread of a binomial count. With 4500 draws and p = 0.3 the expectation is 1350 and sigma
    // about 30.7, so 1228 to 1472 hits pass.
    const double sigma = std::sqrt(draws * p * (1.0 - p));
    EXPECT_LE(std::abs(hits - expected), 4.0 * sigma) << what << " " << which << ": " << hits << " of " << draws;
}

TEST_F(SpawnManagerTest, ADealDrawsInTheGeneratorsOrder) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine.random().Seed(seed);
        Random mirror(seed);
        spawn->DrawShapePrefab();
        const auto expected = ShapeGenerator::DealShapes(mirror);
        const auto shapes = Dealt(*spawn);
        for (int k = 0; k < 3; ++k) ExpectSameAsGenerated(*shapes[k], expected[k], k);
        // Equal next values show that both generators stand at the same point in their sequence.
        // This uses up one number on each side, which does no harm as the next round seeds again.
        EXPECT_EQ(engine.random().NextU32(), mirror.NextU32()) << "no draw more or less than the generator's";
        EXPECT_EQ(spawn->numOfShapeOnMold, 3);
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(SpawnManagerTest, DealsKeepTheirRulesAndWeights) {
    constexpr int kDeals = 1500;
    // Indexed directly by cell count (1 to 4, slot 0 stays empty) and by cell value (0 to 6).
    std::array<int, 5> counts{};
    std::array<int, 7> values{};
    int cellsDealt = 0;
    for (int d = 0; d < kDeals; ++d) {
        spawn->DrawShapePrefab();
        int fours = 0;
        int large = 0;
        for (Shape* shape : Dealt(*spawn)) {
            const int n = shape->cellCount();
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 4);
            ++counts[static_cast<std::size_t>(n)];
            // The comparison adds 0 or 1. A four-cell shape counts in both tallies, so sizes 4, 3,
            // 1 pass the limits below while 4, 3, 3 break the one on large.
            fours += n == 4;
            large += n > 2;
            for (const Ref<Cell>& cell : shape->cells) {
                ++values[static_cast<std::size_t>(cell->value)];
                ++cellsDealt;
            }
            if (n == 4) {
                const auto v = Values(*shape);
                EXPECT_FALSE(Shape::CheckIsDeathBlock({v[0], v[1], v[2], v[3]}));
            }
        }
        EXPECT_LE(fours, 1);
        // At most two shapes above two cells means every deal holds at least one shape of one or
        // two cells.
        EXPECT_LE(large, 2);
        spawn->ClearMold();
        engine.Step();
    }
    // Chance of 1, 2, 3 and 4 cells, pooled over all trays. In 130ths they are 32, 48, 39 and 11,
    // which add up to 130. The 4500 trays should give about 1108, 1662, 1350 and 381.
    const double perTray[] = {16 / 65.0, 24 / 65.0, 3 / 10.0, 11 / 130.0};
    for (int n = 1; n <= 4; ++n)
        ExpectFrequency(counts[static_cast<std::size_t>(n)], 3 * kDeals, perTray[n - 1], "count", n);
    // The draws here are the cells actually dealt, as their number varies with the shapes. The end
    // values 0 and 6 are half as likely as 1 to 5: 2/12 + 5/6 = 1.
    for (int v = 0; v <= 6; ++v)
        ExpectFrequency(values[static_cast<std::size_t>(v)], cellsDealt, v == 0 || v == 6 ? 1 / 12.0 : 1 / 6.0, "value",
                        v);
}

// A seed whose deal draws nothing but zeros before the repair.
std::uint64_t AllZeroSeed() {
    for (std::uint64_t seed = 1; seed < 5'000'000; ++seed) {
        Random random(seed);
        // The counts and then the cells of each shape come from the same Random, in that order.
        // Another order would read different numbers and find a seed that does not suit a real
        // deal.
        const auto counts = ShapeGenerator::GenerateListShapeCount(random);
        bool zeros = true;
        for (int c : counts) {
            const auto shape = ShapeGenerator::RandomCells(c, random);
            for (const CellInfo& cell : shape.cells) zeros = zeros && cell.value == 0;
            // One non-zero value rules the seed out, so the other shapes need not be drawn.
            if (!zeros) break;
        }
        if (zeros) return seed;
    }
    // Zero means nothing was found, which is why the search starts at 1 and the caller checks for
    // 0.
    return 0;
}

TEST_F(SpawnManagerTest, AnAllZeroDealGivesTheThirdShapeNumbers) {
    const std::uint64_t seed = AllZeroSeed();
    ASSERT_NE(seed, 0u);
    engine.random().Seed(seed);
    spawn->DrawShapePrefab();
    for (int v : Values(*spawn->Shape1)) EXPECT_EQ(v, 0);
    for (int v : Values(*spawn->Shape2)) EXPECT_EQ(v, 0);
    for (const Ref<Cell>& cell : spawn->Shape3->cells) {
        EXPECT_GE(cell->value, 1);
        EXPECT_LE(cell->value, 6);
    }
    // The deal has already moved the engine's generator on, so the comparison starts a new one
    // from the same seed. Index 2 is the third shape after its numbers were put in.
    Random mirror(seed);
    ExpectSameAsGenerated(*spawn->Shape3, ShapeGenerator::DealShapes(mirror)[2], 2);
}

TEST_F(SpawnManagerTest, ShapesSlideInFromTheRightWhileTouchWaits) {
    spawn->DrawShapePrefab();
    // Start offset to the right of each tray: a width of 1080 gives 10.8.
    const float offScreen = engine.screen().width() / 100.0f;
    const auto shapes = Dealt(*spawn);
    for (int k = 0; k < 3; ++k) {
        // Comparing addresses shows that the parent is the tray itself, not merely something at
        // the same place.
        EXPECT_EQ(&shapes[k]->gameObject().parent()->transform(), &spawn->Mold(k)->transform());
        ExpectNear(shapes[k]->transform().position(), spawn->Mold(k)->transform().position() + Vec3{offScreen, 0, 0},
                   "off screen");
    }
    EXPECT_FALSE(TouchOn());
    engine.Step();
    EXPECT_TRUE(engine.tweens().IsTweening("shape1")) << "the tutorials wait on the first shape's slide";
    engine.AdvanceSeconds(0.2f);
    EXPECT_FALSE(TouchOn());
    EXPECT_GT(shapes[2]->transform().localPosition().x, 0.1f) << "still on its way";
    // Together with the 0.2 above this makes 0.27 seconds, by which time the slide must have ended
    // and touch must be back on.
    engine.AdvanceSeconds(0.07f);
    for (int k = 0; k < 3; ++k) ExpectNear(shapes[k]->transform().localPosition(), {}, "in the tray");
    EXPECT_TRUE(TouchOn());
    EXPECT_FALSE(engine.tweens().IsTweening("shape1"));
}

TEST_F(SpawnManagerTest, ClearMoldEmptiesTheTrays) {
    spawn->DrawShapePrefab();
    Settle();
    // A child that was never dealt, so clearing only Shape1 to Shape3 would leave it behind and
    // fail the child count.
    engine.CreateObject("left over", spawn->Mold2.get());
    spawn->ClearMold();
    engine.Step();
    EXPECT_FALSE(spawn->Shape1);
    EXPECT_FALSE(spawn->Shape2);
    EXPECT_FALSE(spawn->Shape3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(spawn->Mold(k)->childCount(), 0u);
}

TEST_F(SpawnManagerTest, TheHintPointsAtTheLargestUnplacedShape) {
    const ShapeInfo pair = Info({CellInfo({-0.5f, 0.5f}, 1), CellInfo({0.5f, 0.5f}, 2)}, 0, 0);
    // Same cells as l but already placed. If placed shapes counted, the tie would go to this lower
    // tray and the hint would give Mold2 instead of Mold3.
    const ShapeInfo placedL = Info({CellInfo({1, 0}, 1), CellInfo({0, 0}, 2), CellInfo({0, 1}, 3)}, 1, 0, true);
    const ShapeInfo l = Info({CellInfo({1, 0}, 1), CellInfo({0, 0}, 2), CellInfo({0, 1}, 3)}, 2, 0);
    Restore(pair, placedL, l);
    EXPECT_EQ(spawn->GetAnyShapeOnMold(), spawn->Mold3.get());
    EXPECT_EQ(spawn->GetShapeOnDrag(), nullptr);
    spawn->ClearMold();
    engine.Step();
    Restore(pair, Single(1), pair);
    EXPECT_EQ(spawn->GetAnyShapeOnMold(), spawn->Mold1.get()) << "ties go to the lower tray";
    spawn->ClearMold();
    engine.Step();
    EXPECT_EQ(spawn->GetAnyShapeOnMold(), nullptr);
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

TEST_F(SpawnManagerTest, ADealThatLeavesNoMoveKeepsTouchOff) {
    // With all 25 slots filled, no shape of any size can be put down.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            CellMold* slot = board->SlotAt(x, y);
            slot->IsFilledByCell = true;
            slot->value = 1;
        }
    struct Case {
        const char* name;
        // True deals with DrawShapePrefab(false), the call after a clearing; false uses the call
        // without an argument.
        bool variantB;
    };
    for (const Case& c : {Case{"after a clearing", true}, Case{"at a start", false}}) {
        SCOPED_TRACE(c.name);
        // Turned on for each case, so that touch being off at the end comes from this deal and not
        // from the one before.
        SetTouch(true);
        if (c.variantB)
            spawn->DrawShapePrefab(false);
        else
            spawn->DrawShapePrefab();
        // Longer than the slide, so a deal that gave touch back on arrival would show it by now.
        engine.AdvanceSeconds(0.3f);
        EXPECT_FALSE(TouchOn()) << "the game-over flow owns input now";
        spawn->ClearMold();
        engine.Step();
    }
    // Read after both cases have run, so the deal at a start must not have moved the stage on from
    // HatOffer.
    EXPECT_EQ(controller->gameover, GameOverStage::HatOffer)
        << "only the deal after a clearing runs the game-over check";
}

}  // namespace
}  // namespace zubo
