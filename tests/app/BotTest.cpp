#include "app/Bot.h"
#include "app/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zubo {

struct BotCase {
    bool rotateMode;
    std::uint64_t seed;
};

void PrintTo(const BotCase& c, std::ostream* out) { *out << (c.rotateMode ? "rotate" : "normal") << " seed " << c.seed; }

class BotGames : public ::testing::TestWithParam<BotCase> {};

// A few whole games through the player's gestures, with every invariant checked after each move.
TEST_P(BotGames, PlayWithoutViolations) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    Bot::Options options;
    options.games = 2;
    options.seed = GetParam().seed;
    options.rotateMode = GetParam().rotateMode;
    options.dataFolder = folder.path();
    Bot bot(options);
    const Bot::Totals totals = bot.Play();
    EXPECT_EQ(totals.violations, 0) << bot.lastViolation();
    EXPECT_EQ(totals.games, 2);
    EXPECT_GT(totals.moves, 2 * 5) << "a game lasts more than a handful of moves";
    EXPECT_GE(totals.bestScore, totals.scoreSum / 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotGames, ::testing::Values(BotCase{false, 7}, BotCase{true, 11}),
                         [](const auto& param) { return std::string(param.param.rotateMode ? "Rotate" : "Normal"); });

}  // namespace zubo
