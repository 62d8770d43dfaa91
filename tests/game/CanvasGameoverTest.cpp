/*
 * Tests the game-over panel: the event name picked for a score, the two conditions for its
 * more-games strip, and its ranking button. The fixture builds an engine on a temporary folder,
 * registers the panel's template and instantiates it under a canvas. The tests then set static
 * values of FirebaseRemoteConfig, call the panel's methods and read the outcome from the engine's
 * log or its objects. Those static values outlive a test, so the fixture's destructor resets them.
 */
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasLeaderboard.h"
#include "services/FirebaseRemoteConfig.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace zubo {
namespace {

TEST(CanvasGameoverBands, EachScoreLogsItsBand) {
    struct Case {
        int score;
        const char* event;
    };
    // Each band includes its upper end: 100 still gets the 100 event while 101 moves on to 250.
    // Above 1000000 the name is empty.
    for (const Case c :
         {Case{0, "gameover3_score_100"}, Case{100, "gameover3_score_100"}, Case{101, "gameover3_score_250"},
          Case{1000, "gameover3_score_1000"}, Case{1001, "gameover3_score_2000"},
          Case{500001, "gameover3_score_1000000"}, Case{1000000, "gameover3_score_1000000"}, Case{1000001, ""}})
        EXPECT_EQ(CanvasGameover::GetEventForScore(c.score), c.event) << c.score;
}

class MoreGamesGate : public ::testing::Test {
protected:
    MoreGamesGate() {
        EngineOptions options;
        options.echoLog = false;
        options.dataFolder = folder.path();
        options.cacheFolder = folder / "cache";
        engine = std::make_unique<Engine>(std::move(options));
        CanvasGameover::RegisterTemplate(engine->resources());
        GameObject& root = engine->CreateObject("Canvas");
        root.AddComponent<Canvas>();
        panel = engine->Instantiate(CanvasGameover::kTemplatePath, &root)->GetComponent<CanvasGameover>();
    }
    ~MoreGamesGate() override { FirebaseRemoteConfig::ResetToDefaults(); }
    // Counts entries equal to the whole text; a longer line that merely contains it does not
    // count.
    int Logged(const std::string& text) {
        int n = 0;
        for (const DebugLog::Line& line : engine->log().entries()) n += line.text == text ? 1 : 0;
        return n;
    }

    // Declared before the engine, so it is destroyed after it and the engine's folders outlast the
    // engine.
    zubo::testing::TempFolder folder;
    std::unique_ptr<Engine> engine;
    CanvasGameover* panel = nullptr;
};

TEST_F(MoreGamesGate, TheGateAndThePicturesDecideTheStrip) {
    struct Case {
        int percent;
        int pictures;  // entries of the remote more-games list
        int considered;
        bool shown;
    };
    // At 100 none of the 20 calls logs "Online"; at -1 all 20 do, yet the strip still stays hidden
    // while the picture list is empty.
    for (const Case c : {Case{100, 4, 0, false}, Case{-1, 0, 20, false}, Case{-1, 4, 20, true}}) {
        SCOPED_TRACE(std::to_string(c.percent) + " / " + std::to_string(c.pictures));
        engine->log().Clear();
        FirebaseRemoteConfig::shareFBEndPercent = c.percent;
        FirebaseRemoteConfig::moreGamesData.assign(static_cast<std::size_t>(c.pictures), "picture&store.id");
        bool everShown = false;
        for (int i = 0; i < 20; ++i) {
            panel->ShowPanel();
            everShown = everShown || panel->panelMoreGame->activeSelf();
        }
        EXPECT_EQ(Logged("Online"), c.considered);
        EXPECT_EQ(everShown, c.shown);
    }
}

TEST_F(MoreGamesGate, TheRankingButtonOpensOurRankingBoard) {
    // Without templates the button only logs. The same call after registering them makes exactly
    // one board.
    panel->ButtonLeaderboard();
    EXPECT_TRUE(engine->log().Contains("No ranking board in this build"));
    CanvasLeaderboard::RegisterTemplates(engine->resources());
    panel->ButtonLeaderboard();
    EXPECT_EQ(engine->FindObjectsOfType<CanvasLeaderboard>().size(), 1u);
}

}  // namespace
}  // namespace zubo
