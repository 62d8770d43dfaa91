#include "ShapeSceneFixture.h"

#include "platform/BoxCollider2D.h"

namespace zubo {
namespace {

using ShapeLayout = ShapeScene;

TEST_F(ShapeLayout, CellsSitCentredInTheTrayByCount) {
    constexpr float h = 0.882f;
    struct Case {
        ShapeInfo info;
        std::vector<Vec3> local;
    };
    const Case cases[] = {
        {Info({CellInfo({0, 0}, 1)}, 0, 0), {{0, 0.2f, -5}}},
        {Info({CellInfo({-0.5f, 0.5f}, 1), CellInfo({0.5f, 0.5f}, 2)}, 0, 0), {{-h, 0.2f, -5}, {h, 0.2f, -5}}},
        {Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2)}, 0, 90), {{0, -0.682f, -5}, {0, 1.082f, -5}}},
        {Info({CellInfo({-0.5f, 1}, 1), CellInfo({0.5f, 0}, 2)}, 0, 135), {{-h, 1.082f, -5}, {h, -0.682f, -5}}},
        {Info({CellInfo({1, 0}, 1), CellInfo({0, 0}, 2), CellInfo({0, 1}, 3)}, 0, 0),
         {{h, -0.682f, -5}, {-h, -0.682f, -5}, {-h, 1.082f, -5}}},
        {Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 3), CellInfo({1, 0}, 4)}, 0, 0),
         {{-h, -0.682f, -5}, {-h, 1.082f, -5}, {h, 1.082f, -5}, {h, -0.682f, -5}}},
    };
    for (const Case& c : cases) {
        Shape& shape = Restore(c.info, Single(1), Single(2));
        ASSERT_EQ(shape.cells.size(), c.local.size());
        ASSERT_EQ(shape.originalPos.size(), c.local.size());
        for (std::size_t i = 0; i < c.local.size(); ++i) {
            ExpectNear(shape.cells[i]->transform().localPosition(), c.local[i], "cell");
            ExpectNear(shape.originalPos[i], c.local[i], "originalPos");
        }
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(ShapeLayout, ScaleStatesSpreadCellsAndScaleTheShape) {
    Shape& shape = Restore(Info({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 4)}, 0, 0), Single(1), Single(2));
    Shape& single = *spawn->Shape2;
    struct Case {
        ShapeScale state;
        float scale;
        float spread;
    };
    for (const Case& c : {Case{ShapeScale::Drag, 1.2f, 1.2f}, Case{ShapeScale::MagicHat, 0.85f, 1.2f},
                          Case{ShapeScale::Initial, 0.93f, 1.0f}}) {
        shape.SetShapeScaleWhen(c.state);
        single.SetShapeScaleWhen(c.state);
        for (std::size_t i = 0; i < shape.cells.size(); ++i)
            ExpectNear(shape.cells[i]->transform().localPosition(), shape.originalPos[i] * c.spread, "spread at once");
        engine.AdvanceSeconds(0.1f);
        const float halfway = shape.transform().localScale().x;
        EXPECT_NE(halfway, c.scale) << "the scale takes 0.2 s";
        engine.AdvanceSeconds(0.15f);
        ExpectNear(shape.transform().localScale(), {c.scale, c.scale, c.scale}, "shape scale");
        ExpectNear(single.transform().localScale(), {c.scale, c.scale, c.scale}, "single scale");
        ExpectNear(single.cells[0]->transform().localPosition(), {0, 0.2f, -5}, "a single cell never spreads");
    }
}

TEST_F(ShapeLayout, SavedFormRoundTripsAndPlacedShapesAreInertPlaceholders) {
    const ShapeInfo a = Info({CellInfo({0, 0}, 3), CellInfo({0, 1}, 0)}, 0, 90);
    const ShapeInfo b = Info({CellInfo({1, 1}, 6), CellInfo({1, 0}, 0), CellInfo({0, 0}, 5)}, 1, 90, true);
    const ShapeInfo c = Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 3), CellInfo({1, 0}, 4)}, 2, 0);
    Restore(a, b, c);
    EXPECT_EQ(spawn->Shape1->GetShapeInfo(), a);
    EXPECT_EQ(spawn->Shape2->GetShapeInfo(), b);
    EXPECT_EQ(spawn->Shape3->GetShapeInfo(), c);
    EXPECT_EQ(spawn->numOfShapeOnMold, 2);

    Shape& placed = *spawn->Shape2;
    EXPECT_FALSE(placed.gameObject().GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(placed.gameObject().GetComponent<ShapeBehavior>()->canTouchBlock);
    for (const Ref<Cell>& cell : placed.cells)
        EXPECT_EQ(cell->gameObject().GetComponent<SpriteRenderer>()->sprite(), placed.spriteTransparentCell);
    EXPECT_TRUE(spawn->Shape1->gameObject().GetComponent<BoxCollider2D>()->enabled());

    // The pointer goes through a placed shape as if it were not there.
    const Vec2 tray2 = spawn->Mold2->transform().position().xy();
    Press(tray2);
    DragTo(tray2 + Vec2{0, 3}, 10);
    EXPECT_NEAR(placed.transform().localPosition().y, 0.0f, 1e-5f);
    Release(tray2 + Vec2{0, 3});
}

TEST_F(ShapeLayout, OnlyTheLayoutIsRebuiltByTheThirdLayoutCall) {
    Shape& shape = Restore(Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2)}, 0, 90), Single(1), Single(2));
    shape.cells[1]->position = {1, 1};
    const Vec3 before = shape.cells[1]->transform().localPosition();
    shape.SetPositionAllCell3();
    ExpectNear(shape.cells[1]->transform().localPosition(), before, "cell unmoved");
    ExpectNear(shape.originalPos[1], Shape::TrayPosition({1, 1}, 2), "layout rebuilt");
}

}  // namespace
}  // namespace zubo
