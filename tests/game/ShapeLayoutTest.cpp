/*
 * Pins down how shapes look and rest in their trays: where their cells stand, how scaling spreads
 * them, what a saved record restores, which pictures are shown and what a placed shape still does.
 * The tests build shapes from records through the fixture's Restore, which fills the three trays
 * and waits a second for them to settle, then compare cell transforms, originalPos and grid
 * positions. A test that fills the trays again first calls ClearMold and runs a step. ShapeSkins
 * adds a skin manager with named pictures, so a picture can be told by its name.
 */
#include "ShapeSceneFixture.h"

#include "platform/BoxCollider2D.h"
#include "services/SkinManager.h"

namespace zubo {
namespace {

using ShapeLayout = ShapeScene;

// The expected numbers follow one pattern: cells stand 1.764 apart, twice h, around the centre (0,
// 0.2). With three or four cells the grid point (0, 1) gives x = (0 - 0.5) * 1.764 = -0.882 and y
// = (1 - 0.5) * 1.764 + 0.2 = 1.082. A pair skips the half step in x because its records already
// centre x on 0, and a single cell sits at the centre itself.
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
        // The trays are emptied and a step is run before the next case fills them; the shape
        // reference is not used past this point.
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
    // The cases run on the same shapes, so a case starts from the scale the one before it left.
    // Initial comes last and has to grow from 0.85 to 0.93, so the check partway finds it still
    // moving.
    for (const Case& c : {Case{ShapeScale::Drag, 1.2f, 1.2f}, Case{ShapeScale::MagicHat, 0.85f, 1.2f},
                          Case{ShapeScale::Initial, 0.93f, 1.0f}}) {
        shape.SetShapeScaleWhen(c.state);
        single.SetShapeScaleWhen(c.state);
        // The spread multiplies the whole resting vector, y and z included: at 1.2 the cell at
        // (-0.882, 0.2, -5) goes to (-1.0584, 0.24, -6). No frame has run since the state was set,
        // so the cells must jump there while the scale eases.
        for (std::size_t i = 0; i < shape.cells.size(); ++i)
            ExpectNear(shape.cells[i]->transform().localPosition(), shape.originalPos[i] * c.spread, "spread at once");
        engine.AdvanceSeconds(0.1f);
        const float halfway = shape.transform().localScale().x;
        EXPECT_NE(halfway, c.scale) << "the scale takes 0.2 s";
        // Together with the first wait this makes 0.25 s, just past the end of the scaling.
        engine.AdvanceSeconds(0.15f);
        ExpectNear(shape.transform().localScale(), {c.scale, c.scale, c.scale}, "shape scale");
        ExpectNear(single.transform().localScale(), {c.scale, c.scale, c.scale}, "single scale");
        ExpectNear(single.cells[0]->transform().localPosition(), {0, 0.2f, -5}, "a single cell never spreads");
    }
}

TEST_F(ShapeLayout, SavedFormRoundTripsAndPlacedShapesAreInertPlaceholders) {
    const ShapeInfo a = Info({CellInfo({0, 0}, 3), CellInfo({0, 1}, 0)}, 0, 90);
    // The last argument marks this record as already placed on the board, which is why only two of
    // the three shapes count as waiting in the trays.
    const ShapeInfo b = Info({CellInfo({1, 1}, 6), CellInfo({1, 0}, 0), CellInfo({0, 0}, 5)}, 1, 90, true);
    const ShapeInfo c =
        Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 3), CellInfo({1, 0}, 4)}, 2, 0);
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
    // The ten frames of dragging give a shape that had been picked up time to leave y = 0.
    Press(tray2);
    DragTo(tray2 + Vec2{0, 3}, 10);
    EXPECT_NEAR(placed.transform().localPosition().y, 0.0f, 1e-5f);
    Release(tray2 + Vec2{0, 3});
}

TEST_F(ShapeLayout, OnlyTheLayoutIsRebuiltByTheThirdLayoutCall) {
    Shape& shape = Restore(Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2)}, 0, 90), Single(1), Single(2));
    // Changing the grid position directly leaves both the stored layout and the cell's transform
    // out of date. The call below must renew originalPos from it and leave the transform where it
    // was.
    shape.cells[1]->position = {1, 1};
    const Vec3 before = shape.cells[1]->transform().localPosition();
    shape.SetOriginalPosToTrayLayout();
    ExpectNear(shape.cells[1]->transform().localPosition(), before, "cell unmoved");
    ExpectNear(shape.originalPos[1], Shape::TrayPosition({1, 1}, 2), "layout rebuilt");
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// Four skins whose pictures are named after skin and value.
class ShapeSkins : public ShapeScene {
protected:
    ShapeSkins() {
        skins = SkinManager::Create(engine).GetComponent<SkinManager>();
        SkinManager::SpriteList* lists[] = {&skins->skin1, &skins->skin2, &skins->skin3, &skins->skin4};
        for (int s = 0; s < 4; ++s) {
            // Create already leaves seven entries in a list, empty ones where a picture is
            // missing. Without clearing, the named sprites would start at index 7 instead of at
            // their cell value.
            lists[s]->clear();
            for (int v = 0; v < 7; ++v) {
                auto sprite = std::make_shared<Sprite>();
                sprite->name = "skin" + std::to_string(s + 1) + "/" + std::to_string(v);
                lists[s]->push_back(sprite);
            }
        }
        skins->currentSkin = 3;
    }
    static std::string PictureOf(const Cell& cell) {
        const auto& sprite = cell.gameObject().GetComponent<SpriteRenderer>()->sprite();
        return sprite ? sprite->name : "none";
    }
    SkinManager* skins = nullptr;
};

TEST_F(ShapeSkins, CellsShowTheCurrentSkinAndTutorialsTheFirst) {
    spawn->DrawShapePrefab();
    // The call without records chooses the values itself, so the expected name is built from the
    // value each cell reports.
    for (Shape* shape : {spawn->Shape1.get(), spawn->Shape2.get(), spawn->Shape3.get()})
        for (const Ref<Cell>& cell : shape->cells) EXPECT_EQ(PictureOf(*cell), "skin3/" + std::to_string(cell->value));
    spawn->ClearMold();
    engine.Step();

    const ShapeInfo pair = Info({CellInfo({-0.5f, 0.5f}, 5), CellInfo({0.5f, 0.5f}, 0)}, 0, 0);
    Restore(pair, Single(1, 6), Single(2));
    EXPECT_EQ(PictureOf(*spawn->Shape1->cells[1]), "skin3/0");
    EXPECT_EQ(PictureOf(*spawn->Shape2->cells[0]), "skin3/6");
    spawn->ClearMold();
    engine.Step();

    // Set before the shapes are built. currentSkin is still 3, so pictures of skin1 can come only
    // from tutorial mode.
    controller->tutorialMode = true;
    Restore(pair, Single(1, 6), Single(2));
    EXPECT_EQ(PictureOf(*spawn->Shape1->cells[0]), "skin1/5");
    EXPECT_EQ(PictureOf(*spawn->Shape2->cells[0]), "skin1/6");
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

TEST_F(ShapeLayout, APlacedShapeDrawsNoCellsAndASingleHasNoNeighbours) {
    Shape& shape = Restore(Single(0, 4), Single(1), Single(2));
    EXPECT_EQ(shape.GetListCellNeighbour(), std::nullopt);
    // From here the shape counts as placed, so DrawCells must neither extend the list nor create
    // objects. Comparing both counts also catches a cell that was made but not listed.
    shape.filledOnBoard = true;
    const std::size_t objects = engine.objectCount();
    shape.DrawCells(3);
    EXPECT_EQ(shape.cells.size(), 1u);
    EXPECT_EQ(engine.objectCount(), objects);
    // Turning a placed single cell leaves it at (0, 0), and input must be accepted once the 0.2 s
    // are over.
    shape.RotateShape();
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(GridPositions(shape), std::vector<Vec2>{Vec2(0, 0)});
    EXPECT_TRUE(TouchOn());
}

}  // namespace
}  // namespace zubo
