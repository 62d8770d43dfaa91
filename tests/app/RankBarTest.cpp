// The rank bar of the head-up display: how it is set up from the score and the best score, how
// points fill it, and what passing a threshold does to the medals, the strips and the ranking
// pop-up.
#include "SessionFixture.h"

#include "platform/Image.h"
#include "platform/UIRect.h"
#include "resources/PictureBank.h"
#include "screens/ProgressBarBehaviour.h"
#include "session/ScoreManager.h"

namespace zubo::test {
namespace {

class RankBar : public PlaySession {
protected:
    void Start(int best) {
        beforeStart = [best](Engine& e) { ScoreManager::SaveBestScore(e.preferences(), best); };
        Launch();
        ASSERT_TRUE(WaitForPlayer());
    }
    // The bar set up for a game standing at `score`.
    void SetUpAt(int score) {
        gc().score = score;
        rankBar().InitProgressBarValue(score);
    }
    // Points scored the way the clearing chain reports them: added, shown (which stores a new best),
    // then handed to the bar.
    void Score(int points) {
        gc().AddScore(points);
        gc().UpdateUIScore();
        rankBar().UpdateValueProgressBar(points);
    }
    ProgressBarBehaviour& bar() { return *rankBar().progressBar.get(); }
    float MainTarget() { return bar().m_Value.PercentAsFloat(); }
    float HighTarget() { return bar().m_ValueHighScore.PercentAsFloat(); }
    bool HighShown() { return bar().m_FillRectHighScore->gameObject().activeSelf(); }
    const Sprite* Medal(const Ref<Image>& image) { return image->sprite().get(); }
    const Sprite* Earned(int medal) {
        return engine().resources().FindSprite(PictureBank::MedalPath(medal, true)).get();
    }
    const Sprite* Greyed(int medal) {
        return engine().resources().FindSprite(PictureBank::MedalPath(medal, false)).get();
    }
    bool NextShown() { return rankBar().medalNext->gameObject().activeSelf(); }
    bool HighestShown() { return rankBar().medalHighest->gameObject().activeSelf(); }
};

struct SetUpCase {
    const char* name;
    int best;
    int score;
    bool split;
    float level;  // width of the band the main strip stands for
    float main;   // main strip target, percent
    float high;   // high-score strip target, percent
    bool highShown;
    int current;  // medals: earned current, greyed highest, earned next (-1: hidden)
    int highest;
    int next;
};

class RankBarSetUp : public RankBar, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(RankBarSetUp, PlacesStripsAndMedalsForTheScoreAndTheBest) {
    const SetUpCase& c = GetParam();
    Start(c.best);
    SetUpAt(c.score);
    EXPECT_EQ(rankBar().IsRankBarSplit(), c.split);
    EXPECT_FLOAT_EQ(rankBar().currentLevel, c.level);
    EXPECT_NEAR(MainTarget(), c.main, 0.01f);
    EXPECT_NEAR(HighTarget(), c.high, 0.01f);
    EXPECT_EQ(HighShown(), c.highShown);
    EXPECT_EQ(Medal(rankBar().medalCurrent), Earned(c.current));
    if (c.highest >= 0) {
        EXPECT_TRUE(HighestShown());
        EXPECT_EQ(Medal(rankBar().medalHighest), Greyed(c.highest));
    } else {
        EXPECT_FALSE(HighestShown());
    }
    EXPECT_EQ(NextShown(), c.next >= 0);
    if (c.next >= 0) {
        EXPECT_EQ(Medal(rankBar().medalNext), Earned(c.next));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, RankBarSetUp,
    ::testing::Values(
        // A new player: one band, medal 0, nothing filled.
        SetUpCase{"NewPlayer", 0, 0, false, 256, 0, 0, false, 0, 1, -1},
        // The best score two ranks up splits the bar: 300 / 476 x 25 + 75.
        SetUpCase{"BestTwoRanksUp", 300, 0, true, 320, 0, 300.0f / 476 * 25 + 75, true, 0, 2, 1},
        // The best score in the same band: one band, its strip at the best's points in the band.
        SetUpCase{"BestInTheSameBand", 400, 300, false, 220, 44.0f / 220 * 100, 144.0f / 220 * 100, true, 1, 2, -1},
        SetUpCase{"BestInTheFirstBand", 200, 100, false, 256, 100.0f / 256 * 100, 200.0f / 256 * 100, true, 0, 1, -1},
        SetUpCase{"ResumedInBandTwo", 900, 600, true, 342 * 1.25f, 124 / (342 * 1.25f) * 100, 900.0f / 1788 * 25 + 75,
                  true, 2, 4, 3},
        // The game is the best: no best strip, the greyed medal ahead is the next one.
        SetUpCase{"GameIsTheBest", 600, 600, false, 342, 124.0f / 342 * 100, 124.0f / 342 * 100, false, 2, 3, -1},
        // Beyond the last rank: full bar, no best medal.
        SetUpCase{"BeyondTheLastRank", 40000, 30000, false, 23778, 100, 10956.0f / 23778 * 100, false, 6, -1, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RankBar, PointsFillTheBandAndSmallOnesAddUp) {
    Start(0);
    SetUpAt(0);
    Score(128);
    EXPECT_NEAR(MainTarget(), 50.0f, 0.01f);
    RunFor(1.0f);
    EXPECT_NEAR(bar().TransitoryValue / bar().FillerInfo().MaxWidth * 100, 50.0f, 0.01f) << "the strip got there";
    for (int i = 0; i < 4; ++i) Score(1);
    EXPECT_NEAR(MainTarget(), 132.0f / 256 * 100, 0.01f);
    EXPECT_FALSE(turn().rankArmed());
}

TEST_F(RankBar, PassingTheFirstThresholdFillsThenRestartsOnTheNextBandAndArmsThePopUp) {
    Start(0);
    SetUpAt(250);
    Score(7);
    EXPECT_FLOAT_EQ(MainTarget(), 100.0f);
    EXPECT_TRUE(turn().rankArmed()) << "a new best rank";
    EXPECT_TRUE(Logged("show_cur_rank"));
    EXPECT_EQ(Medal(rankBar().medalHighest), Earned(1)) << "the medal ahead lights up";
    RunFor(1.4f);
    EXPECT_FLOAT_EQ(MainTarget(), 100.0f) << "held for a second and a half";
    RunFor(0.2f);
    EXPECT_NEAR(MainTarget(), 1.0f / 220 * 100, 0.01f);
    EXPECT_FLOAT_EQ(rankBar().currentLevel, 220);
    EXPECT_EQ(Medal(rankBar().medalCurrent), Earned(1));
    EXPECT_EQ(Medal(rankBar().medalHighest), Greyed(2));
}

TEST_F(RankBar, PassingTheNextMedalOnTheWayToTheBestDoesNotArmThePopUp) {
    Start(900);
    SetUpAt(250);
    ASSERT_TRUE(rankBar().IsRankBarSplit());
    Score(10);
    EXPECT_FLOAT_EQ(MainTarget(), 75.0f) << "the next medal stands at three quarters";
    EXPECT_FALSE(turn().rankArmed());
    RunFor(1.6f);
    // 260 is in band 1; the best (900, band 3) is still two ranks up.
    EXPECT_TRUE(rankBar().IsRankBarSplit());
    EXPECT_FLOAT_EQ(rankBar().currentLevel, 220 * 1.25f);
    EXPECT_NEAR(MainTarget(), 4.0f / (220 * 1.25f) * 100, 0.01f);
    EXPECT_NEAR(HighTarget(), 900.0f / 1788 * 25 + 75, 0.01f);
    EXPECT_EQ(Medal(rankBar().medalCurrent), Earned(1));
    EXPECT_EQ(Medal(rankBar().medalNext), Earned(2));
}

TEST_F(RankBar, BeyondTheLastRankTheBarStaysFullAndTheBestMedalGoes) {
    Start(0);
    SetUpAt(29000);
    Score(100);
    RunFor(1.6f);
    EXPECT_FLOAT_EQ(MainTarget(), 100.0f);
    RunFor(0.5f);
    EXPECT_NEAR(rankBar().medalHighest->transform().localScale().x, 0.0f, 1e-4f);
    // At the last medal a further passage starts nothing.
    Score(50);
    EXPECT_FLOAT_EQ(MainTarget(), 100.0f);
}

TEST_F(RankBar, ARestartDuringAPassageKeepsTheNewGamesBarAndPutsOutTheLight) {
    Start(0);
    SetUpAt(250);
    Score(20);
    auto lights = [this] {
        int n = 0;
        for (GameObject* child : rankBar().medalNext->gameObject().parent()->children())
            n += child->name().starts_with("prefab_light_effect") && child->activeInHierarchy() ? 1 : 0;
        return n;
    };
    engine().Step();
    ASSERT_EQ(lights(), 1);
    RunFor(0.5f);
    gc().RestartGame();
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(MainTarget(), 0.0f) << "not the last game's points past the threshold";
    EXPECT_EQ(Medal(rankBar().medalCurrent), Earned(0));
    EXPECT_EQ(lights(), 0);
}

TEST_F(RankBar, AboveTheFifthThresholdTheNextMedalIsTheLast) {
    Start(0);
    SetUpAt(5300);
    EXPECT_EQ(rankBar().GetNextMedal(), 6);
    EXPECT_EQ(rankBar().GetCurrentMedal(), 5);
}

TEST_F(RankBar, ARestartSetsTheBarUpAgainFromNothing) {
    Start(300);
    SetUpAt(200);
    Score(20);
    gc().RestartGame();
    EXPECT_TRUE(rankBar().IsRankBarSplit());
    EXPECT_FLOAT_EQ(MainTarget(), 0.0f);
    EXPECT_EQ(Medal(rankBar().medalCurrent), Earned(0));
}

}  // namespace
}  // namespace zubo::test
