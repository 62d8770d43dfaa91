#include "SessionFixture.h"

#include "platform/Text.h"
#include "platform/UIRect.h"
#include "screens/AnimationLabel.h"

namespace zubo::test {
namespace {

// The score row of the play screen: five rolling digits, labels[0] the ones.
class ScoreLabelRoll : public PlaySession {
protected:
    void SetUp() override {
        Launch();
        ASSERT_TRUE(WaitForPlayer());
        label = hud().labelScore.get();
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->labels.size(), 5u);
    }
    AnimationLabel& Digit(int i) { return *label->labels[static_cast<std::size_t>(i)].get(); }
    std::string Root(int i) { return Digit(i).rootLabel->text(); }
    std::string Clone(int i) { return Digit(i).cloneLabel->text(); }
    float RootY(int i) { return Digit(i).rootLabel->transform().localPosition().y; }
    float CloneY(int i) { return Digit(i).cloneLabel->transform().localPosition().y; }
    // The digits from the highest down, as the player reads them.
    std::string Shown() {
        std::string s;
        for (int i = 4; i >= 0; --i) s += Root(i);
        return s;
    }
    ScoreLabel* label = nullptr;
};

TEST_F(ScoreLabelRoll, ShowsTheLowestDigitsWithLeadingZeros) {
    const struct {
        int number;
        const char* shown;
    } cases[] = {{1234, "01234"}, {0, "00000"}, {99999, "99999"}, {123456, "23456"}, {1000007, "00007"}};
    for (const auto& c : cases) {
        label->SetNumber(c.number, false);
        EXPECT_EQ(Shown(), c.shown) << c.number;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Clone(i), Root(i)) << c.number << " digit " << i;
    }
}

TEST_F(ScoreLabelRoll, AGrowingDigitRollsUpAndAShrinkingOneDown) {
    label->SetNumber(19, false);
    label->SetNumber(20, true);
    engine().Step();
    // Ones, 9 to 0: the new digit comes down from above, the old one leaves below.
    EXPECT_EQ(Root(0), "0");
    EXPECT_EQ(Clone(0), "9");
    EXPECT_GT(RootY(0), 0.0f);
    EXPECT_LT(CloneY(0), 0.0f);
    // Tens, 1 to 2: the new digit rises from below, the old one leaves at the top.
    EXPECT_EQ(Root(1), "2");
    EXPECT_EQ(Clone(1), "1");
    EXPECT_LT(RootY(1), 0.0f);
    EXPECT_GT(CloneY(1), 0.0f);
    // The digits that stay do not move.
    EXPECT_EQ(RootY(2), 0.0f);
    EXPECT_EQ(CloneY(2), 0.0f);

    const float rootStart = RootY(0);
    RunFor(0.15f);
    EXPECT_LT(RootY(0), rootStart) << "still on its way down";
    EXPECT_GT(RootY(0), 0.0f);
    RunFor(0.3f);
    EXPECT_EQ(RootY(0), 0.0f);
    EXPECT_EQ(RootY(1), 0.0f);
    const float digitHeight = Digit(0).gameObject().GetComponent<UIRect>()->rectSize().y;
    EXPECT_FLOAT_EQ(CloneY(0), -digitHeight);
    EXPECT_FLOAT_EQ(CloneY(1), digitHeight);
}

TEST_F(ScoreLabelRoll, TheSameNumberAgainDoesNotMove) {
    label->SetNumber(20, false);
    label->SetNumber(20, true);
    engine().Step();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(RootY(i), 0.0f) << i;
        EXPECT_EQ(CloneY(i), 0.0f) << i;
    }
    EXPECT_EQ(Shown(), "00020");
}

TEST_F(ScoreLabelRoll, ASetWithoutRollRightAfterARollShowsTheNewDigitTwice) {
    label->SetNumber(19, false);
    label->SetNumber(20, true);
    engine().Step();
    label->SetNumber(20, false);
    for (int i : {0, 1}) {
        EXPECT_EQ(Root(i), i == 0 ? "0" : "2");
        EXPECT_EQ(Clone(i), Root(i));
    }
    RunFor(0.5f);
    EXPECT_EQ(Shown(), "00020");
    // And the next roll starts from the digit shown.
    label->SetNumber(21, true);
    engine().Step();
    EXPECT_EQ(Clone(0), "0");
    EXPECT_LT(RootY(0), 0.0f);
}

}  // namespace
}  // namespace zubo::test
