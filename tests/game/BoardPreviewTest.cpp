/*
 * Checks the preview a dragged shape leaves on the board, what a drop makes of it, and the test of
 * whether a waiting shape still fits. A drag writes values and a tint into free slots without
 * marking them filled, and the next drag restores those slots before it shows a new preview.
 * FillValueToCellMold turns the preview into filled cells and ends it. Sums are read from a fresh
 * Snapshot each time, which keeps filled and previewed values apart.
 */
#include "BoardFixture.h"

#include "board/BoardPreview.h"
#include <algorithm>

namespace zubo::test {
namespace {

using BoardPreview = BoardScene;

TEST_F(BoardPreview, PreviewCountsInTheFullSumsOnlyAndTintsTheSlot) {
    Fill(1, 0, 3);
    Shape& four = MakeShape({4});
    DragMainCellTo(four, SlotWorld(1, 2));

    CellMold& slot = Slot(1, 2);
    EXPECT_FALSE(slot.IsFilledByCell);
    EXPECT_EQ(slot.value, 4);
    EXPECT_EQ(Renderer(slot).sprite(), cellSprites[4]);
    EXPECT_EQ(Renderer(slot).color(), board->preview().colorShadow);
    ASSERT_TRUE(board->preview().listCellShadow2.has_value());
    ASSERT_EQ(board->preview().listCellShadow2->size(), 1u);
    // The list refers to the board's own slots and not to copies, which is why pointers are
    // compared.
    EXPECT_EQ((*board->preview().listCellShadow2)[0].get(), &slot);

    // Column 1 holds the filled 3 and the previewed 4, so its full sum is 7 while the two partial
    // sums stay 3 and 4. Row 2 has only the preview.
    EXPECT_EQ(board->Snapshot().GetColumnValue(1), 7);
    EXPECT_EQ(board->Snapshot().GetColumnFilledSum(1), 3);
    EXPECT_EQ(board->Snapshot().GetColumnPreviewSum(1), 4);
    EXPECT_EQ(board->Snapshot().GetRowValue(2), 4);
    EXPECT_EQ(board->Snapshot().GetRowFilledSum(2), 0);
    EXPECT_EQ(board->Snapshot().GetRowPreviewSum(2), 4);
}

TEST_F(BoardPreview, MovingOnRestoresTheSlotsLeftBehind) {
    Shape& pair = MakeShape({5, 2}, 0);
    DragMainCellTo(pair, SlotWorld(0, 0));
    // At angle 0 the pair's second cell lies to the right of the main cell, so the 5 goes to (0,
    // 0) and the 2 to (1, 0).
    EXPECT_EQ(Slot(0, 0).value, 5);
    EXPECT_EQ(Slot(1, 0).value, 2);

    DragMainCellTo(pair, SlotWorld(2, 3));
    for (Vec2 left : {Vec2(0, 0), Vec2(1, 0)}) {
        CellMold& slot = Slot(static_cast<int>(left.x), static_cast<int>(left.y));
        EXPECT_EQ(slot.value, 0);
        EXPECT_EQ(Renderer(slot).sprite(), emptySprite);
        EXPECT_EQ(Renderer(slot).color(), Color::White());
    }
    EXPECT_EQ(Slot(2, 3).value, 5);
    EXPECT_EQ(Slot(3, 3).value, 2);

    // Dragged off the board: nothing keeps a preview.
    DragMainCellTo(pair, {0, -12, 0});
    // Having no preview is an unset optional and not an empty list, so callers must test for a
    // value before they read it.
    EXPECT_FALSE(board->preview().listCellShadow.has_value());
    EXPECT_FALSE(board->preview().listCellShadow2.has_value());
    EXPECT_EQ(board->Snapshot().GetRowValue(3), 0);
}

TEST_F(BoardPreview, MainCellOverAFilledSlotAnchorsOnTheFreeNeighbourWithinReach) {
    Fill(2, 2, 6);
    Shape& one = MakeShape({3});
    const Vec3 filled = SlotWorld(2, 2);
    const Vec3 right = SlotWorld(3, 2);
    // At 0.4 of the way the main cell is still nearest to the filled slot (2, 2). The free slot
    // (3, 2) is 0.6 of a step away, which is near enough to take over as the anchor.
    DragMainCellTo(one, Vec3::Lerp(filled, right, 0.4f));
    ASSERT_TRUE(board->preview().listCellShadow2.has_value());
    ASSERT_EQ(board->preview().listCellShadow2->size(), 1u);
    EXPECT_EQ((*board->preview().listCellShadow2)[0].get(), &Slot(3, 2));
    EXPECT_EQ(Slot(2, 2).value, 6);
}

TEST_F(BoardPreview, ShapeThatWouldLeaveTheBoardShowsNoPreview) {
    struct Case {
        std::vector<int> values;
        int angle;
        Vec2 mainSlot;
    };
    // The main cell is over a free slot in each case, but another cell would fall outside. The
    // square at (4, 1), for example, also needs column 5, and the board ends at 4. No part of the
    // shape may then be previewed, not even the cells that would fit.
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, {4, 1}},  // square over the right column
        {{1, 2, 3, 4}, 0, {1, 4}},  // square over the top row
        {{1, 2}, 0, {4, 0}},        // flat pair at the right edge
        {{1, 2}, 135, {0, 0}},      // falling diagonal pair on the bottom row
        {{1, 2, 3}, 0, {0, 2}},     // L whose arms reach left
    };
    for (const Case& c : cases) {
        Shape& shape = MakeShape(c.values, c.angle);
        DragMainCellTo(shape, SlotWorld(static_cast<int>(c.mainSlot.x), static_cast<int>(c.mainSlot.y)));
        EXPECT_FALSE(board->preview().listCellShadow2.has_value()) << c.values.size() << " cells at " << c.angle;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_EQ(Slot(x, y).value, 0);
        engine.DestroyImmediate(shape.gameObject());
    }
}

TEST_F(BoardPreview, PreviewFollowsTheShapesCellOrder) {
    struct Case {
        std::vector<int> values;
        int angle;
        std::vector<Vec2> slots;  // where cell 0, 1, ... go with the main cell over (2, 2)
    };
    // Cell order matters because values are handed out by index. The L's arms start at (-1, 0) and
    // (-1, 1) from the main cell and turn counterclockwise with the angle: at 90 degrees they
    // become (0, -1) and (-1, -1), so cells 1 and 2 go to (2, 1) and (1, 1).
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, {{2, 2}, {2, 3}, {3, 3}, {3, 2}}},
        {{1, 2, 3}, 0, {{2, 2}, {1, 2}, {1, 3}}},
        {{1, 2, 3}, 90, {{2, 2}, {2, 1}, {1, 1}}},
        {{1, 2, 3}, 180, {{2, 2}, {3, 2}, {3, 1}}},
        {{1, 2, 3}, 270, {{2, 2}, {2, 3}, {3, 3}}},
        {{1, 2}, 45, {{2, 2}, {3, 3}}},
        {{1, 2}, 90, {{2, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        Shape& shape = MakeShape(c.values, c.angle);
        DragMainCellTo(shape, SlotWorld(2, 2));
        ASSERT_TRUE(board->preview().listCellShadow2.has_value()) << c.values.size() << " cells at " << c.angle;
        ASSERT_EQ(board->preview().listCellShadow2->size(), c.slots.size());
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ((*board->preview().listCellShadow2)[i]->position, c.slots[i])
                << c.values.size() << "@" << c.angle;
            EXPECT_EQ((*board->preview().listCellShadow2)[i]->value, c.values[i]);
        }
        // The preview is cleared while the shape still exists, so the next case starts from an
        // empty board.
        board->preview().ClearCellMoldShadow();
        engine.DestroyImmediate(shape.gameObject());
    }
}

TEST_F(BoardPreview, DropFillsThePreviewAndTheNextDragLeavesItAlone) {
    Shape& pair = MakeShape({6, 1}, 90);
    DragMainCellTo(pair, SlotWorld(0, 1));
    board->preview().FillValueToCellMold(pair.AsPiece());
    // The drop has to end the preview. If the list still named these slots, the next drag would
    // take them for slots left behind and empty them.
    EXPECT_FALSE(board->preview().listCellShadow2.has_value());
    EXPECT_TRUE(Slot(0, 1).IsFilledByCell);
    EXPECT_TRUE(Slot(0, 2).IsFilledByCell);
    EXPECT_EQ(Slot(0, 2).value, 1);
    EXPECT_EQ(Renderer(Slot(0, 1)).color(), Color::White());
    EXPECT_EQ(board->Snapshot().GetColumnFilledSum(0), 7);

    Shape& next = MakeShape({2});
    DragMainCellTo(next, SlotWorld(4, 4));
    EXPECT_TRUE(Slot(0, 1).IsFilledByCell);
    EXPECT_EQ(Slot(0, 1).value, 6);
    EXPECT_EQ(Renderer(Slot(0, 1)).sprite(), cellSprites[6]);
}

TEST_F(BoardPreview, PlacedCellsTakeTheCurrentSkinExceptInATutorial) {
    SkinManager::instance->SetSkin(2);
    Shape& four = MakeShape({4});
    DragMainCellTo(four, SlotWorld(0, 0));
    board->preview().FillValueToCellMold(four.AsPiece());
    EXPECT_EQ(Renderer(Slot(0, 0)).sprite(), secondSkin[4]);

    // Skin 2 stays selected. In a tutorial the placed cell must still use the first set of
    // pictures, and both the controller's and the board's flag are set for that.
    gc->tutorialMode = true;

    board->tutorialMode = true;
    Shape& five = MakeShape({5});
    DragMainCellTo(five, SlotWorld(3, 3));
    board->preview().FillValueToCellMold(five.AsPiece());
    EXPECT_EQ(Renderer(Slot(3, 3)).sprite(), cellSprites[5]);
}

TEST_F(BoardPreview, NoPreviewWhenTheShapeFitsNowhere) {
    // Only (0,0) and (2,2) are free: a pair fits nowhere even with its main cell over a free slot.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!((x == 0 && y == 0) || (x == 2 && y == 2))) Fill(x, y, 0);
    // The filled slots hold 0, so it is the filled flag and not the value that keeps the pair out.
    Shape& pair = MakeShape({1, 1}, 0);
    DragMainCellTo(pair, SlotWorld(0, 0));
    EXPECT_FALSE(board->preview().listCellShadow2.has_value());
    EXPECT_EQ(Slot(0, 0).value, 0);
}

// ---- the fit test behind the game-over check ----

struct FitCase {
    const char* name;
    std::vector<Vec2> free;   // every other slot is filled
    std::vector<int> counts;  // the three tray shapes' cell counts (0: no shape)
    // The angle in degrees at which each shape waits. Without rotate mode the shape is tried at
    // this angle only.
    std::vector<int> angles;
    bool rotateMode;
    bool fits;
};

// Runs one fit question per FitCase, once on the board directly and once through the controller.
class BoardFit : public BoardScene, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BoardFit, SomeWaitingShapeFits) {
    const FitCase& c = GetParam();
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (std::find(c.free.begin(), c.free.end(), Vec2(static_cast<float>(x), static_cast<float>(y))) ==
                c.free.end())
                Fill(x, y, 1);
    gc->isRotateMode = c.rotateMode;
    board->rotateMode = c.rotateMode;
    std::vector<Shape*> shapes;
    for (std::size_t i = 0; i < 3; ++i) {
        if (c.counts[i] == 0) {
            // A null keeps the other shapes at their own places, as an empty tray does in the
            // game.
            shapes.push_back(nullptr);
            continue;
        }
        shapes.push_back(&MakeShape(std::vector<int>(static_cast<std::size_t>(c.counts[i]), 1), c.angles[i]));
    }
    // The board is asked with the pieces handed to it, then the controller finds the same shapes
    // through the trays. Both ways must agree.
    EXPECT_EQ(board->CheckGameCanContinue(Shape::WaitingPieces({shapes[0], shapes[1], shapes[2]})), c.fits);
    trays->Shape1 = shapes[0];
    trays->Shape2 = shapes[1];
    trays->Shape3 = shapes[2];
    EXPECT_EQ(gc->IsGameCanContinue(), c.fits);
}

// Two free slots, one above the other. A pair at 90 degrees fits, while at angle 0 it needs two
// side by side and fits only if it may turn.
const std::vector<Vec2> kColumnPair{{3, 1}, {3, 2}};
// No two of these slots touch, not even at a corner, so a pair fits at no angle while a single
// cell still does.
const std::vector<Vec2> kIsolated{{0, 0}, {2, 0}, {4, 0}, {0, 2}, {2, 2}, {4, 4}};
const std::vector<Vec2> kSquare{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
// A free corner (2,2) with free room only down and to the left of it.
const std::vector<Vec2> kDownLeft{{2, 2}, {1, 2}, {2, 1}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardFit,
    ::testing::Values(
        FitCase{"OnlyTheThirdFits", kColumnPair, {4, 3, 2}, {0, 0, 90}, false, true},
        FitCase{"NoneFits", kColumnPair, {4, 3, 2}, {0, 0, 0}, false, false},
        FitCase{"FlatPairTurnsInRotateMode", kColumnPair, {2, 0, 0}, {0, 0, 0}, true, true},
        FitCase{"IsolatedSlotsTakeNoPair", kIsolated, {2, 2, 2}, {0, 90, 45}, true, false},
        FitCase{"IsolatedSlotsTakeOneCell", kIsolated, {2, 2, 1}, {0, 90, 0}, false, true},
        FitCase{"SquareInItsHole", kSquare, {4, 0, 0}, {0, 0, 0}, false, true},
        FitCase{"LPointingAwayFromTheRoom", kDownLeft, {3, 3, 0}, {0, 90, 0}, true, false},
        FitCase{"LPointingIntoTheRoom", kDownLeft, {3, 0, 0}, {180, 0, 0}, false, true},
        FitCase{"DiagonalPairTurnsInRotateMode", {{1, 1}, {2, 0}}, {2, 0, 0}, {45, 0, 0}, true, true},
        FitCase{"DiagonalPairKeepsItsSlantOtherwise", {{1, 1}, {2, 0}}, {2, 0, 0}, {45, 0, 0}, false, false},
        FitCase{"FullBoard", {}, {1, 1, 1}, {0, 0, 0}, false, false}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST_F(BoardPreview, PlacedShapesNoLongerCountAsWaiting) {
    Shape& placed = MakeShape({1});
    // The board is empty, so the single cell would fit anywhere. Only the flag takes it out of the
    // waiting pieces, and with nothing waiting the answer is that the game cannot go on.
    placed.filledOnBoard = true;
    EXPECT_FALSE(board->CheckGameCanContinue(Shape::WaitingPieces({&placed, nullptr, nullptr})));
    placed.filledOnBoard = false;
    EXPECT_TRUE(board->CheckGameCanContinue(Shape::WaitingPieces({&placed, nullptr, nullptr})));
}

TEST_F(BoardPreview, BoardFullWhenNoSingleCellCouldMakeTen) {
    EXPECT_FALSE(board->Snapshot().CheckBoardFull());
    // Every line holds 3s; only (4,4) is free, and its column and row already add up to 12.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!(x == 4 && y == 4)) Fill(x, y, 3);
    EXPECT_TRUE(board->Snapshot().CheckBoardFull());
    // Its column down to 9: a 1 would clear it.
    Fill(4, 0, 0);
    EXPECT_FALSE(board->Snapshot().CheckBoardFull());
    // No free slot left at all.
    Fill(4, 4, 1);
    // Column 4 now adds up to 0 + 3 + 3 + 3 + 1 = 10, but that does not matter here: without a
    // free slot the board counts as full whatever the sums are.
    EXPECT_TRUE(board->Snapshot().CheckBoardFull());
}

}  // namespace
}  // namespace zubo::test
