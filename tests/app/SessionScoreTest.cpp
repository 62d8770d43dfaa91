/*
 * Checks how a play session counts points and treats the best score. One small fixture class
 * registers the celebration clip and counts its plays and the particles beside the label; the
 * tests combine these with stored preferences. Some tests call AddScore directly and then
 * UpdateUIScore, which is the step that settles the best score and the celebration. The last one
 * drops a piece on a stored board instead, so that the same numbers are reached through the
 * pointer. Preferences must be filled in beforeStart, because Launch runs the session from them.
 */
#include "SessionFixture.h"

#include "services/AudioManager.h"
#include "session/ScoreManager.h"

#include <algorithm>
#include <memory>

namespace zubo::test {
namespace {

class SessionScore : public PlaySession {
protected:
    // The beat-the-best sound, so that its plays show in the audio history.
    static void RegisterMystery(Engine& e) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "mystery";
        clip->length = 0.5f;
        e.resources().RegisterClip(AudioManager::ClipPath("clipMystery"), clip);
    }
    int BeatBestSounds() {
        const auto& plays = engine().audio().history();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [](const AudioPlay& p) { return p.source == "audioMystery"; }));
    }
    // Hidden children are left out, so a burst that has merely been switched off counts as gone.
    int BestScoreParticles() {
        int n = 0;
        // The burst goes beside the best-score label.
        for (GameObject* child : hud().labelBestScore->gameObject().parent()->children())
            if (child->name().starts_with("particle_best_score") && child->activeInHierarchy()) ++n;
        return n;
    }
};

struct AddCase {
    const char* name;
    int from;
    int add;
    int to;
    bool milestone;  // the 1000-point bonus is due and touch is off
};

class SessionAddScore : public SessionScore, public ::testing::WithParamInterface<AddCase> {};

// A milestone means the count of whole thousands rose: 998 + 5 = 1003 goes from 0 to 1, while 1000
// + 3 = 1003 stays at 1. Landing exactly on 2000 counts as well. Adding 0 or a negative amount
// leaves the score as it was.
TEST_P(SessionAddScore, CountsPointsAndStopsAtEveryThousand) {
    const AddCase& c = GetParam();
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    gc().score = c.from;
    gc().AddScore(c.add);
    EXPECT_EQ(gc().score, c.to);
    EXPECT_EQ(turn().bonusPending(), c.milestone);
    EXPECT_EQ(turn().AcceptsInput(), !c.milestone);
}

INSTANTIATE_TEST_SUITE_P(Points, SessionAddScore,
                         ::testing::Values(AddCase{"AcrossAThousand", 998, 5, 1003, true},
                                           AddCase{"OntoAThousand", 1995, 5, 2000, true},
                                           AddCase{"ShortOfAThousand", 990, 9, 999, false},
                                           AddCase{"StartingOnAThousandIsNoNewOne", 1000, 3, 1003, false},
                                           AddCase{"Nothing", 998, 0, 998, false},
                                           AddCase{"NegativeIsNothing", 1000, -5, 1000, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SessionScore, BeatingTheBestCelebratesOnceAtTheOldBest) {
    beforeStart = [](Engine& e) {
        RegisterMystery(e);
        e.preferences().SetInt(PlayerPrefsKey::KEY_BEST_SCORE, 40);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_EQ(gc().bestScore, 40);
    // Plays from the launch are dropped, so the counts below start at zero.
    engine().audio().ClearHistory();

    gc().AddScore(30);
    gc().UpdateUIScore();
    EXPECT_EQ(BeatBestSounds(), 0);
    EXPECT_EQ(gc().bestScore, 40);
    gc().AddScore(15);
    gc().UpdateUIScore();
    EXPECT_EQ(BeatBestSounds(), 1);
    // The sound is in the history as soon as UpdateUIScore returns; the burst is looked for after
    // one more frame.
    engine().Step();
    EXPECT_EQ(BestScoreParticles(), 1);
    EXPECT_EQ(gc().bestScore, 45);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs()), 45);

    // The new best is the player's own now: going past it is no second celebration.
    gc().AddScore(10);
    gc().UpdateUIScore();
    EXPECT_EQ(BeatBestSounds(), 1);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs()), 55);
    RunFor(5.5f);
    EXPECT_EQ(BestScoreParticles(), 0) << "the burst goes after 5 s";
}

TEST_F(SessionScore, WithoutABestThereIsNothingToBeat) {
    // No best is stored, so bestScore starts at 0. The score then goes 1, 31 and the best follows
    // it silently, since 0 does not count as a record to beat.
    beforeStart = RegisterMystery;
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_EQ(gc().bestScore, 0);
    engine().audio().ClearHistory();
    gc().AddScore(1);
    gc().UpdateUIScore();
    gc().AddScore(30);
    gc().UpdateUIScore();
    engine().Step();
    EXPECT_EQ(BeatBestSounds(), 0);
    EXPECT_EQ(BestScoreParticles(), 0);
    EXPECT_EQ(gc().bestScore, 31);
}

TEST_F(SessionScore, APlacementRaisesScoreLabelsAndBestThroughThePointer) {
    // A 4 beside a stored 6 in column 0 clears the column: 2 cells, 2 points each (the 1 left
    // elsewhere keeps it from being a clear-all).
    beforeStart = [](Engine& e) {
        StoreGame(e.preferences(), {Shape1(0, 4), Shape1(1, 1), Shape1(2, 2)}, MakeBoard(5, 5, {{0, 0, 6}, {3, 3, 1}}),
                  7);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_EQ(gc().score, 7);
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 1}));
    ASSERT_TRUE(WaitForPlayer());
    RunFor(1.0f);
    // The restored 7 plus 2 cells at 2 points each gives 11.
    EXPECT_EQ(gc().score, 11);
    EXPECT_EQ(gc().bestScore, 11);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs()), 11);
    EXPECT_EQ(hud().labelScore->shownNumber(), 11);
    EXPECT_EQ(hud().labelBestScore->shownNumber(), 11);
    EXPECT_EQ(gc().numOfMove, 1);
    EXPECT_FALSE(board().SlotAt(0, 0)->IsFilledByCell);
}

}  // namespace
}  // namespace zubo::test
