#include "app/Bot.h"
#include "app/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zubo {

struct SoakCase {
    bool rotateMode;
    std::uint64_t seed;
};

void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << (c.rotateMode ? "rotate" : "normal") << " seed " << c.seed;
}

class BotSoak : public ::testing::TestWithParam<SoakCase> {};

constexpr int kGames = 18;

// Games enough to go through every panel of the game over's chain several times, with the
// rescue offers taken and turned down, posters closed and videos watched or skipped: nothing may
// break and nothing may hang.
TEST_P(BotSoak, CrossesEveryPanelWithoutAViolation) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    Bot::Options options;
    options.games = kGames;
    options.seed = GetParam().seed;
    options.rotateMode = GetParam().rotateMode;
    options.dataFolder = folder.path();
    Bot bot(options);
    const Bot::Totals totals = bot.Play();
    EXPECT_EQ(totals.violations, 0) << bot.lastViolation();
    EXPECT_FALSE(totals.hung);
    EXPECT_EQ(totals.games, kGames);
    const char* const panels[] = {"CanvasGameoverAsk", "CanvasGameOverAds",    "CanvasGameOver", "HouseInterstitial",
                                  "RewardedVideo",     "CanvasRankingCongrat", "CanvasBonus"};
    for (const char* panel : panels) {
        const auto it = totals.seen.find(panel);
        EXPECT_GE(it == totals.seen.end() ? 0 : it->second, 2) << panel << " opened too seldom to count as crossed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BotSoak, ::testing::Values(SoakCase{false, 3}, SoakCase{false, 4}, SoakCase{true, 3}, SoakCase{true, 4}),
    [](const auto& param) {
        return std::string(param.param.rotateMode ? "Rotate" : "Normal") + "Seed" + std::to_string(param.param.seed);
    });

}  // namespace zubo
