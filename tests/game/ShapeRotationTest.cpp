/*
 * Turns shapes a quarter at a time, counterclockwise, and compares angle, grid positions, cell
 * values and tray layout with a table of expected states. A table entry holds a starting record
 * and the states after successive turns of the same shape, so a turn starts from the result of the
 * one before. Further tests save a turned shape and restore it, and check the step that moves a
 * single grid point around the 2 by 2 block.
 */
#include "ShapeSceneFixture.h"

namespace zubo {
namespace {

using ShapeRotation = ShapeScene;

// Positions and values are parallel lists in the order of shape.cells. The first entry is the main
// cell, from which the neighbour offsets are measured.
struct Turned {
    int angle;
    std::vector<Vec2> positions;
    std::vector<int> values;
};

struct RotationCase {
    const char* name;
    ShapeInfo start;
    std::vector<Turned> turns;  // the state after each turn
};

// The record is not yet placed and has index 0, for the first tray, where the tests restore it.
ShapeInfo Make(std::vector<CellInfo> cells, int angle) {
    ShapeInfo info;
    info.SetShapeInfo(std::move(cells), false, 0, angle);
    return info;
}

const std::vector<RotationCase>& Cases() {
    // Pairs are listed in a fixed order of positions, so a turn can swap their values. The second
    // turn of the horizontal pair takes the upper 4 to the left and the lower 3 to the right,
    // giving {4, 3}: the angle is 0 again, but the picture repeats only after four turns. The L
    // keeps its values in order and moves its positions, while the square keeps its positions and
    // passes the values on, {1, 2, 3, 4} becoming {2, 3, 4, 1}.
    static const std::vector<RotationCase> cases{
        {"horizontal pair",
         Make({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 4)}, 0),
         {{90, {{0, 0}, {0, 1}}, {3, 4}},
          {0, {{-0.5f, 0.5f}, {0.5f, 0.5f}}, {4, 3}},
          {90, {{0, 0}, {0, 1}}, {4, 3}},
          {0, {{-0.5f, 0.5f}, {0.5f, 0.5f}}, {3, 4}}}},
        {"rising diagonal",
         Make({CellInfo({-0.5f, 0}, 3), CellInfo({0.5f, 1}, 4)}, 45),
         {{135, {{-0.5f, 1}, {0.5f, 0}}, {4, 3}},
          {45, {{-0.5f, 0}, {0.5f, 1}}, {4, 3}},
          {135, {{-0.5f, 1}, {0.5f, 0}}, {3, 4}},
          {45, {{-0.5f, 0}, {0.5f, 1}}, {3, 4}}}},
        {"L",
         Make({CellInfo({1, 0}, 1), CellInfo({0, 0}, 2), CellInfo({0, 1}, 3)}, 0),
         {{90, {{1, 1}, {1, 0}, {0, 0}}, {1, 2, 3}},
          {180, {{0, 1}, {1, 1}, {1, 0}}, {1, 2, 3}},
          {270, {{0, 0}, {0, 1}, {1, 1}}, {1, 2, 3}},
          {0, {{1, 0}, {0, 0}, {0, 1}}, {1, 2, 3}}}},
        {"square",
         Make({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 3), CellInfo({1, 0}, 4)}, 0),
         {{0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {2, 3, 4, 1}}, {0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {3, 4, 1, 2}}}},
        {"single", Make({CellInfo({0, 0}, 5)}, 0), {{0, {{0, 0}}, {5}}}},
    };
    return cases;
}

TEST_F(ShapeRotation, TurnsFollowTheLayoutTablesAndKeepTheTrayLayout) {
    for (const RotationCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Shape& shape = Restore(c.start, Single(1), Single(2));
        for (std::size_t t = 0; t < c.turns.size(); ++t) {
            SCOPED_TRACE("turn " + std::to_string(t + 1));
            // Taken before the turn, because a save during the slide must return this state and
            // not a half-turned one.
            const ShapeInfo resting = shape.GetShapeInfo();
            shape.RotateShape();
            if (shape.cellCount() > 1) {
                engine.Step();
                EXPECT_FALSE(TouchOn()) << "no input while the cells slide";
                EXPECT_EQ(shape.GetShapeInfo(), resting) << "a save while the cells slide stores the shape at rest";
            }
            engine.AdvanceSeconds(0.15f);
            EXPECT_TRUE(TouchOn());
            EXPECT_EQ(shape.rotationAngle, c.turns[t].angle);
            EXPECT_EQ(GridPositions(shape), c.turns[t].positions);
            EXPECT_EQ(Values(shape), c.turns[t].values);
            ASSERT_EQ(shape.originalPos.size(), shape.cells.size());
            for (std::size_t i = 0; i < shape.cells.size(); ++i) {
                const Vec3 tray = Shape::TrayPosition(shape.cells[i]->position, shape.cellCount());
                ExpectNear(shape.cells[i]->transform().localPosition(), tray, "cell on its tray place");
                ExpectNear(shape.originalPos[i], tray, "tray layout");
            }
            // The board's fit test and preview read these offsets.
            const auto offsets = shape.GetListCellNeighbour();
            // After the first turn of the L the cells are (1, 1), (1, 0), (0, 0), which gives the
            // offsets (0, -1) and (-1, -1). A single cell has no offsets to compare.
            if (shape.cellCount() > 1) {
                ASSERT_TRUE(offsets);
                for (std::size_t k = 0; k < offsets->size(); ++k)
                    EXPECT_EQ((*offsets)[k], shape.cells[k + 1]->position - shape.cells[0]->position);
            }
        }
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(ShapeRotation, ATurnedShapeIsRestoredAsItWasSaved) {
    // Index 2 is the L, which stands at 180 after two turns. A case inserted ahead of it in the
    // table would change what is tested here.
    Shape& shape = Restore(Cases()[2].start, Single(1), Single(2));
    shape.RotateShape();
    Settle(0.2f);
    shape.RotateShape();
    Settle(0.2f);
    // The record and the cell places are copied now, since clearing the trays takes the shape
    // away.
    const ShapeInfo saved = shape.GetShapeInfo();
    std::vector<Vec3> picture;
    for (const Ref<Cell>& cell : shape.cells) picture.push_back(cell->transform().localPosition());

    spawn->ClearMold();
    engine.Step();
    Shape& back = Restore(saved, Single(1), Single(2));
    EXPECT_EQ(back.GetShapeInfo(), saved);
    ASSERT_EQ(back.cells.size(), picture.size());
    for (std::size_t i = 0; i < picture.size(); ++i)
        ExpectNear(back.cells[i]->transform().localPosition(), picture[i], "same picture");
}

TEST_F(ShapeRotation, ChangePosTurnsTheBlockAndSendsStrangersHome) {
    // The corners run (0, 0), (1, 0), (1, 1), (0, 1) and back to the start. 1.000001 must still
    // count as 1, so the match has to allow for rounding, and a point that is no corner goes to
    // (0, 0).
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 0}, {1, 0}},         {{0, 1}, {0, 0}},       {{1, 1}, {0, 1}}, {{1, 0}, {1, 1}},
        {{1.000001f, 0}, {1, 1}}, {{0.5f, 0.5f}, {0, 0}}, {{2, 2}, {0, 0}},
    };
    for (const auto& [before, after] : cases) EXPECT_EQ(Shape::ChangePos(before), after) << before.x << "," << before.y;
}

}  // namespace
}  // namespace zubo
