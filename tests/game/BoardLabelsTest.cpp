/*
 * Checks how the row and column sum labels follow a dragged shape: the number rolls to the
 * previewed sum, the touched lines turn red, and both go back once the shape leaves the board.
 * Each test drags with DragMainCellTo and then lets engine time pass, because a roll takes time
 * while the red is settled on a drag update. A second drag to the same place therefore stands for
 * the next drag frame after the roll has ended.
 */
#include "BoardFixture.h"

#include "board/BoardPreview.h"
#include "board/SumLabels.h"
#include "platform/Animation.h"
#include "shapes/ShapeBehavior.h"

namespace zubo::test {
namespace {

using BoardLabels = BoardScene;

std::string Clip(RowColCounter& label) { return label.gameObject().GetComponent<Animation>()->currentClip(); }

TEST_F(BoardLabels, PreviewRollsTheNumbersUpAndTurnsTheTouchedLinesRed) {
    Fill(0, 2, 3);
    // The labels are brought to the filled sum first, so the drag below has to roll row 2 from 3
    // to 3 + 4 = 7 and column 2 from 0 to 4.
    board->labels().UpdateCounter();
    RunFor(0.3f);
    ASSERT_EQ(Shown(RowLabel(2)), "3");

    Shape& four = MakeShape({4});
    DragMainCellTo(four, SlotWorld(2, 2));
    EXPECT_EQ(Clip(RowLabel(2)), RowColCounter::kRowRollUp);
    EXPECT_EQ(Clip(ColumnLabel(2)), RowColCounter::kColumnRollUp);
    // The number is swapped halfway through the roll.
    RunFor(0.05f);
    EXPECT_EQ(Shown(RowLabel(2)), "3");
    RunFor(0.15f);
    EXPECT_EQ(Shown(RowLabel(2)), "7");
    EXPECT_EQ(Shown(ColumnLabel(2)), "4");
    // Red comes with the next drag update, once the shown number differs from the placed cells' sum.
    EXPECT_FALSE(RowLabel(2).redShown());
    DragMainCellTo(four, SlotWorld(2, 2));
    EXPECT_TRUE(RowLabel(2).redShown());
    EXPECT_TRUE(ColumnLabel(2).redShown());
    EXPECT_FALSE(RowLabel(1).redShown());
    EXPECT_FALSE(ColumnLabel(0).redShown());

    // Off the board again: the numbers roll back down, and the red goes once they have.
    DragMainCellTo(four, {0, -12, 0});
    EXPECT_EQ(Clip(RowLabel(2)), RowColCounter::kRowRollDown);
    RunFor(0.3f);
    EXPECT_EQ(Shown(RowLabel(2)), "3");
    EXPECT_EQ(Shown(ColumnLabel(2)), "0");
    DragMainCellTo(four, {0, -12, 0});
    EXPECT_FALSE(RowLabel(2).redShown());
    EXPECT_FALSE(ColumnLabel(2).redShown());
}

TEST_F(BoardLabels, AZeroCellChangesNoSumAndTurnsNothingRed) {
    Shape& zero = MakeShape({0});
    DragMainCellTo(zero, SlotWorld(1, 1));
    // The preview has to exist here, otherwise the unchanged labels would prove nothing about a
    // zero cell.
    ASSERT_TRUE(board->preview().listCellShadow2.has_value());
    EXPECT_FALSE(RowLabel(1).gameObject().GetComponent<Animation>()->isPlaying());
    RunFor(0.3f);
    DragMainCellTo(zero, SlotWorld(1, 1));
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(RowLabel(i).redShown());
        EXPECT_FALSE(ColumnLabel(i).redShown());
        EXPECT_EQ(Shown(RowLabel(i)), "0");
    }
}

TEST_F(BoardLabels, ARollUnderWayIsNotRestartedByEveryDragFrame) {
    Shape& five = MakeShape({5});
    DragMainCellTo(five, SlotWorld(3, 0));
    // The same drag is repeated after each engine step. If it restarted a roll already heading for
    // 5, the halfway swap would keep being put off and the labels would still show 0.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step();
        DragMainCellTo(five, SlotWorld(3, 0));
    }
    EXPECT_EQ(Shown(RowLabel(0)), "5");
    EXPECT_EQ(Shown(ColumnLabel(3)), "5");
}

TEST_F(BoardLabels, PlacementKeepsTheNewSumsWithoutRed) {
    Shape& pair = MakeShape({2, 6}, 0);
    DragMainCellTo(pair, SlotWorld(1, 3));
    RunFor(0.3f);
    DragMainCellTo(pair, SlotWorld(1, 3));
    ASSERT_TRUE(RowLabel(3).redShown());
    // The drop comes before UpdateCounter, so row 3 holds 2 + 6 = 8 both as a preview and as
    // placed cells, and its number has no reason to roll back.
    board->preview().FillValueToCellMold(pair.AsPiece());
    board->labels().HideRedBGOfAllCounter();
    board->labels().UpdateCounter();
    RunFor(0.3f);
    EXPECT_EQ(Shown(RowLabel(3)), "8");
    EXPECT_EQ(Shown(ColumnLabel(1)), "2");
    EXPECT_EQ(Shown(ColumnLabel(2)), "6");
    // With no preview left after the drop, asking for the red again must light no line.
    board->labels().ShowRedBGOfPreviewedCounters();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(RowLabel(i).redShown());
        EXPECT_FALSE(ColumnLabel(i).redShown());
    }
}

TEST_F(BoardLabels, TheLabelsOwnHideAllRedWaitsWhileAShapeIsHeld) {
    Shape& four = MakeShape({4});
    DragMainCellTo(four, SlotWorld(0, 0));
    RunFor(0.3f);
    DragMainCellTo(four, SlotWorld(0, 0));
    ASSERT_TRUE(RowLabel(0).redShown());

    // A tray shape held by the finger keeps the red.
    Shape* held = trays->Shape1.get();
    ASSERT_NE(held, nullptr);
    held->gameObject().GetComponent<ShapeBehavior>()->_isClicked = true;
    RowLabel(0).HideAllRed();
    RunFor(0.2f);
    EXPECT_TRUE(RowLabel(0).redShown());
    EXPECT_TRUE(engine.log().Contains("HideAllRed_"));

    held->gameObject().GetComponent<ShapeBehavior>()->_isClicked = false;
    // The hide is asked of one label but reaches column 0 too. It acts after a delay, hence the
    // wait before looking.
    RowLabel(0).HideAllRed();
    RunFor(0.2f);
    EXPECT_FALSE(RowLabel(0).redShown());
    EXPECT_FALSE(ColumnLabel(0).redShown());
}

}  // namespace
}  // namespace zubo::test
