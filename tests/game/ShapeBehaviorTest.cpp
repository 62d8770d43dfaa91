/*
 * Drives puzzle shapes through a running scene with simulated pointer input and checks what ends
 * up on the board, in the tray and in the move counter. A test restores three shapes into the
 * trays, presses one, drags it, releases it and lets engine time pass until the motion has
 * finished. What it then reads is shared state: the slots' fill flags and values, the board's
 * preview list, the spawner's counts and the controller's numOfMove. Waits matter, because
 * lifting, settling and sliding back take time and a check made too early sees a shape in between.
 * Tests that loop over cases share one scene, so each pass has to undo what it changed before the
 * next begins.
 */
#include "ShapeSceneFixture.h"

#include "board/BoardPreview.h"
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zubo {
namespace {

using ShapeDrag = ShapeScene;

// The main cell comes first and holds 3; the second, one row up, holds 4. The last argument is the
// rotation angle, and 90 belongs to this upright layout just as 0 belongs to the flat one below.
const ShapeInfo kVerticalPair = ShapeScene::Info({CellInfo({0, 0}, 3), CellInfo({0, 1}, 4)}, 0, 90);
const ShapeInfo kHorizontalPair = ShapeScene::Info({CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 4)}, 0, 0);

// Reads where the shape is now, so the result is the tray's place only while the shape rests
// there. For a lifted shape it gives the lifted position.
Vec2 TrayOf(const Shape& shape) { return shape.transform().position().xy(); }

// One pointer event, in world coordinates; the events of a frame are all queued before it runs.
struct PointerEvent {
    // Down starts a press, Move only changes the position and Up ends the press; Play hands each
    // kind to its own queue call.
    enum class Kind { Down, Move, Up } kind;
    Vec2 world;
};
using Frames = std::vector<std::vector<PointerEvent>>;
using Slot = std::pair<int, int>;

PointerEvent Down(Vec2 w) { return {PointerEvent::Kind::Down, w}; }
PointerEvent Move(Vec2 w) { return {PointerEvent::Kind::Move, w}; }
PointerEvent Up(Vec2 w) { return {PointerEvent::Kind::Up, w}; }

// Adds exact control over which pointer events share a frame, which the press, drag and release
// helpers used by the other tests do not spell out.
class FastDrag : public ShapeDrag {
protected:
    // Each inner list is one frame: its events are queued in order and then a single engine step
    // handles them together. An empty list just lets a frame pass, which is how a test holds the
    // finger still.
    void Play(const Frames& frames) {
        for (const auto& frame : frames) {
            for (const PointerEvent& e : frame) {
                const Vec2 at = Screen(e.world);
                if (e.kind == PointerEvent::Kind::Down) engine.input().QueuePointerDown(at);
                if (e.kind == PointerEvent::Kind::Move) engine.input().QueuePointerMove(at);
                if (e.kind == PointerEvent::Kind::Up) engine.input().QueuePointerUp(at);
            }
            engine.Step();
        }
    }
    // Where the finger goes so that the main cell of a held two-cell shape lies over a slot: held, its
    // cells spread by 1.2 and the shape grows to 1.2, 1.5 units above the finger.
    Vec2 Aim(const Shape& shape, int column, int row) const {
        const Vec3 slot = board->SlotAt(column, row)->transform().position();
        // The two factors multiply because the cells' local offsets and the shape's own scale both
        // grow: a cell stored 0.5 from the shape's origin hangs 0.5 * 1.44 = 0.72 away from it.
        const Vec3 cell = shape.originalPos[0] * (1.2f * 1.2f);
        // The shape floats kLift above the finger, so the finger has to stay that much lower than
        // the point the shape should reach.
        return {slot.x - cell.x, slot.y - cell.y - ShapeBehavior::kLift};
    }
    // Slots as (column, row), column by column.
    std::vector<Slot> FilledSlots() const {
        // The column loop is the outer one, so the result is already in the ascending order of
        // pairs. The fast drag test relies on that when it compares against a sorted list.
        std::vector<Slot> filled;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (board->SlotAt(x, y)->IsFilledByCell) filled.push_back({x, y});
        return filled;
    }
    // Keeps the order of the board's own preview list and returns an empty result when there is no
    // preview, so a caller can compare without testing for null first.
    std::vector<Slot> PreviewedSlots() const {
        std::vector<Slot> slots;
        if (board->preview().listCellShadow2)
            for (const Ref<CellMold>& slot : *board->preview().listCellShadow2)
                slots.push_back({slot->column(), slot->row()});
        return slots;
    }
};

TEST_F(ShapeDrag, APressLiftsTheShapeAboveTheFingerAndGrowsIt) {
    Shape& shape = Restore(kHorizontalPair, Single(1), Single(2));
    // The press is off the shape's middle on purpose: the shape must centre itself over the
    // finger, not keep the offset at which it was grabbed.
    const Vec2 p = TrayOf(shape) + Vec2{0.3f, -0.2f};
    Press(p);
    EXPECT_TRUE(Behavior(shape)._isClicked);
    EXPECT_EQ(spawn->GetShapeOnDrag(), &Behavior(shape));
    // Gives the lift and the growth time to finish before their end values are checked.
    engine.AdvanceSeconds(0.25f);
    ExpectNear(shape.transform().position(), {p.x, p.y + 1.5f, 0}, "lifted", 1e-3f);
    ExpectNear(shape.transform().localScale(), {1.2f, 1.2f, 1.2f}, "grown");
    // The cells spread inside a parent that has itself grown, so this is a second factor of 1.2 on
    // top of the scale checked above.
    for (std::size_t i = 0; i < shape.cells.size(); ++i)
        ExpectNear(shape.cells[i]->transform().localPosition(), shape.originalPos[i] * 1.2f, "spread");

    DragTo({1, 2});
    // No time is advanced after the drag: once lifted, the shape sits at finger height plus lift,
    // 2 + 1.5 = 3.5, without easing towards it.
    ExpectNear(shape.transform().position(), {1, 3.5f, 0}, "follows at once", 1e-3f);
    Release({1, 2});
}

TEST_F(ShapeDrag, ADropOverAFreeFittingSpotFillsItsSlots) {
    Shape& shape = Restore(kVerticalPair, Single(1), Single(2));
    // Taken before the drop, so that the later check measures the change and does not depend on
    // how many shapes the scene starts with.
    const int waiting = spawn->numOfShapeOnMold;
    Press(TrayOf(shape));
    engine.AdvanceSeconds(0.25f);
    const Vec2 target = PointerForMainCell(shape, 2, 1);
    DragTo(target, 3);
    ASSERT_TRUE(board->preview().listCellShadow2) << "the board previews the drop";
    Release(target);
    // The move is counted at the release itself, before the cells have settled.
    EXPECT_EQ(controller->numOfMove, 1);
    EXPECT_FALSE(TouchOn()) << "no input while the cells settle";

    // Holds the cells by their own references, so the checks after the landing do not depend on
    // what shape.cells contains by then.
    const std::vector<Ref<Cell>> cells = shape.cells;
    engine.AdvanceSeconds(0.21f);
    const CellMold* lower = board->SlotAt(2, 1);
    const CellMold* upper = board->SlotAt(2, 2);
    EXPECT_TRUE(lower->IsFilledByCell);
    EXPECT_TRUE(upper->IsFilledByCell);
    // The main cell, value 3, was aimed at row 1, so its partner with value 4 belongs in row 2 of
    // the same column.
    EXPECT_EQ(lower->value, 3);
    EXPECT_EQ(upper->value, 4);
    ExpectNear(cells[0]->transform().position(), lower->transform().position(), "on its slot");
    ExpectNear(cells[1]->transform().position(), upper->transform().position(), "on its slot");
    for (const Ref<Cell>& cell : cells) {
        ExpectNear(cell->transform().localScale(), {0.84f, 0.84f, 1}, "settled");
        EXPECT_FALSE(cell->gameObject().GetComponent<SpriteRenderer>()->enabled()) << "the slot shows the number now";
    }
    EXPECT_TRUE(shape.filledOnBoard);
    EXPECT_FALSE(Behavior(shape).canTouchBlock);
    EXPECT_EQ(spawn->numOfShapeOnMold, waiting - 1);

    // The handle turns false once the object is destroyed, which lets the test watch the removal.
    // The plain reference named shape must not be used after that point.
    const Ref<GameObject> object(shape.gameObject());
    // Together with the 0.21 s above this reaches about 4.7 s after the release, and the next wait
    // passes 5.3 s, so the two checks close in on the 5 s from both sides.
    engine.AdvanceSeconds(4.5f);
    EXPECT_TRUE(object);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(object) << "a placed shape goes 5 s after landing";
    // Removing the placed shape must not count as another move.
    EXPECT_EQ(controller->numOfMove, 1);
}

TEST_F(ShapeDrag, ARefusedDropSendsTheShapeBackToItsTray) {
    struct Case {
        const char* name;
        // A negative column marks the case that aims at no slot at all; it is tested below to
        // choose the target.
        int column;
        int row;
    };
    // A horizontal pair over the last column has no slot for its second cell; below the board, none at all.
    for (const Case& c : {Case{"last column", 4, 2}, Case{"tray row", -1, -1}}) {
        SCOPED_TRACE(c.name);
        Shape& shape = Restore(kHorizontalPair, Single(1), Single(2));
        Press(TrayOf(shape));
        engine.AdvanceSeconds(0.25f);
        // After the lift the shape hangs 1.5 above the finger, so 1.5 below its present position
        // is the very point that was pressed. The drag therefore stays over the tray. In the other
        // case the main cell is over column 4 and its partner would need column 5, while columns
        // end at 4.
        const Vec2 target = c.column < 0 ? TrayOf(shape) + Vec2{0, -1.5f} : PointerForMainCell(shape, c.column, c.row);
        DragTo(target, 3);
        EXPECT_FALSE(board->preview().listCellShadow2);
        Release(target);
        engine.AdvanceSeconds(0.35f);
        // The local position is relative to the tray, so zero means that the shape is back at its
        // resting place.
        ExpectNear(shape.transform().localPosition(), {}, "back in the tray");
        ExpectNear(shape.transform().localScale(), {0.93f, 0.93f, 0.93f}, "tray scale");
        for (std::size_t i = 0; i < shape.cells.size(); ++i)
            ExpectNear(shape.cells[i]->transform().localPosition(), shape.originalPos[i], "cells on their tray places");
        EXPECT_EQ(controller->numOfMove, 0);
        EXPECT_FALSE(Behavior(shape)._isClicked);
        // A refused drop leaves input on, unlike a landing, which turns it off while the cells
        // settle.
        EXPECT_TRUE(TouchOn());
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_FALSE(board->SlotAt(x, y)->IsFilledByCell);
        // The next case restores a new set of shapes into the same trays, so the old ones are
        // cleared and a frame is run first.
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(ShapeDrag, GuardsKeepTheShapeWhereItIs) {
    struct Case {
        const char* name;
        bool touch;
        bool secondary;
    };
    for (const Case& c : {Case{"touch off", false, false}, Case{"secondary button held", true, true}}) {
        SCOPED_TRACE(c.name);
        Shape& shape = Restore(kHorizontalPair, Single(1), Single(2));
        SetTouch(c.touch);
        // Queued before the press, so the button already counts as held when the press is handled.
        if (c.secondary) engine.input().QueueSecondaryButton(true);
        Press(TrayOf(shape));
        DragTo({0, 0}, 20);
        // Checked while the pointer is still down, after a long drag, so neither the press nor the
        // later moves may pick the shape up.
        EXPECT_FALSE(Behavior(shape)._isClicked);
        ExpectNear(shape.transform().localPosition(), {}, "unmoved");
        Release({0, 0});
        // Both switches go back to normal, or the next case would fail to lift its shape for the
        // wrong reason.
        if (c.secondary) engine.input().QueueSecondaryButton(false);
        SetTouch(true);
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(ShapeDrag, AShapeHeldWhenInputIsSwitchedOffGoesBackOnRelease) {
    Shape& shape = Restore(kVerticalPair, Single(1), Single(2));
    Press(TrayOf(shape));
    engine.AdvanceSeconds(0.25f);
    const Vec2 target = PointerForMainCell(shape, 2, 2);
    DragTo(target, 3);
    // Proves that a landing was about to happen; without this the checks after the release could
    // pass on a drag that never reached the board.
    ASSERT_TRUE(board->preview().listCellShadow2);
    // Switching input off does not end the hold. The release still has to be handled, but as a
    // cancelled drag and not as a drop.
    SetTouch(false);
    Release(target);
    engine.AdvanceSeconds(0.35f);
    ExpectNear(shape.transform().localPosition(), {}, "back in the tray");
    EXPECT_FALSE(Behavior(shape)._isClicked);
    EXPECT_FALSE(board->preview().listCellShadow2) << "no preview left behind";
    EXPECT_FALSE(board->SlotAt(2, 2)->IsFilledByCell);
    // A landing writes both the fill flag and the value, so both are checked for traces of a
    // half-done drop.
    EXPECT_EQ(board->SlotAt(2, 2)->value, 0);
    EXPECT_EQ(controller->numOfMove, 0);
}

TEST_F(ShapeDrag, InTheRotateModeATapTurnsAndADragMoves) {
    // The mode is kept in two places, on the controller and on the board, and the two must agree
    // before the shape is pressed.
    controller->isRotateMode = true;
    board->rotateMode = controller->isRotateMode;
    Shape& shape = Restore(kHorizontalPair, Single(1), Single(2));
    const Vec2 tray = TrayOf(shape);

    // A press alone lifts nothing; a wobble below the threshold is still a tap.
    Press(tray);
    EXPECT_FALSE(Behavior(shape)._isClicked);
    // Four fifths of the threshold: enough movement to count as a shaky finger, too little to turn
    // the press into a drag.
    DragTo(tray + Vec2{ShapeBehavior::kRotateDragThreshold * 0.8f, 0}, 5);
    ExpectNear(shape.transform().localPosition(), {}, "not lifted");
    Release(tray + Vec2{ShapeBehavior::kRotateDragThreshold * 0.8f, 0});
    engine.AdvanceSeconds(0.15f);
    EXPECT_EQ(shape.rotationAngle, 90);
    EXPECT_EQ(Values(shape), (std::vector<int>{3, 4}));
    // The flat pair at (-0.5, 0.5) and (0.5, 0.5) ends up in the same layout as kVerticalPair,
    // with the main cell, still value 3, now at the bottom.
    EXPECT_EQ(GridPositions(shape), (std::vector<Vec2>{{0, 0}, {0, 1}}));
    ExpectNear(shape.transform().localPosition(), {}, "turned in place");

    // Pulled farther, the press becomes an ordinary drag and the drop lands.
    Press(tray);
    // Two units are beyond the threshold, so the lift starts during this drag and not at the
    // press. That is why the wait for the lift comes after it.
    DragTo(tray + Vec2{0, 2}, 2);
    EXPECT_TRUE(Behavior(shape)._isClicked);
    engine.AdvanceSeconds(0.25f);
    const Vec2 target = PointerForMainCell(shape, 0, 0);
    DragTo(target, 3);
    Release(target);
    engine.AdvanceSeconds(0.25f);
    EXPECT_EQ(shape.rotationAngle, 90) << "a drag never turns";
    EXPECT_TRUE(board->SlotAt(0, 0)->IsFilledByCell);
    // The pair was turned by the earlier tap, so it lands upright in rows 0 and 1 and not across
    // two columns.
    EXPECT_TRUE(board->SlotAt(0, 1)->IsFilledByCell);
    EXPECT_EQ(controller->numOfMove, 1);
}

TEST_F(ShapeDrag, InTheRotateModeATapWithTouchOffOrOnAPlacedShapeDoesNothing) {
    controller->isRotateMode = true;
    board->rotateMode = controller->isRotateMode;
    // The final true marks this pair as already placed, and Restore puts it in as the second
    // shape.
    const ShapeInfo placed = Info({CellInfo({0, 0}, 3), CellInfo({0, 1}, 4)}, 1, 90, true);
    Shape& shape = Restore(kHorizontalPair, placed, Single(2));
    Press(TrayOf(shape));
    // Touch goes off between press and release, so the turn has to be refused when the finger
    // lifts and not only when it goes down.
    SetTouch(false);
    Release(TrayOf(shape));
    SetTouch(true);
    Press(TrayOf(*spawn->Shape2));
    Release(TrayOf(*spawn->Shape2));
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(shape.rotationAngle, 0);
    // A turn would take an upright pair from 90 back to 0, so an unchanged angle shows that the
    // tap was ignored.
    EXPECT_EQ(spawn->Shape2->rotationAngle, 90);
    EXPECT_EQ(GridPositions(*spawn->Shape2), (std::vector<Vec2>{{0, 0}, {0, 1}}));
}

// The held shape is drawn on its own layer, which the play scene puts over the head-up display: from
// the press until it is back in its tray, or until it lands on the board.
TEST_F(ShapeDrag, AHeldShapeIsDrawnOnTheHeldLayerUntilItRestsOrLands) {
    Shape& shape = Restore(kVerticalPair, Single(1), Single(2));
    // Reads the renderers anew on each call, so the same lambda can follow the layer through the
    // whole drag.
    auto layers = [&shape] {
        std::vector<std::string> names;
        for (const Ref<Cell>& cell : shape.cells)
            names.push_back(cell->gameObject().GetComponent<SpriteRenderer>()->sortingLayerName());
        return names;
    };
    const std::vector<std::string> held(2, Shape::kHeldLayer);
    const std::vector<std::string> resting(2, "Default");
    EXPECT_EQ(layers(), resting);

    Press(TrayOf(shape));
    EXPECT_EQ(layers(), held);
    // Up here there is no slot to land on, so the release starts a slide back to the tray.
    DragTo({0, 6}, 20);
    Release({0, 6});
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(layers(), held) << "still over the display on its way back";
    Press(TrayOf(*spawn->Shape2));  // another shape's press does not touch this one
    Release(TrayOf(*spawn->Shape2));
    // With the 0.2 s above this adds up to the 0.35 s that the other tests allow for a full
    // return.
    engine.AdvanceSeconds(0.15f);
    ExpectNear(shape.transform().localPosition(), {}, "back in the tray");
    EXPECT_EQ(layers(), resting);

    // Picked up again while sliding back, it stays held.
    Press(TrayOf(shape));
    DragTo({0, 6}, 20);
    Release({0, 6});
    // Short enough that the shape is still on its way, so the next press must aim at its present
    // position and not at the tray.
    engine.AdvanceSeconds(0.1f);
    Press(shape.transform().position().xy());
    // Longer than the rest of the slide: if the interrupted return still finished in the
    // background, it would put the shape on the resting layer by now.
    engine.AdvanceSeconds(0.4f);
    EXPECT_TRUE(Behavior(shape)._isClicked);
    EXPECT_EQ(layers(), held);

    const Vec2 target = PointerForMainCell(shape, 1, 1);
    DragTo(target, 3);
    Release(target);
    // No time passes between the release and this check, so the layer must change at the landing
    // itself and not when the cells have settled.
    EXPECT_EQ(layers(), resting) << "a landing settles under what plays over the board";
}

// A shape rests at one size in its tray: the size it was dealt at, whichever way a drag ends without a landing.
TEST_F(ShapeDrag, EveryCancelledDragBringsTheShapeBackToItsDealtSize) {
    // The ways a drag can end without a landing; the switch below plays out each of them.
    enum class End { Tap, FilledSlot, OutsideTheScreen, TouchSwitchedOff, RotateModeTap, RotateModeDragOff };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"tapped", End::Tap},
        {"dropped on a filled slot", End::FilledSlot},
        {"released outside the screen", End::OutsideTheScreen},
        {"input switched off while held", End::TouchSwitchedOff},
        {"tapped in the rotate mode", End::RotateModeTap},
        {"dragged off the board in the rotate mode", End::RotateModeDragOff},
    };
    // Measures the distance between the cells in world space, which depends on the shape's scale
    // and on the cells' local spread. A shape with the right scale but cells left spread would
    // pass the scale check and fail this one.
    auto pitch = [](const Shape& shape) {
        return Vec3::Distance(shape.cells[0]->transform().position(), shape.cells[1]->transform().position());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that the ordinary cases do not inherit the rotate mode from
        // one that ran before.
        controller->isRotateMode = c.end == End::RotateModeTap || c.end == End::RotateModeDragOff;
        board->rotateMode = controller->isRotateMode;
        Shape& shape = Restore(kHorizontalPair, Single(1), Single(2));
        const Vec3 dealt = shape.transform().localScale();
        const float dealtPitch = pitch(shape);
        ExpectNear(dealt, {0.93f, 0.93f, 0.93f}, "dealt at the tray scale");

        const Vec2 tray = TrayOf(shape);
        Press(tray);
        switch (c.end) {
            case End::Tap:
            // There is no wait for the lift here, so an ordinary tap cuts the growth short and the
            // return starts from a size in between. In the rotate mode the same gesture turns the
            // shape, which must keep its size too.
            case End::RotateModeTap: Release(tray); break;
            case End::FilledSlot: {
                // Only the slot under the main cell is blocked; the one for the second cell stays
                // free, and the drop must still be refused as a whole.
                board->SlotAt(2, 2)->IsFilledByCell = true;
                engine.AdvanceSeconds(0.25f);
                const Vec2 target = PointerForMainCell(shape, 2, 2);
                DragTo(target, 3);
                Release(target);
                // The drop is decided at the release, so the slot can be freed straight away and
                // the board is clean for the next case.
                board->SlotAt(2, 2)->IsFilledByCell = false;
                break;
            }
            case End::OutsideTheScreen:
                DragTo({0, -9}, 3);
                // The pointer lets go at a point it was never dragged to, three units below the
                // last move.
                Release({0, -12});
                break;
            case End::TouchSwitchedOff:
                DragTo({0, 0}, 3);
                SetTouch(false);
                Release({0, 0});
                SetTouch(true);
                break;
            case End::RotateModeDragOff:
                // The first pull passes the threshold and makes the press a drag; the second takes
                // the held shape off the board.
                DragTo(tray + Vec2{0, 2}, 3);
                DragTo({0, -9}, 3);
                Release({0, -9});
                break;
        }
        engine.AdvanceSeconds(0.5f);
        EXPECT_EQ(controller->numOfMove, 0);
        ExpectNear(shape.transform().localPosition(), {}, "back in the tray");
        // Compared with the value read at the deal and to a tight tolerance, so that small errors
        // cannot add up over many cancelled drags.
        ExpectNear(shape.transform().localScale(), dealt, "the size it was dealt at", 1e-5f);
        EXPECT_NEAR(pitch(shape), dealtPitch, 1e-4f) << "cells as far apart as dealt";
        spawn->ClearMold();
        engine.Step();
    }
}

// Several pointer events can come between two frames. Each acts at its own position, and the release
// decides from where the finger lets go: the preview is built there first and the shape lands exactly
// on it, however little of the drag was shown, or goes back.
TEST_F(FastDrag, AReleaseLandsWhereTheFingerLetsGoHoweverFastTheDrag) {
    struct Case {
        const char* name;
        bool rotateMode;
        int column;           // the slot aimed at for the main cell, in a column of its own per case
        int wait;             // frames held between the press and the rest of the drag
        int previewRow;       // a row an earlier drag frame previewed in the same column, or -1
        bool onFilled;        // the aimed slot is filled: the release must refuse it
        bool samePressFrame;  // the whole drag comes in the press's frame
        bool landed;
    };
    const Case cases[] = {
        {"press, moves and release in one frame", false, 0, 0, -1, false, true, true},
        {"released the frame after the press", false, 1, 0, -1, false, false, true},
        {"an earlier frame previewed two rows lower", false, 2, 15, 0, false, false, true},
        {"let go over a filled slot after a free one was previewed", false, 3, 15, 0, true, false, false},
        {"a flick in the rotate mode is a drag, not a turn", true, 4, 0, -1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->isRotateMode = c.rotateMode;
        board->rotateMode = controller->isRotateMode;
        Shape& shape = Restore(kVerticalPair, Single(1), Single(2));
        const Vec2 tray = TrayOf(shape);
        // Worked out from the stored offsets before the press, because in the one-frame cases the
        // shape is never seen in its held pose and could not be measured.
        const Vec2 aim = Aim(shape, c.column, 2);
        // Blocked before the snapshot below, so that this slot is part of the state the board must
        // still have afterwards.
        if (c.onFilled) {
            board->SlotAt(c.column, 2)->IsFilledByCell = true;
            board->SlotAt(c.column, 2)->value = 1;
        }
        const std::vector<Slot> before = FilledSlots();
        // The pointer comes onto the shape from another tray before the press.
        Frames frames{{Move(TrayOf(*spawn->Shape2)), Move(tray), Down(tray)}};
        // Closes the press's frame. When it is skipped, the final moves and the release join the
        // press in the same list.
        if (!c.samePressFrame) frames.emplace_back();
        for (int i = 0; i < c.wait; ++i) frames.emplace_back();
        // The preview gets a frame of its own and a fresh frame follows for the release. With a
        // wait of 15 that makes 19 frames: press, one empty, 15 held, preview, release.
        if (c.previewRow >= 0) {
            frames.push_back({Move(Aim(shape, c.column, c.previewRow))});
            frames.emplace_back();
        }
        // Half-way point, target and release share the last frame, so no earlier frame has shown
        // the shape over its target.
        frames.back().push_back(Move((tray + aim) * 0.5f));
        frames.back().push_back(Move(aim));
        frames.back().push_back(Up(aim));
        Play(frames);

        // Slots filled by earlier cases are in the snapshot too, so only this case's change is
        // tested. The sort restores the column by column order of FilledSlots.
        std::vector<Slot> expected = before;
        if (c.landed) {
            const std::vector<Slot> placed{{c.column, 2}, {c.column, 3}};
            EXPECT_EQ(PreviewedSlots(), placed) << "the release shows what it lands on";
            expected.insert(expected.end(), placed.begin(), placed.end());
            std::sort(expected.begin(), expected.end());
        }
        const std::vector<Ref<Cell>> cells = shape.cells;
        // Covers both outcomes: the settling of a landing and the longer slide back to the tray.
        engine.AdvanceSeconds(0.4f);
        EXPECT_EQ(FilledSlots(), expected);
        EXPECT_EQ(controller->numOfMove, c.landed ? 1 : 0);
        // The shape starts at 90, so a flick mistaken for a tap in the rotate mode would show up
        // as 0.
        EXPECT_EQ(shape.rotationAngle, 90) << "never turned";
        if (c.landed) {
            for (int i = 0; i < 2; ++i)
                ExpectNear(cells[i]->transform().position(), board->SlotAt(c.column, 2 + i)->transform().position(),
                           "on its slot");
        } else {
            ExpectNear(shape.transform().localPosition(), {}, "back in the tray");
        }
        controller->numOfMove = 0;
        // A landing switches input off, so it is put back on for the next case's press.
        SetTouch(true);
        spawn->ClearMold();
        engine.Step();
    }
}

}  // namespace
}  // namespace zubo
