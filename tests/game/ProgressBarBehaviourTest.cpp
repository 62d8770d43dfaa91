// The two-strip bar: targets are percentages clamped to the bar, read back as whole numbers with
// halves to even; each strip moves toward its target at its own speed and is drawn at its inset.
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "screens/ProgressBarBehaviour.h"

#include "../platform/QuietEngine.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

constexpr float kBarWidth = 310.0f;
// A full strip is 300 units, so one percent is 3 units. The 10 units by which the bar is wider
// leave an inset of 5 on each side.
constexpr float kStripWidth = 300.0f;

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = engine.CreateObject("Canvas");
        canvas = &root.AddComponent<Canvas>();
        GameObject& object = engine.CreateObject("Bar", &root);
        // The bar stays inactive while its strips and speed are assigned, so its first activation
        // in Wake finds them in place. Each test calls Wake itself and can set further fields
        // before that.
        object.SetActive(false);
        object.AddComponent<UIRect>().size = {kBarWidth, 20};
        main = &Strip(object, "Fill");
        high = &Strip(object, "FillHighScore");
        bar = &object.AddComponent<ProgressBarBehaviour>();
        bar->m_FillRect = main;
        bar->m_FillRectHighScore = high;
        // Width units per second for the main strip, so a full run of 300 takes three seconds.
        bar->ProgressSpeed = 100;
    }
    UIRect& Strip(GameObject& parent, const char* name) {
        UIRect& rect = engine.CreateObject(name, &parent).AddComponent<UIRect>();
        rect.size = {kStripWidth, 12};
        return rect;
    }
    void Wake() { bar->gameObject().SetActive(true); }

    Engine engine{Quiet()};
    Canvas* canvas = nullptr;
    UIRect* main = nullptr;
    UIRect* high = nullptr;
    ProgressBarBehaviour* bar = nullptr;
};

struct TargetCase {
    float percent;
    int reads;
    // Three units per percent after clamping: 42.5 gives 127.5, and 150 is held at 300. The width
    // keeps the fraction that the whole-number reading drops.
    float width;  // target in width units
};

class ProgressBarTargets : public ProgressBarTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ProgressBarTargets, ClampToTheBarAndReadAsWholePercentagesHalvesToEven) {
    const TargetCase& c = GetParam();
    Wake();
    bar->SetFillerSizeAsPercentage(c.percent);
    bar->SetFillerSizeAsPercentageHighScore(c.percent);
    EXPECT_EQ(bar->Value(), c.reads);
    EXPECT_EQ(bar->ValueHighScore(), c.reads);
    EXPECT_FLOAT_EQ(bar->m_Value.m_Value, c.width);
    EXPECT_FLOAT_EQ(bar->m_ValueHighScore.m_Value, c.width);
    EXPECT_EQ(bar->isDone(), c.reads == 100);
}

INSTANTIATE_TEST_SUITE_P(Percentages, ProgressBarTargets,
                         ::testing::Values(TargetCase{150, 100, 300}, TargetCase{-5, 0, 0},
                                           TargetCase{42.5f, 42, 127.5f}, TargetCase{43.5f, 44, 130.5f},
                                           TargetCase{100, 100, 300}, TargetCase{12.25f, 12, 36.75f}));

TEST_F(ProgressBarTest, MainStripTakesThreeSecondsForThreeHundredUnitsAndTheHighScoreStripAFifthOfThat) {
    Wake();
    bar->SetFillerSizeAsPercentage(100);
    bar->SetFillerSizeAsPercentageHighScore(100);
    // The high-score strip covers 500 units a second and needs 0.6 seconds, so it is still moving
    // at 0.55 and done at 0.65. By then the main strip has covered about 65 units.
    engine.AdvanceSeconds(0.55f);
    EXPECT_FALSE(bar->isPausedHighScore());
    engine.AdvanceSeconds(0.1f);
    EXPECT_TRUE(bar->isPausedHighScore());
    EXPECT_FLOAT_EQ(bar->TransitoryValueHighScore, kStripWidth);
    EXPECT_NEAR(bar->TransitoryValue, 65.0f, 2.0f);
    // Now 2.95 seconds in, the main strip is some 5 units short; the next step takes it past the
    // three-second mark.
    engine.AdvanceSeconds(2.3f);
    EXPECT_FALSE(bar->isPaused());
    engine.AdvanceSeconds(0.1f);
    EXPECT_TRUE(bar->isPaused());
    EXPECT_FLOAT_EQ(bar->TransitoryValue, kStripWidth);
}

TEST_F(ProgressBarTest, ALowerTargetShrinksTheStripAtTheSameSpeed) {
    Wake();
    bar->SetFillerSizeAsPercentage(100);
    engine.AdvanceSeconds(3.1f);
    bar->SetFillerSizeAsPercentage(0);
    // Half of the three seconds needed to empty the strip, so about 150 units remain. The step
    // after it overshoots slightly and must stop at 0.
    engine.AdvanceSeconds(1.5f);
    EXPECT_NEAR(bar->TransitoryValue, 150.0f, 2.0f);
    engine.AdvanceSeconds(1.6f);
    EXPECT_FLOAT_EQ(bar->TransitoryValue, 0.0f);
}

TEST_F(ProgressBarTest, StripsAreDrawnAtTheirWidthFromTheBarsLeftEdgePlusTheInset) {
    Wake();
    EXPECT_FLOAT_EQ(main->rectSize().x, 0.0f) << "a waking bar draws its main strip empty";
    bar->SetFillerSizeAsPercentage(40);
    bar->SetFillerSizeAsPercentageHighScore(70);
    // Long enough for both strips to arrive: 120 units take 1.2 seconds and 210 units at the
    // faster speed take 0.42.
    engine.AdvanceSeconds(2.0f);
    canvas->Refresh();
    const float barLeft = bar->gameObject().GetComponent<UIRect>()->ScreenRect().min.x;
    // Screen rectangles are in screen pixels; dividing by this factor brings the measured offset
    // back to the units of the bar.
    const float scale = engine.screen().width() / 576.0f;
    EXPECT_NEAR(main->rectSize().x, 120.0f, 0.01f);
    EXPECT_NEAR(high->rectSize().x, 210.0f, 0.01f);
    EXPECT_NEAR((main->ScreenRect().min.x - barLeft) / scale, 5.0f, 0.01f);
    EXPECT_NEAR((high->ScreenRect().min.x - barLeft) / scale, 5.0f, 0.01f);
}

TEST_F(ProgressBarTest, AnAttachedLabelShowsTheDrawnPercentage) {
    GameObject& label = engine.CreateObject("Label", &bar->gameObject());
    label.AddComponent<UIRect>();
    // Attached before waking, so the label has to read "0 %" without any target being set.
    bar->m_AttachedText = &label.AddComponent<Text>();
    Wake();
    EXPECT_EQ(bar->m_AttachedText->text(), "0 %");
    bar->SetFillerSizeAsPercentage(50);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(bar->m_AttachedText->text(), "50 %");
}

TEST_F(ProgressBarTest, SmallRaisesAddUpAndARaiseStopsAtAFullBar) {
    Wake();
    // Three points in a band 1000 wide: far below the half percent a rounded read would drop.
    for (int i = 0; i < 10; ++i) bar->IncrementValue(0.3f);
    // Ten raises of 0.3 must add up to 3. Had each started from the whole-number reading, it would
    // have begun at 0 every time and the bar would never move.
    EXPECT_EQ(bar->Value(), 3);
    bar->IncrementValue(250);
    EXPECT_EQ(bar->Value(), 100);
    EXPECT_FLOAT_EQ(bar->m_Value.m_Value, kStripWidth);
    // Lowering stops at the empty end in the same way: 100 - 400 is held at 0.
    bar->DecrementValue(400);
    EXPECT_EQ(bar->Value(), 0);
}

TEST_F(ProgressBarTest, ReachingAFullBarFiresTheCompletionOnceWhenAskedTo) {
    int fired = 0;
    bar->OnCompleteMethods.push_back([&fired] { ++fired; });
    bar->TriggerOnComplete = true;
    Wake();
    bar->SetFillerSizeAsPercentage(100);
    // 200 of the 300 units are covered. The next two seconds include the arrival and about a
    // second at rest, so a completion fired on every frame would count more than once.
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(fired, 0) << "still on its way";
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(fired, 1);
    // The strip reaches this target too, after 1.5 seconds, but arriving below the full width is
    // no completion.
    bar->SetFillerSizeAsPercentage(50);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(fired, 1) << "not full";
    // With the flag off, the callback stays registered but the arrival at the full width must not
    // call it.
    bar->TriggerOnComplete = false;
    bar->SetFillerSizeAsPercentage(100);
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(ProgressBarTest, BecomingActiveAgainEmptiesBothTargetsAndTheMainStrip) {
    Wake();
    bar->SetFillerSizeAsPercentage(60);
    bar->SetFillerSizeAsPercentageHighScore(80);
    // Both strips have arrived by now, at 180 and 240 units, so the values checked below can only
    // come from the reset.
    engine.AdvanceSeconds(3.0f);
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->ValueHighScore(), 0);
    EXPECT_FLOAT_EQ(bar->TransitoryValue, 0.0f);
    EXPECT_FLOAT_EQ(main->rectSize().x, 0.0f);
    // The main strip was 180 wide when the bar was switched off; measuring the range again on the
    // second wake would have made that the new maximum.
    EXPECT_FLOAT_EQ(bar->FillerInfo().MaxWidth, kStripWidth) << "the range was fixed at the first wake";
}

TEST_F(ProgressBarTest, HidingTheHighScoreStripDeactivatesItsObject) {
    Wake();
    bar->HideHighScoreProgressbar();
    // activeSelf reads the strip's own flag, so the result does not depend on whether its parents
    // are active.
    EXPECT_FALSE(high->gameObject().activeSelf());
    bar->ShowHighScoreProgressbar();
    EXPECT_TRUE(high->gameObject().activeSelf());
}

}  // namespace
}  // namespace zubo
