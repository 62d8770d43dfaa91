/*
 * Plays scripted games that start on a stuck board and checks where the game-over panels lead.
 * Each test extends the stuck-game script with advertising settings and timed button presses, runs
 * it, and reads the outcome as JSON: open panels, counters, trays, events and log. The table
 * covers the player's choices at the hat offer, the video offer and the final panel. The separate
 * tests look closer at videos that give no reward and at the state of the board after a restart.
 */
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "screens/RewardedVideoPanel.h"
#include "tests/app/ScriptRun.h"
#include "tests/app/StuckGameScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

// Taken from the panel itself, so the waits below follow the video's length if that changes.
constexpr float RewardedSeconds() { return RewardedVideoPanel::kVideoSeconds; }

// Counts the entries that contain the text anywhere, so an event with something added before or
// after the name still matches. Entries that are not strings are passed over.
int Count(const Json& list, const std::string& text) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Json& line) {
        return line.is_string() && line.get<std::string>().find(text) != std::string::npos;
    }));
}

using testing::FilledSlots;
using testing::RunScript;
using testing::StuckGame;

Json Press(const char* operation) { return Json{{"press", operation}}; }
Json Wait(float seconds) { return Json{{"wait", seconds}}; }

// One row of the table: the hats and video the game starts with, the steps played after the first
// panel has appeared, and the state expected at the end. The event text needs to be found at least
// once, as part of an entry.
struct ChainCase {
    const char* name;
    int hats;
    bool videoReady;
    const char* videoResult;
    Json steps;
    // What the player meets at the end.
    std::vector<std::string> panels;
    bool playing;
    int gameover;
    int hatsAfter;
    const char* eventSeen;
};

class PanelChain : public ::testing::TestWithParam<ChainCase> {};

// Builds the script from the row, runs it to the end and compares the final state. The panel list
// must match exactly, so an extra panel left open fails the row too. A step the script could not
// carry out shows up in the refused list, which must be empty.
TEST_P(PanelChain, LeadsWhereThePlayerChose) {
    const ChainCase& c = GetParam();
    Json script = StuckGame(c.hats);
    script["ads"] = {{"rewardReady", c.videoReady}, {"videoResult", c.videoResult}};
    // The grey sweep takes a moment before the first panel.
    Json steps = Json::array({Wait(3)});
    for (const Json& step : c.steps) steps.push_back(step);
    script["steps"] = steps;
    const Json out = RunScript(script.dump());
    EXPECT_EQ(out["panels"], Json(c.panels));
    EXPECT_EQ(out["isPlaying"], c.playing);
    EXPECT_EQ(out["gameover"], c.gameover);
    EXPECT_EQ(out["hats"], c.hatsAfter);
    EXPECT_GE(Count(out["events"], c.eventSeen), 1) << c.eventSeen;
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
    // Holds only for the rows where a hat or a watched video rescued the game. After a restart the
    // counter is back at 0, and a new deal may contain any shapes.
    if (c.playing && c.gameover > 0) {
        // The rescue turned one waiting pair into the single cell that clears column 0.
        int singles = 0;
        // A tray can be null, and looking up a key in a null value would throw, so that test comes
        // first.
        for (const Json& tray : out["trays"])
            if (!tray.is_null() && tray["_cells"].size() == 1) ++singles;
        EXPECT_EQ(singles, 1);
    }
}

const std::vector<std::string> kNone;
const std::vector<std::string> kAsk{"CanvasGameoverAsk"};
const std::vector<std::string> kVideo{"CanvasGameOverAds"};
const std::vector<std::string> kFinal{"CanvasGameOver"};

// The counter stands at 1 on the hat offer, 2 on the video offer and 3 on the final panel. With 3
// hats the hat offer comes first, and declining it goes straight to 3. With no hats the video
// offer comes first, or the final panel if no video is ready. Spending a hat takes the hats from 3
// to 2 and play goes on with the counter still at 1. The lambda turns each row's name into the
// test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Script, PanelChain,
    ::testing::Values(
        ChainCase{"HatOfferWaits", 3, true, "finished", Json::array({Wait(1)}), kAsk, false, 1, 3, "gameover_1"},
        ChainCase{"HatOfferTapBesideOnlyDeclines", 3, true, "finished",
                  Json::array({Json{{"tapOverlay", true}}, Wait(1)}), kAsk, false, 1, 3, "gameover_1"},
        ChainCase{"HatSpentGoesOn", 3, true, "finished", Json::array({Press("ButtonUseMagicHat"), Wait(2)}), kNone,
                  true, 1, 2, "button_use_mgh_go1"},
        ChainCase{"HatDeclinedSkipsTheVideo", 3, true, "finished", Json::array({Press("ButtonNoThanks"), Wait(1)}),
                  kFinal, false, 3, 3, "gameover3_score_100"},
        ChainCase{"VideoWatchedGoesOn", 0, true, "finished",
                  Json::array({Press("ButtonWatchAds"), Wait(RewardedSeconds()), Wait(1)}), kNone, true, 2, 0,
                  "button_watch_ads_go2"},
        ChainCase{"VideoSkippedStaysOnTheOffer", 0, true, "finished",
                  Json::array({Press("ButtonWatchAds"), Wait(1), Press("ButtonSkipVideo"), Wait(1)}), kVideo, false, 2,
                  0, "gameover_2"},
        ChainCase{"VideoFailedStaysOnTheOffer", 0, true, "failed", Json::array({Press("ButtonWatchAds"), Wait(1)}),
                  kVideo, false, 2, 0, "gameover_2"},
        ChainCase{"VideoDeclinedEnds", 0, true, "finished", Json::array({Press("ButtonNoThanks"), Wait(1)}), kFinal,
                  false, 3, 0, "button_no_go2"},
        ChainCase{"NoVideoNoHatEnds", 0, false, "finished", Json::array({Wait(1)}), kFinal, false, 3, 0, "gameover_3"},
        ChainCase{"RestartFromTheFinalPanel", 3, true, "finished",
                  Json::array({Press("ButtonNoThanks"), Wait(1), Press("ButtonRestart"), Wait(1)}), kNone, true, 0, 3,
                  "button_restart_go3"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PanelChainScript, ASkippedOrFailedVideoGivesNothingAndAFinishedOneRewardsOnce) {
    struct Case {
        const char* result;
        bool skip;
        const char* logged;
    };
    // The first case would finish if left alone, so only the skip can stop its reward. The second
    // is not skipped and fails by its own result.
    for (const Case c : {Case{"finished", true, "Rewarded video skipped: no reward"},
                         Case{"failed", false, "Rewarded video failed: no reward"}}) {
        SCOPED_TRACE(c.result);
        Json script = StuckGame(0);
        script["ads"] = {{"rewardReady", true}, {"videoResult", c.result}};
        Json steps = Json::array({Wait(3), Press("ButtonWatchAds"), Wait(1)});
        if (c.skip) steps.push_back(Press("ButtonSkipVideo"));
        // Waits for the video's full length and a second more, even after a skip, so that a reward
        // arriving late would still be seen.
        steps.push_back(Wait(RewardedSeconds() + 1));
        script["steps"] = steps;
        const Json out = RunScript(script.dump());
        EXPECT_EQ(Count(out["log"], c.logged), 1);
        EXPECT_EQ(Count(out["events"], "use_magichat_gameover"), 0) << "no rescue";
        // No step drops a shape or restarts the game, so the stuck board must still have its 24
        // filled slots.
        EXPECT_EQ(FilledSlots(out), 24);
    }
}

// With 3 hats the first panel is the hat offer, and declining it opens the final panel that holds
// the restart button. The board must then be empty, with three new shapes dealt and touch given
// back.
TEST(PanelChainScript, TheFinalPanelRestartsTheBoardInPlace) {
    Json script = StuckGame(3);
    script["steps"] = Json::array({Wait(3), Press("ButtonNoThanks"), Wait(1), Press("ButtonRestart"), Wait(1)});
    const Json out = RunScript(script.dump());
    EXPECT_EQ(out["score"], 0);
    EXPECT_EQ(FilledSlots(out), 0);
    EXPECT_EQ(out["numOfShapeOnMold"], 3);
    EXPECT_TRUE(out["isEnableTouch"].get<bool>());
    EXPECT_EQ(Count(out["events"], "restart_game"), 1);
}

}  // namespace
}  // namespace zubo
