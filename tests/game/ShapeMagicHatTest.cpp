/*
 * Follows a shape dragged to the magic-hat button, from the glow and the shrinking while it hovers
 * to the drop that spends a hat and leaves one cell. The fixture adds a canvas with the button and
 * a hat counter to the tray scene, and the tests ask the controller for the button's world
 * position. Pointer events go through the engine's input queue, so a press, drag or release takes
 * effect in the next step. The hat count is set before a shape is picked up, since it decides
 * whether the button reacts.
 */
#include "ShapeSceneFixture.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/UIRect.h"
#include "screens/CanvasMainGame.h"
#include "session/MagicHatManager.h"

namespace zubo {
namespace {

// The play scene with its head-up display's magic-hat button in the top-left corner.
class ShapeMagicHat : public ShapeScene {
protected:
    // The screen and the controller are linked both ways: the screen holds the controller as its
    // session, and the controller holds the screen as its view. A step then runs, so the tests
    // start with a frame already behind the new objects.
    ShapeMagicHat() {
        GameObject& canvasObject = engine.CreateObject("CanvasMainGame");
        canvasObject.AddComponent<Canvas>();
        GameObject& buttonObject = engine.CreateObject("ButtonMagicHat", &canvasObject);
        buttonObject.AddComponent<UIRect>().size = {90, 90};
        buttonObject.transform().SetLocalPosition({-220, 430, 0});
        Button& button = buttonObject.AddComponent<Button>();
        hud = &canvasObject.AddComponent<CanvasMainGame>();
        hud->buttonMagicHat = &button;
        hud->session = controller;
        controller->view = Ref<Component>(hud);
        hats = MagicHatManager::Create(engine).GetComponent<MagicHatManager>();
        engine.Step();
    }

    // Falls back to the world origin when the controller reports no button; the limits x < -2 and
    // y > 6 in the first test rule that case out.
    Vec2 HatButton() const { return controller->MagicHatButtonPosition().value_or(Vec3{}).xy(); }
    // The pointer that holds a shape right over the button.
    Vec2 OverHat() const { return HatButton() - Vec2{0, ShapeBehavior::kLift}; }

    CanvasMainGame* hud = nullptr;
    MagicHatManager* hats = nullptr;
};

// Info is static and public in the fixture, so the record can be built outside a test. The cell at
// (0, 0) is listed first and so becomes cells[0], the one that survives a hat.
const ShapeInfo kSquare =
    ShapeScene::Info({CellInfo({0, 0}, 1), CellInfo({0, 1}, 2), CellInfo({1, 1}, 3), CellInfo({1, 0}, 4)}, 0, 0);

TEST_F(ShapeMagicHat, TheButtonSitsWhereTheScreenShowsIt) {
    const Vec3 screen = hud->buttonMagicHat->transform().position();
    // Only x and y are compared, because the depth the camera returns has no bearing on where the
    // button is seen.
    const Vec3 world = camera->ScreenToWorldPoint(screen.xy());
    ExpectNear(Vec3(HatButton(), 0), {world.x, world.y, 0}, "button");
    EXPECT_LT(HatButton().x, -2.0f) << "left";
    EXPECT_GT(HatButton().y, 6.0f) << "top";
}

TEST_F(ShapeMagicHat, HoveringGlowsAndShrinksOnlyWithinReach) {
    hats->SetNumOfMagicHat(1);
    Shape& shape = Restore(kSquare, Single(1), Single(2));
    Press(shape.transform().position().xy());
    // The second pass shows that the glow and the hat scale come back after the button was left.
    // An offset of 0.5 to the side counts as over the button and 0.9 does not, so the reach lies
    // between the two.
    for (int pass = 0; pass < 2; ++pass) {
        DragTo(OverHat() + Vec2{0.5f, 0}, 8);
        EXPECT_TRUE(hatEffects->effectShown());
        EXPECT_EQ(shape.scaleState(), ShapeScale::MagicHat);
        engine.AdvanceSeconds(0.25f);
        ExpectNear(shape.transform().localScale(), {0.85f, 0.85f, 0.85f}, "hat scale");
        DragTo(OverHat() + Vec2{0.9f, 0}, 8);
        EXPECT_FALSE(hatEffects->effectShown());
        EXPECT_EQ(shape.scaleState(), ShapeScale::Drag);
    }
    int glows = 0;
    DragTo(OverHat(), 3);
    // A live child adds 1 and a destroyed one 0, so glows that ended in the passes above do not
    // count.
    for (GameObject* child : hatEffects->gameObject().children()) glows += child->IsAlive();
    EXPECT_EQ(glows, 1) << "never two glows";
    Release(OverHat());
    EXPECT_FALSE(hatEffects->effectShown()) << "every release ends the glow";
}

TEST_F(ShapeMagicHat, ADropOnTheButtonSpendsOneHatAndLeavesOneCell) {
    hats->SetNumOfMagicHat(1);
    Shape& shape = Restore(kSquare, Single(1), Single(2));
    // These handles do not keep a cell alive: they turn false once it is destroyed, which the last
    // loop relies on.
    const std::vector<Ref<Cell>> before = shape.cells;
    Press(shape.transform().position().xy());
    DragTo(OverHat(), 8);
    Release(OverHat());
    EXPECT_EQ(hats->GetNumOfMagicHat(), 0);
    ASSERT_EQ(shape.cells.size(), 1u);
    EXPECT_EQ(shape.cells[0], before[0]) << "the main cell stays";
    EXPECT_EQ(shape.cells[0]->position, Vec2(0, 0));
    const auto events = engine.log().LinesIn("analytics");
    EXPECT_EQ(std::count(events.begin(), events.end(), "use_magichat"), 1);
    EXPECT_FALSE(TouchOn());
    ExpectNear(shape.transform().position(), Vec3(HatButton(), 0), "starts at the button");

    // Touch is still off 0.6 s after the release and on again at 0.75 s. A return that ends
    // outside this window fails one of the two checks.
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(TouchOn()) << "touch waits for the whole return";
    engine.AdvanceSeconds(0.15f);
    EXPECT_TRUE(TouchOn());
    ExpectNear(shape.transform().localPosition(), {}, "back in its tray");
    ExpectNear(shape.transform().localScale(), {0.93f, 0.93f, 0.93f}, "tray scale");
    ExpectNear(shape.cells[0]->transform().localScale(), {0.7f, 0.7f, 1}, "cell at its size");
    ExpectNear(shape.cells[0]->transform().localPosition(), {0, 0.2f, -5}, "one-cell layout");
    EXPECT_EQ(spawn->numOfShapeOnMold, 3) << "still waiting to be placed";
    EXPECT_FALSE(Behavior(shape)._isClicked);
    engine.Step();
    for (std::size_t i = 1; i < before.size(); ++i) EXPECT_FALSE(before[i]) << "the other cells are gone";
}

// The piece rides 1.5 units above the finger, off the top of the screen when the finger is on the
// button: the finger or the piece over the button counts, for the glow as for the drop.
TEST_F(ShapeMagicHat, TheFingerOrThePieceOverTheButtonTakesTheHat) {
    struct Case {
        const char* name;
        Vec2 finger;    // from the button
        bool oneFrame;  // press, move and release between two frames
        bool used;
    };
    // In the first case the piece is 1.5 above the button, so the finger alone takes the hat. The
    // last case must miss on both counts: its finger at (1.0, -0.9) is about 1.35 from the button,
    // and its piece at (1.0, -0.9 + 1.5) = (1.0, 0.6) is about 1.17 away.
    const Case cases[] = {
        {"finger on the button", {0, 0}, false, true},
        {"piece on the button", {0, -ShapeBehavior::kLift}, false, true},
        {"finger flicked onto the button", {0.3f, -0.3f}, true, true},
        {"finger and piece beside it", {1.0f, -0.9f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may spend the hat, so the count is set afresh for each one.
        hats->SetNumOfMagicHat(1);
        Shape& shape = Restore(kSquare, Single(1), Single(2));
        const Vec2 tray = shape.transform().position().xy();
        const Vec2 finger = HatButton() + c.finger;
        if (c.oneFrame) {
            // The three events are queued before a single step, so the drop cannot rely on a hover
            // noticed in an earlier frame and has to test the button itself.
            engine.input().QueuePointerDown(Screen(tray));
            engine.input().QueuePointerMove(Screen((tray + finger) * 0.5f));
            engine.input().QueuePointerUp(Screen(finger));
            engine.Step();
        } else {
            Press(tray);
            DragTo(finger, 8);
            EXPECT_EQ(hatEffects->effectShown(), c.used) << "the glow shows what the release will do";
            EXPECT_EQ(shape.scaleState(), c.used ? ShapeScale::MagicHat : ShapeScale::Drag);
            Release(finger);
        }
        EXPECT_EQ(hats->GetNumOfMagicHat(), c.used ? 0 : 1);
        EXPECT_EQ(shape.cells.size(), c.used ? 1u : 4u);
        // One second covers both ways home, the return from the hat and the plain one.
        engine.AdvanceSeconds(1.0f);
        ExpectNear(shape.transform().localPosition(), {}, "back in its tray");
        spawn->ClearMold();
        engine.Step();
    }
}

TEST_F(ShapeMagicHat, WithoutHatsTheButtonIsJustPlace) {
    hats->SetNumOfMagicHat(0);
    Shape& shape = Restore(kSquare, Single(1), Single(2));
    Press(shape.transform().position().xy());
    DragTo(OverHat(), 15);
    EXPECT_FALSE(hatEffects->effectShown());
    EXPECT_EQ(shape.scaleState(), ShapeScale::Drag);
    Release(OverHat());
    // An unused button means the ordinary way back, which must be over within 0.35 s, while the
    // return after a hat is still running at 0.6 s.
    engine.AdvanceSeconds(0.35f);
    EXPECT_EQ(shape.cells.size(), 4u);
    EXPECT_EQ(hats->GetNumOfMagicHat(), 0);
    ExpectNear(shape.transform().localPosition(), {}, "back in its tray");
    const auto events = engine.log().LinesIn("analytics");
    EXPECT_EQ(std::count(events.begin(), events.end(), "use_magichat"), 0);
}

}  // namespace
}  // namespace zubo
