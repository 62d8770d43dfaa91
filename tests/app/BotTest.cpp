#include "app/Bot.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Routine.h"
#include "platform/RoutineWait.h"
#include "platform/UIRect.h"
#include "session/GameController.h"
#include "session/Turn.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace zubo {

struct BotCase {
    bool rotateMode;
    std::uint64_t seed;
};

void PrintTo(const BotCase& c, std::ostream* out) {
    *out << (c.rotateMode ? "rotate" : "normal") << " seed " << c.seed;
}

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
    // The moves' own figures sit inside the whole run's, and every drop's drag and release (nine
    // frames at the least) is counted in both.
    EXPECT_GE(totals.moveFrames, totals.moves * 9);
    EXPECT_LT(totals.moveFrames, totals.frames);
    EXPECT_GT(totals.moveSeconds, 0.0);
    EXPECT_LT(totals.moveSeconds, totals.wallSeconds);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotGames, ::testing::Values(BotCase{false, 7}, BotCase{true, 11}),
                         [](const auto& param) { return std::string(param.param.rotateMode ? "Rotate" : "Normal"); });

namespace {

// Holds the game's touch off for good, as a panel that never lets go would: last in every frame,
// after whatever gave it back.
class TouchHolder : public Component {
protected:
    void Start() override { StartRoutine(Hold()); }

private:
    Routine Hold() {
        for (;;) {
            co_await EndOfFrame();
            const GameController* gc = SceneLookup::Find<GameController>(engine());
            if (Turn* turn = gc ? gc->turn.get() : nullptr) turn->PanelOpened();
        }
    }
};

void CoverTheScreen(Engine& engine) {
    auto scope = engine.BeginConstruction();
    GameObject& layer = engine.CreateObject("Cover");
    layer.AddComponent<Canvas>().sortingOrder = 500;
    GameObject& sheet = engine.CreateObject("Sheet", &layer);
    UIRect& rect = sheet.AddComponent<UIRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.size = {0, 0};
    sheet.AddComponent<Image>();
}

void HoldTouch(Engine& engine) {
    {
        auto scope = engine.BeginConstruction();
        engine.CreateObject("Holder").AddComponent<TouchHolder>();
    }
    engine.Step();
}

struct HangCase {
    const char* what;
    std::function<void(Engine&)> fixture;
    const char* says;
};

}  // namespace

// A game that really hangs is reported, named and left, rather than waited on for ever.
TEST(BotWatchdog, AHangIsAViolationThatNamesWhatWasAwaited) {
    const HangCase cases[] = {
        {"a sheet over everything swallows every drop", CoverTheScreen, "that fits did nothing"},
        {"the turn never comes back", HoldTouch, "nothing changed for 10 s while waiting for the player's turn"},
    };
    for (const HangCase& c : cases) {
        TempFolder folder;
        ASSERT_FALSE(folder.path().empty());
        Bot::Options options;
        options.games = 3;
        options.seed = 5;
        options.dataFolder = folder.path();
        options.onStarted = c.fixture;
        Bot bot(options);
        const Bot::Totals totals = bot.Play();
        EXPECT_TRUE(totals.hung) << c.what;
        EXPECT_EQ(totals.violations, 1) << c.what;
        EXPECT_EQ(totals.games, 0) << c.what;
        EXPECT_NE(bot.lastViolation().find(c.says), std::string::npos) << c.what << ": " << bot.lastViolation();
        EXPECT_LE(totals.frames, static_cast<long>(Bot::kMostWaitSeconds * 60) + 600) << c.what << ": it gave up soon";
    }
}

}  // namespace zubo
