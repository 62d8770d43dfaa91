/*
 * Feeds window events to a WindowInput and checks what the connected engine makes of them. Button,
 * cursor and key events are read back through the engine's Input after a Step, while a pause
 * reaches components during the call itself. Cursor positions go in as window coordinates measured
 * from the top left and come out as framebuffer pixels measured from the bottom left. Connect and
 * SetSizes come first in the fixture, as the tests rely on both.
 */
#include "platform/native/WindowInput.h"

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PointerHandler.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

using Button = WindowInput::Button;

// Keeps one entry per callback, so a pause reported twice shows up as an extra element.
class PauseRecorder : public Component {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// A window of 100 x 200 screen coordinates whose framebuffer has twice as many pixels each way.
class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest() {
        input.Connect(&engine);
        input.SetSizes({100, 200}, {200, 400});
    }
    Input& events() { return engine.input(); }
    // Declared before the input, so it is destroyed after it and the pointer given to Connect
    // stays valid for the input's whole life.
    Engine engine{Quiet()};
    WindowInput input;
};

TEST_F(WindowInputTest, CursorPositionsBecomeFramebufferPixelsFromTheBottomLeft) {
    struct Case {
        Vec2 cursor, screen;
    };
    // Both axes scale by 2 here (200 / 100 and 400 / 200) and y is flipped: {10, 20} gives x = 10
    // * 2 = 20 and y = (200 - 20) * 2 = 360.
    const Case cases[] = {
        {{0, 0}, {0, 400}},      // the top-left corner
        {{0, 200}, {0, 0}},      // the bottom-left corner
        {{100, 200}, {200, 0}},  // the bottom-right corner
        {{10, 20}, {20, 360}},  {{50.5f, 100}, {101, 200}},
    };
    for (const Case& c : cases) EXPECT_EQ(input.ToScreen(c.cursor), c.screen) << c.cursor.x << "," << c.cursor.y;
}

TEST_F(WindowInputTest, TheLeftButtonIsTheFingerAndDragsOnlyWhileHeld) {
    input.CursorMoved({30, 30});
    engine.Step();
    EXPECT_EQ(events().mousePosition(), Vec2(0, 0)) << "a hovering mouse is no finger";

    input.CursorMoved({10, 20});
    input.MouseButton(Button::Left, true, {10, 20});
    engine.Step();
    EXPECT_TRUE(events().GetMouseButtonDown(0));
    EXPECT_EQ(events().mousePosition(), Vec2(20, 360));

    input.CursorMoved({40, 50});
    engine.Step();
    EXPECT_TRUE(events().GetMouseButton(0));
    EXPECT_EQ(events().mousePosition(), Vec2(80, 300));

    // The last move and the release fall in the same step, and the final position must still
    // arrive: 45 * 2 = 90 and (200 - 60) * 2 = 280.
    input.CursorMoved({45, 60});
    input.MouseButton(Button::Left, false, {45, 60});
    engine.Step();
    EXPECT_TRUE(events().GetMouseButtonUp(0));
    EXPECT_EQ(events().mousePosition(), Vec2(90, 280));

    // With the button up again the cursor only hovers, so the position stays where the finger was
    // lifted.
    input.CursorMoved({70, 70});
    engine.Step();
    EXPECT_EQ(events().mousePosition(), Vec2(90, 280));
}

// The window reports where the cursor is when its events are handled, which can be well after the
// press; the cursor events that came before the press say where it was.
TEST_F(WindowInputTest, APressAndAReleaseActWhereTheCursorWasWhenTheyHappened) {
    struct Recorder : Component, PointerHandler {
        // Must be set before the engine steps with a press, as both handlers write through it
        // unchecked.
        std::vector<std::string>* journal = nullptr;
        void OnPointerDown() override { journal->push_back(gameObject().name() + ":down"); }
        void OnPointerUp() override { journal->push_back(gameObject().name() + ":up"); }
    };
    GameObject& eye = engine.CreateObject("Camera");
    eye.transform().SetLocalPosition({0, 0, -10});
    const Camera& camera = eye.AddComponent<Camera>();
    std::vector<std::string> journal;
    // Two pieces side by side, each under a point of the window.
    const Vec2 overLeft{20, 100};
    const Vec2 overRight{80, 100};
    for (const auto& [name, cursor] : {std::pair<const char*, Vec2>{"left", overLeft}, {"right", overRight}}) {
        GameObject& piece = engine.CreateObject(name);
        // Placing each piece through the camera's own conversion keeps it under its window point
        // whatever the camera's view size is.
        piece.transform().SetLocalPosition(camera.ScreenToWorldPoint(input.ToScreen(cursor)));
        piece.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        piece.AddComponent<Recorder>().journal = &journal;
    }

    // The last move before the press ends over the left piece, while the press itself reports the
    // right one. "left:down" therefore proves that the position comes from the moves and not from
    // the button event.
    input.CursorMoved(overRight);
    input.CursorMoved(overLeft);
    input.MouseButton(Button::Left, true, overRight);  // the cursor has moved on since
    // The cursor is off the left piece when the button goes up, yet "left:up" is expected: the
    // release goes to the piece that was pressed. The final position is this move's, {100, 100} in
    // pixels, not the one reported with the release.
    input.CursorMoved({50, 150});
    input.MouseButton(Button::Left, false, overRight);
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"left:down", "left:up"}));
    EXPECT_EQ(events().mousePosition(), input.ToScreen({50, 150}));
}

TEST_F(WindowInputTest, TheRightButtonIsTheSecondaryButtonAndOtherButtonsAreIgnored) {
    input.MouseButton(Button::Right, true, {10, 10});
    input.MouseButton(Button::Other, true, {10, 10});
    engine.Step();
    EXPECT_TRUE(events().GetMouseButtonDown(1));
    // Catches the other button being taken for the left one.
    EXPECT_FALSE(events().GetMouseButton(0));
    input.MouseButton(Button::Right, false, {10, 10});
    engine.Step();
    EXPECT_TRUE(events().GetMouseButtonUp(1));
}

TEST_F(WindowInputTest, EscapeIsTheBackKey) {
    input.EscapePressed();
    engine.Step();
    EXPECT_TRUE(events().backKeyDown());
}

TEST_F(WindowInputTest, MinimisingPausesTheAppOnceAndRestoringResumesIt) {
    auto& recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
    // No Step is needed before the check. The second call repeats the state already set and must
    // not produce another pause.
    input.Iconified(true);
    input.Iconified(true);
    input.Iconified(false);
    EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowInputTest, NothingReachesAnEngineAfterItIsDisconnected) {
    auto& recorder = engine.CreateObject("recorder").AddComponent<PauseRecorder>();
    // From here on the calls have no engine to go to and must do nothing. The engine still steps,
    // so anything that did get through would be seen.
    input.Connect(nullptr);
    input.MouseButton(Button::Left, true, {10, 20});
    input.EscapePressed();
    input.Iconified(true);
    engine.Step();
    EXPECT_FALSE(events().GetMouseButton(0));
    EXPECT_FALSE(events().backKeyDown());
    EXPECT_TRUE(recorder.pauses.empty());
}

}  // namespace
}  // namespace zubo
