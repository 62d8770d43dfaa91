/*
 * Checks how a panel slides in, dims the screen behind it, slides out and is destroyed. Open
 * builds the panel under a canvas, and the first engine step starts it, reading the screen size
 * and the settings made until then. The tests then advance time to points inside and after a slide
 * and read the overlay's alpha, the content's position and the counts kept by ProbePanel. After a
 * hide has ended only handle may be asked, since the panel itself is gone.
 */
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "screens/CanvasGame.h"
#include "screens/PanelBuilder.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// Counts what the base calls on a panel.
class ProbePanel : public CanvasGame {
public:
    int shown = 0;
    int hidden = 0;
    void DidShowPanelMain() override { ++shown; }
    void DidHidePanelMain() override {
        ++hidden;
        // Passes the call on, so that the base still does its own work at the end of a hide.
        CanvasGame::DidHidePanelMain();
    }
};

class CanvasGameTest : public ::testing::Test {
protected:
    CanvasGameTest() {
        engine.screen().SetSize({720, 1280});
        root = &engine.CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }

    // A panel as an opener makes it: built in one frame, started in the next.
    ProbePanel& Open(CanvasGame::AppearanceFrom from, bool transitionWhenInit = true) {
        GameObject& object = engine.CreateObject("Probe", root);
        ProbePanel& panel = object.AddComponent<ProbePanel>();
        PanelBuilder(object).Frame(panel, {400, 300});
        // These settings are made after the component is added but before the first step, which is
        // when the panel reads them.
        panel.appearanceFrom = from;
        panel.transitionWhenInit = transitionWhenInit;
        // This reference turns false once the object is destroyed, which the returned panel
        // reference cannot show.
        handle = &object;
        return panel;
    }

    float OverlayAlpha(const ProbePanel& panel) const { return panel.panelBgr->GetComponent<Image>()->color().a; }
    Vec3 ContentAt(const ProbePanel& panel) const { return panel.panelMain->transform().position(); }
    void TapOverlay(const ProbePanel& panel) const { panel.panelBgr->GetComponent<Button>()->Click(); }

    Engine engine;
    GameObject* root = nullptr;
    Ref<GameObject> handle;
};

void ExpectAt(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
}

TEST_F(CanvasGameTest, ShowSlidesFromTheSideAndHideDestroysThePanel) {
    struct Case {
        CanvasGame::AppearanceFrom from;
        // The content starts one screen width from the centre: 360 - 720 = -360 on the left and
        // 360 + 720 = 1080 on the right. With None it starts at the centre itself.
        float startX;
    };
    for (const Case c : {Case{CanvasGame::AppearanceFrom::Left, -360}, Case{CanvasGame::AppearanceFrom::Right, 1080},
                         Case{CanvasGame::AppearanceFrom::None, 360}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        ProbePanel& panel = Open(c.from);
        engine.Step();
        ExpectAt(panel.hidePos, {c.startX, 640, 0}, "hide position");
        ExpectAt(panel.originalPos, {360, 640, 0}, "centre");
        // The slide has just begun: the content is still near its off-screen start.
        EXPECT_NEAR(ContentAt(panel).x, c.startX, 60.0f) << "content starts off-screen";
        // Stops partway through the slide, when the overlay must be between clear and its final
        // alpha of 0.8 and the panel must not yet report itself shown.
        engine.AdvanceSeconds(0.15f);
        EXPECT_EQ(panel.shown, 0);
        EXPECT_GT(OverlayAlpha(panel), 0.2f);
        EXPECT_LT(OverlayAlpha(panel), 0.75f);
        engine.AdvanceSeconds(0.2f);
        EXPECT_EQ(panel.shown, 1);
        ExpectAt(ContentAt(panel), {360, 640, 0}, "content shown");
        EXPECT_NEAR(OverlayAlpha(panel), 0.8f, 1e-4f);

        TapOverlay(panel);
        engine.AdvanceSeconds(0.15f);
        ASSERT_TRUE(handle);
        // The count has to be read now, because the panel no longer exists after the next advance.
        EXPECT_EQ(panel.hidden, 0);
        engine.AdvanceSeconds(0.2f);
        EXPECT_FALSE(handle) << "destroyed at the end of the hide";
    }
}

TEST_F(CanvasGameTest, WithoutTransitionTheContentStaysUntilShown) {
    ProbePanel& panel = Open(CanvasGame::AppearanceFrom::Left, false);
    engine.AdvanceSeconds(0.5f);
    ExpectAt(ContentAt(panel), {360, 640, 0}, "where the template put it");
    EXPECT_EQ(OverlayAlpha(panel), 0.0f);
    EXPECT_EQ(panel.shown, 0);
    // The tap is registered all the same.
    EXPECT_TRUE(panel.panelBgr->GetComponent<Button>()->HasOperation(CanvasGame::kTapOperation));
    panel.ShowPanelMain();
    ExpectAt(ContentAt(panel), {-360, 640, 0}, "jumps off-screen");
    engine.AdvanceSeconds(0.35f);
    EXPECT_EQ(panel.shown, 1);
}

TEST_F(CanvasGameTest, PositionsComeFromTheScreenAtStart) {
    ProbePanel& panel = Open(CanvasGame::AppearanceFrom::Right);
    // The screen turns before the panel's first frame.
    engine.screen().SetSize({1000, 800});
    engine.Step();
    ExpectAt(panel.originalPos, {500, 400, 0}, "centre");
    ExpectAt(panel.hidePos, {1500, 400, 0}, "one screen to the right");
    engine.screen().SetSize({600, 800});
    // The stored hidePos belongs to the screen at the start, while GetHidePos works it out anew:
    // the centre at 300 plus one width of 600 gives 900.
    ExpectAt(panel.GetHidePos(), {900, 400, 0}, "asked again, from the screen of that moment");
}

TEST_F(CanvasGameTest, ASecondTapDuringTheHideEndsInOneDestruction) {
    ProbePanel& panel = Open(CanvasGame::AppearanceFrom::Left);
    engine.AdvanceSeconds(0.4f);
    TapOverlay(panel);
    engine.AdvanceSeconds(0.1f);
    TapOverlay(panel);
    // This is 0.35 seconds after the first tap but only 0.25 after the second, so the first hide
    // has ended and the second has not.
    engine.AdvanceSeconds(0.25f);
    EXPECT_FALSE(handle) << "the first hide to end destroys it";
    // Runs past the time the second hide would have ended, to show that it does nothing more to
    // the destroyed panel.
    engine.AdvanceSeconds(0.5f);
    EXPECT_FALSE(handle);
}

TEST_F(CanvasGameTest, NoneStillCompletesShowAndHide) {
    ProbePanel& panel = Open(CanvasGame::AppearanceFrom::None);
    // None moves nothing, yet the show still takes its time and reports its end, so code waiting
    // for DidShowPanelMain works the same way.
    engine.AdvanceSeconds(0.35f);
    EXPECT_EQ(panel.shown, 1);
    ExpectAt(ContentAt(panel), {360, 640, 0}, "never moved");
    panel.HidePanelMain();
    engine.AdvanceSeconds(0.35f);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace zubo
