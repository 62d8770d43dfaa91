// The rank ladder of the built-in setting: medals, bands and shares at and around every threshold,
// the description text, and a setting that cannot be used.
#include "platform/DebugLog.h"
#include "services/RankLadder.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// Entries are split at the bars and fields at the commas. The first field is the share and the
// second the threshold, and a score must exceed a threshold to earn its medal: 256 still has medal
// 0, 257 has medal 1.
constexpr const char* kBuiltIn = "70,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1";

// One score with the expected answer of each ladder query. Points count from the threshold below
// the score, so 477 gives 477 - 476 = 1 in a band 818 - 476 = 342 wide. Below the first threshold
// the band starts at 0 and the share is 100.
struct ScoreCase {
    int score;
    int medal;
    int next;
    int points;
    float width;
    float top;
    double share;
};

class RankLadderScores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(RankLadderScores, PlaceTheScoreInItsBand) {
    const ScoreCase& c = GetParam();
    const RankLadder ladder(kBuiltIn);
    SCOPED_TRACE(c.score);
    EXPECT_EQ(ladder.MedalOf(c.score), c.medal);
    EXPECT_EQ(ladder.NextMedalOf(c.score), c.next);
    EXPECT_EQ(ladder.PointsInBand(c.score), c.points);
    EXPECT_FLOAT_EQ(ladder.BandWidth(c.score), c.width);
    EXPECT_FLOAT_EQ(ladder.BandTop(c.score), c.top);
    EXPECT_DOUBLE_EQ(ladder.TopShare(c.score), c.share);
}

// The scores sit on both sides of thresholds, where an off-by-one would show. Past the last
// threshold there is no further band: next medal stays 6, width and top stay those of the last
// band, and points run on beyond the width, as 100000 - 29044 = 70956 shows.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, RankLadderScores,
    ::testing::Values(ScoreCase{0, 0, 1, 0, 256, 256, 100}, ScoreCase{128, 0, 1, 128, 256, 256, 100},
                      ScoreCase{256, 0, 1, 256, 256, 256, 100}, ScoreCase{257, 1, 2, 1, 220, 476, 70},
                      ScoreCase{476, 1, 2, 220, 220, 476, 70}, ScoreCase{477, 2, 3, 1, 342, 818, 50},
                      ScoreCase{1788, 3, 4, 970, 970, 1788, 30}, ScoreCase{1789, 4, 5, 1, 3478, 5266, 10},
                      ScoreCase{5266, 4, 5, 3478, 3478, 5266, 10}, ScoreCase{5267, 5, 6, 1, 23778, 29044, 1},
                      ScoreCase{29044, 5, 6, 23778, 23778, 29044, 1}, ScoreCase{29045, 6, 6, 1, 23778, 29044, 0.1},
                      ScoreCase{100000, 6, 6, 70956, 23778, 29044, 0.1}));

// Parse leaves the fields as text, so "0.1" is compared as a string and no number is converted
// here.
TEST(RankLadder, ParseKeepsEveryEntryAndFieldAsWritten) {
    const auto entries = RankLadder::Parse(kBuiltIn);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], (std::vector<std::string>{"70", "256", "0"}));
    EXPECT_EQ(entries[5], (std::vector<std::string>{"0.1", "29044", "1"}));
}

// Other thresholds and shares show that the queries read the setting rather than fixed numbers. A
// score of 30 lies between 20 and 40, so its band is 20 wide; 161 has passed five thresholds, so
// its next medal is 6.
TEST(RankLadder, ADifferentSettingMovesEveryRule) {
    const RankLadder ladder("90,10,0|80,20,0|60,40,0|40,80,0|20,160,0|5,320,0");
    EXPECT_EQ(ladder.MedalOf(10), 0);
    EXPECT_EQ(ladder.MedalOf(11), 1);
    EXPECT_EQ(ladder.MedalOf(321), 6);
    EXPECT_EQ(ladder.NextMedalOf(161), 6);
    EXPECT_FLOAT_EQ(ladder.BandWidth(30), 20);
    EXPECT_DOUBLE_EQ(ladder.TopShare(11), 90);
    EXPECT_DOUBLE_EQ(ladder.TopShare(400), 5);
}

TEST(RankLadder, AnUnusableSettingGivesTheBuiltInLadderAndSaysSo) {
    // The faults in turn: no text, one entry, five entries instead of six, a threshold that is not
    // a number, a threshold of 200 below the 256 before it, a share that is not a number, and a
    // threshold of 0. One bad entry discards the whole setting.
    for (const char* bad : {"", "1,2,0", "70,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1",
                            "70,256,0|50,476,0|30,abc,1|10,1788,1|1,5266,1|0.1,29044,1",
                            "70,256,0|50,200,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1",
                            "seventy,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1",
                            "70,0,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1"}) {
        SCOPED_TRACE(bad);
        DebugLog log;
        log.SetEcho(false);
        const RankLadder ladder(bad, &log);
        EXPECT_EQ(ladder.Threshold(0), 256);
        EXPECT_EQ(ladder.Threshold(5), 29044);
        EXPECT_DOUBLE_EQ(ladder.Share(5), 0.1);
        EXPECT_TRUE(log.Contains("built-in ladder"));
    }
}

TEST(RankLadder, SharesAreWrittenInTheirShortestForm) {
    EXPECT_EQ(RankLadder::ShareText(70), "70");
    EXPECT_EQ(RankLadder::ShareText(100), "100");
    EXPECT_EQ(RankLadder::ShareText(0.1), "0.1");
    EXPECT_EQ(RankLadder::ShareText(12.5), "12.5");
}

// The score picks the share and the share replaces the letter x wherever it stands: 257 has medal
// 1 and so 70, and 30000 is past 29044 and so 0.1.
TEST(RankLadder, TheDescriptionPutsTheShareAtEveryX) {
    const RankLadder ladder(kBuiltIn);
    EXPECT_EQ(ladder.Describe("Top x% (x of 100)", 257), "Top 70% (70 of 100)");
    EXPECT_EQ(ladder.Describe("Top x%", 0), "Top 100%");
    EXPECT_EQ(ladder.Describe("上位x%", 30000), "上位0.1%");
}

}  // namespace
}  // namespace zubo
