/*
 * Follows the message banner through its flight and checks who gets the turn afterwards. One
 * message takes 0.9 s, and kinds with several messages fly once for each, so the tests stop the
 * clock 0.05 s before and after each multiple of 0.9. Touch stays off during the flight; at its
 * end the turn state, the move count and the room on the board decide between a bonus, a ranking
 * panel, the end of the game and the player's next move.
 */
#include "BoardFixture.h"

#include "platform/ParticleSystem.h"

namespace zubo::test {
namespace {

using Type = ZuboConst::NotificationType;

class Notification : public BoardScene {
protected:
    Vec3 Banner() { return noti->transform().position(); }
    std::string ClearAllText() { return Localized("zubo_bonus_clearall") + " +100"; }
    // Touch is off while the banner flies; the end of the flight decides who turns it back on.
    void Show(Type type, const std::string& text = "message") { noti->ShowNotification(text, type, 0); }
};

// The screen's aspect is compared with a reference of 0.625: 0.5625 / 0.625 is 0.9, which makes
// the width 0.9 * 7 * 2 = 12.6 and the character size 0.0144. The banner waits one full width left
// of the centre.
TEST_F(Notification, BannerSpansTheScreenAndWaitsOnTheLeft) {
    // 9:16 with a half-height of 10.
    EXPECT_NEAR(NotificationBoardManager::width, 0.5625f / 0.625f * 7.0f * 2.0f, 1e-4f);
    EXPECT_NEAR(noti->textMessage->characterSize(), 0.5625f / 0.625f * 0.016f, 1e-5f);
    const Vec3 left = Banner();
    EXPECT_NEAR(left.x, -NotificationBoardManager::width, 1e-4f);
    EXPECT_NEAR(left.y, 0.45f, 1e-4f);
    EXPECT_NEAR(left.z, -8.0f, 1e-4f);
}

TEST_F(Notification, OneMessageRestsInTheMiddleAndTakesNineTenths) {
    Show(Type::MultipleLine, "Multi Line +30");
    EXPECT_EQ(BannerText(), "Multi Line +30");
    EXPECT_FALSE(turn->AcceptsInput());
    RunFor(0.45f);
    // Between 0.3 and 0.6 s it rests in the middle.
    EXPECT_NEAR(Banner().x, 0.0f, 1e-3f);
    EXPECT_TRUE(noti->isShowing());
    // These steps reach 0.85 s and then 0.95 s, either side of the end at 0.9 s.
    RunFor(0.4f);
    EXPECT_TRUE(noti->isShowing());
    RunFor(0.1f);
    EXPECT_FALSE(noti->isShowing());
    EXPECT_NEAR(Banner().x, -NotificationBoardManager::width, 1e-4f);
    // A tray shape still fits: the player's turn.
    EXPECT_TRUE(turn->AcceptsInput());
}

TEST_F(Notification, ClearAllKindsAnnounceTheSweptBoardSecond) {
    struct Case {
        Type type;
        float seconds;
    };
    // The first message ends at 0.9 s and the second at 1.8 s. The text, the flag and the effect
    // must change together at the switch, not when the banner is first shown.
    for (const Case& c : {Case{Type::MultipleLineWithClearAll, 1.8f}, Case{Type::ComboStreakWithClearAll, 1.8f}}) {
        Show(c.type, "first");
        RunFor(0.85f);
        EXPECT_EQ(BannerText(), "first");
        EXPECT_FALSE(noti->isClearAll);
        RunFor(0.1f);
        EXPECT_EQ(BannerText(), ClearAllText());
        EXPECT_TRUE(noti->isClearAll);
        EXPECT_EQ(CountLiveEffects(), 1);
        // The clock stands at 0.95 s, so this runs 0.8 s more, to 1.75 s, just before the end.
        RunFor(c.seconds - 0.95f - 0.05f);
        EXPECT_TRUE(noti->isShowing());
        RunFor(0.1f);
        EXPECT_FALSE(noti->isShowing());
        EXPECT_FALSE(noti->isClearAll);
        EXPECT_TRUE(turn->AcceptsInput());
        // The effect outlives the banner. It has to be gone before the next case, which again
        // expects exactly one.
        RunFor(8.0f);
    }
}

TEST_F(Notification, ClearAllAloneStartsItsEffectAtOnce) {
    Show(Type::ClearAll, ClearAllText());
    EXPECT_TRUE(noti->isClearAll);
    EXPECT_EQ(CountLiveEffects(), 1);
    RunFor(0.95f);
    EXPECT_FALSE(noti->isShowing());
    // The board-wide effect goes after 8 s.
    RunFor(7.5f);
    EXPECT_EQ(CountLiveEffects(), 0);
}

TEST_F(Notification, TwoMessagesShowTheMultiLineThenTheStreak) {
    noti->ShowNotification("Multi Line +60", "2 Combo +30", Type::MultiLineWithComboStreak, 0);
    EXPECT_EQ(BannerText(), "Multi Line +60");
    RunFor(0.95f);
    EXPECT_EQ(BannerText(), "2 Combo +30");
    RunFor(0.8f);
    EXPECT_TRUE(noti->isShowing());
    RunFor(0.1f);
    EXPECT_FALSE(noti->isShowing());
    EXPECT_TRUE(turn->AcceptsInput());

    noti->ShowNotification("Multi Line +60", "2 Combo +30", Type::MultiLineComboStreakWithClearAll, 0);
    // Three messages take 2.7 s. At 1.85 s the third has just begun, and the later steps look at
    // 2.65 s and 2.75 s.
    RunFor(1.85f);
    EXPECT_EQ(BannerText(), ClearAllText());
    EXPECT_TRUE(noti->isClearAll);
    RunFor(0.8f);
    EXPECT_TRUE(noti->isShowing());
    RunFor(0.1f);
    EXPECT_FALSE(noti->isShowing());
}

// The one-text form is given a kind that needs two texts, and the two-text form a kind that needs
// one. Neither flies, yet a single step must still hand the turn back, or the game would stay
// locked.
TEST_F(Notification, AKindTheFormCannotShowGoesStraightOn) {
    Show(Type::MultiLineWithComboStreak);
    engine.Step();
    EXPECT_FALSE(noti->isShowing());
    EXPECT_TRUE(turn->AcceptsInput());
    EXPECT_NEAR(Banner().x, -NotificationBoardManager::width, 1e-4f);

    noti->ShowNotification("a", "b", Type::ComboStreak, 0);
    engine.Step();
    EXPECT_FALSE(noti->isShowing());
    EXPECT_TRUE(turn->AcceptsInput());
}

TEST_F(Notification, ANewBannerStartsOverFromTheLeft) {
    Show(Type::MultipleLine, "first");
    RunFor(0.5f);
    Show(Type::ComboStreak, "second");
    EXPECT_NEAR(Banner().x, -NotificationBoardManager::width, 1e-4f);
    EXPECT_EQ(BannerText(), "second");
    // The first flight is gone, so nothing hands the turn back at its old end.
    RunFor(0.5f);
    // This is 1.0 s after the first banner began, past its old end at 0.9 s, but only 0.5 s into
    // the second.
    EXPECT_FALSE(turn->AcceptsInput());
    EXPECT_TRUE(noti->isShowing());
    RunFor(0.45f);
    EXPECT_TRUE(turn->AcceptsInput());
}

// One situation at the moment the banner is shown, and what must hold once everything after it has
// settled. The name becomes part of the test's name, so it has to be unique and free of spaces.
struct AfterCase {
    const char* name;
    Type type;
    bool milestone;
    bool ranking;
    int moves;
    bool roomLeft;
    bool touchAfter;
    int gameoverAfter;
};

class AfterNotification : public Notification, public ::testing::WithParamInterface<AfterCase> {};

TEST_P(AfterNotification, DecidesWhatFollows) {
    const AfterCase& c = GetParam();
    // The flags and the move count are set before the banner is shown, because they are read when
    // its flight ends.
    if (c.milestone) turn->MilestoneReached();
    if (c.ranking) turn->RankReached();
    gc->numOfMove = c.moves;
    // All 25 cells are filled, with 0 and 1 alternating between neighbours, so no tray shape can
    // be placed.
    if (!c.roomLeft)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) Fill(x, y, (x + y) % 2);
    Show(c.type);
    RunFor(2.0f);
    EXPECT_FALSE(noti->isShowing());
    // The banner is long gone after 2 s. The extra time lets a game over run through to its final
    // state.
    RunFor(3.0f);
    EXPECT_EQ(turn->AcceptsInput(), c.touchAfter);
    EXPECT_EQ(static_cast<int>(gc->gameover), c.gameoverAfter);
}

// Cases with several flags set fix the order of precedence: a milestone comes before a clear-all,
// and a clear-all on move 2 withholds the turn where the same one on move 1 gives it back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterNotification,
    ::testing::Values(
        // The bonus effects of the head-up display take the turn over.
        AfterCase{"MilestoneGoesToTheBonus", Type::MultipleLine, true, false, 5, true, false, 0},
        AfterCase{"MilestoneWinsOverAClearAll", Type::ClearAll, true, true, 5, true, false, 0},
        AfterCase{"ClearAllBonusAfterTheFirstMove", Type::ClearAll, false, false, 2, true, false, 0},
        // On the first move of a game a clear-all is only a banner, ranking or not.
        AfterCase{"ClearAllOnTheFirstMoveJustGoesOn", Type::ClearAll, false, true, 1, true, true, 0},
        AfterCase{"RankingWaitsForItsPanel", Type::MultipleLine, false, true, 5, true, false, 0},
        // A full board leaves nothing to rescue: the game over goes straight to the final result.
        AfterCase{"RankingThenGameOver", Type::MultipleLine, false, true, 5, false, false, 3},
        AfterCase{"NoRoomEndsTheGame", Type::ComboStreak, false, false, 5, false, false, 3},
        AfterCase{"RoomGivesTheTurnBack", Type::ComboStreak, false, false, 5, true, true, 0}),
    [](const ::testing::TestParamInfo<AfterCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo::test
