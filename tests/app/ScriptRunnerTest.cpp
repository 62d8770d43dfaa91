/*
 * Plays small JSON scripts through a headless game and checks the outcome object each run returns.
 * Most tests go through RunScript, which parses, runs and fails the calling test on any error; the
 * tests that expect an error call Script::Parse, and where needed ScriptRunner::Run, themselves.
 * What the outcome does not carry, such as the clock or the static network and remote values, is
 * read in a SetOnFinished hook or after the run. Those statics are shared by the whole process, so
 * a run has to leave them as it found them.
 */
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "tests/app/ScriptRun.h"
#include "tests/app/StuckGameScript.h"

#include "app/TempFolder.h"
#include "platform/Engine.h"
#include "platform/LocalTime.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/NetWorkState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

using testing::FilledSlots;
using testing::RunScript;
using testing::StuckGame;

// Looks for a substring, so a log line matches whatever stands around the text. "Has key" is not a
// part of "Has no key", so the two log lines the tests below look for cannot be mistaken for each
// other.
bool Contains(const Json& list, const std::string& text) {
    for (const Json& line : list)
        if (line.is_string() && line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Only a piece of the message is compared, enough to tell which member or step is at fault.
struct BadScript {
    const char* text;
    const char* errorPart;
};

// Steps are counted from 1 in messages: the second step's tray 4 gives "step 2", as trays run from
// 1 to 3. Times of day stop short of a full day, so both "24:00" and 86400 fail, and the hour
// needs two digits. 1e39 fits a double but not a float, whose largest value is about 3.4e38.
TEST(ScriptParse, MalformedScriptsNameTheirFault) {
    const BadScript cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"scene": "Office"})", "\"scene\""},
        {R"({"timeOfDay": "24:00"})", "\"timeOfDay\""},
        {R"({"timeOfDay": "7:30"})", "\"timeOfDay\""},
        {R"({"timeOfDay": 86400})", "\"timeOfDay\""},
        {R"({"online": "yes"})", "\"online\""},
        {R"({"remoteSettings": {"FreeGiftTime": 1}})", "\"remoteSettings\" member \"FreeGiftTime\""},
        {R"({"remoteSettings": {"Zubo_FreeGiftTime": 1.5}})", "\"remoteSettings\" member \"Zubo_FreeGiftTime\""},
        {R"({"steps": [{"wait": 1}, {"drop": {"tray": 4, "slot": [0, 0]}}]})", "step 2"},
        {R"({"steps": [{"wait": -1}]})", "step 1"},
        {R"({"steps": [{"wait": 1, "tap": {"tray": 1}}]})", "step 1"},
        {R"({"steps": [{"jump": true}]})", "unknown step"},
        {R"({"files": {"../escape.txt": "x"}})", "plain file name"},
        {R"({"screen": [0, 100]})", "\"screen\""},
        {R"({"ads": {"videoResult": "maybe"}})", "\"ads\""},
        {R"({"steps": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})", "nested more than 32"},
        {R"({"prefs": {"volume": 1e39}})", "\"prefs\" member \"volume\""},
        {R"({"steps": [{"drop": {"tray": 1, "at": [1e39, 0]}}]})", "step 1"},
    };
    for (const BadScript& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ScriptRunner, ReportsTheSessionInItsOwnOrder) {
    const Json out = RunScript(R"({"seed": 3, "steps": [{"wait": 1}]})");
    std::vector<std::string> keys;
    // ordered_json keeps members in the order they were added, where plain json would sort them by
    // name, so this comparison covers order as well as names. A member added to the outcome has to
    // be added to the list too.
    for (const auto& [key, value] : out.items()) keys.push_back(key);
    const std::vector<std::string> expected{
        "scene",  "sceneName",        "score", "bestScore", "numOfMove", "gameover",  "isPlaying", "isEnableTouch",
        "hats",   "numOfShapeOnMold", "board", "trays",     "tutorial",  "panels",    "theme",     "notifications",
        "sounds", "events",           "log",   "prefs",     "refused",   "openedUrls"};
    EXPECT_EQ(keys, expected);
    // Outside a lesson there is no lesson to report.
    EXPECT_TRUE(out["tutorial"].is_null());
    EXPECT_EQ(out["hats"], 3);
    EXPECT_EQ(out["numOfShapeOnMold"], 3);
    EXPECT_EQ(out["trays"].size(), 3u);
    EXPECT_TRUE(Contains(out["events"], "startgame_with_skinwooden"));
    EXPECT_TRUE(Contains(out["log"], "Has no uml file"));
}

TEST(ScriptRunner, SameSeedAndStepsGiveTheSameGame) {
    const std::string script =
        R"({"seed": 9, "steps": [{"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2},
            {"drop": {"tray": 2, "slot": [0, 0]}}, {"wait": 2}]})";
    const Json first = RunScript(script);
    const Json second = RunScript(script);
    // Comparing the dumps catches a difference in any member or in their order. Both runs share
    // one process, so state leaking from the first into the second shows here as well.
    EXPECT_EQ(first.dump(), second.dump());
}

TEST(ScriptRunner, ADropOnAFreeSlotPlacesTheShapeThere) {
    // A one-cell shape always fits an empty board; find the seed's first tray and drop it in the middle.
    const Json before = RunScript(R"({"seed": 4, "steps": [{"wait": 1}]})");
    // Counted in a run that stops before the drop, since a used tray is reported as null. It holds
    // for the second run because the same seed deals the same shape.
    const int cells = static_cast<int>(before["trays"][0]["_cells"].size());
    const Json after =
        RunScript(R"({"seed": 4, "steps": [{"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2}]})");
    EXPECT_EQ(after["numOfMove"], 1);
    EXPECT_EQ(after["numOfShapeOnMold"], 2);
    EXPECT_TRUE(after["trays"][0].is_null());
    // Unless the shape cleared a line on its own, its cells are on the board, the main one at (2, 2).
    if (after["score"] == 0) {
        EXPECT_EQ(FilledSlots(after), cells);
        // The slots lie in one flat list, five to a line, so (2, 2) is entry 2 * 5 + 2 = 12. With
        // equal coordinates it does not matter which of them comes first; for another slot it
        // would.
        EXPECT_TRUE(after["board"]["_cellInfo1DList"][2 * 5 + 2]["IsFilledByCell"].get<bool>());
    }
    EXPECT_TRUE(after["isEnableTouch"].get<bool>());
}

TEST(ScriptRunner, ARefusedDropAndAnAbsentButtonChangeNothing) {
    const Json out = RunScript(
        R"({"seed": 4, "steps": [{"wait": 1}, {"drop": {"tray": 1, "at": [0, -20]}}, {"wait": 1},
            {"press": "ButtonNoThanks"}]})");
    EXPECT_EQ(out["numOfMove"], 0);
    EXPECT_EQ(out["numOfShapeOnMold"], 3);
    EXPECT_EQ(FilledSlots(out), 0);
    // Only the press is listed. The drop far below the board was carried out and simply placed
    // nothing, so it does not count as refused; the press is the fourth step.
    ASSERT_EQ(out["refused"].size(), 1u);
    EXPECT_EQ(out["refused"][0]["step"], 4);
    EXPECT_EQ(out["refused"][0]["press"], "ButtonNoThanks");
}

TEST(ScriptRunner, PauseSavesAndARelaunchResumesTheGame) {
    const Json out = RunScript(
        R"({"seed": 4, "steps": [{"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2},
            {"press": "ButtonPause"}, {"relaunch": true}, {"wait": 1}]})");
    EXPECT_TRUE(Contains(out["log"], "Read from new version"));
    EXPECT_TRUE(Contains(out["log"], "Has key"));
    EXPECT_EQ(out["numOfMove"], 1);
    EXPECT_EQ(out["numOfShapeOnMold"], 2);
    // The emptied tray stays empty after the relaunch. A fresh deal would have filled all three
    // and set the move count back to 0.
    EXPECT_TRUE(out["trays"][0].is_null());
    EXPECT_TRUE(out["prefs"].contains("KEY_BOARD_INFO"));
    EXPECT_EQ(out["prefs"]["key_num_of_move_normal"], 1);
}

// The stored board claims a width of 9 where the game has 5, and the second shape is not JSON at
// all. The log has to name both keys, and the game then starts as if nothing were stored: three
// shapes and an empty board.
TEST(ScriptRunner, ADamagedStoredBoardGivesAFreshGameAndSaysWhy) {
    const Json out = RunScript(
        R"({"prefs": {"KEY_USED_NEW_SAVE_DATA_SYSTEM": 1, "KEY_BOARD_INFO": "{\"boardSize\":{\"x\":9.0,\"y\":5.0}}",
             "KEY_SHAPE_INFO_1": "{}", "KEY_SHAPE_INFO_2": "not json", "KEY_SHAPE_INFO_3": ""},
            "steps": [{"wait": 1}]})");
    EXPECT_TRUE(Contains(out["log"], "Has no key"));
    EXPECT_TRUE(Contains(out["log"], "KEY_BOARD_INFO"));
    EXPECT_TRUE(Contains(out["log"], "KEY_SHAPE_INFO_2"));
    EXPECT_EQ(out["numOfShapeOnMold"], 3);
    EXPECT_EQ(FilledSlots(out), 0);
}

// A stored board with one free slot and three pairs waiting: nothing fits, so the restored game must
// go down the game-over chain at once instead of waiting for a move that cannot be made.
TEST(ScriptRunner, ARestoredGameWithNoMoveEndsAtOnce) {
    Json script = StuckGame(std::nullopt);
    // Nothing but waiting, so the end can only come from the restore itself. The eight seconds
    // leave time for the chain to reach its first panel.
    script["steps"] = Json::array({Json{{"wait", 8}}});
    const Json out = RunScript(script.dump());
    EXPECT_TRUE(Contains(out["log"], "Has key"));
    EXPECT_EQ(out["score"], 40);
    EXPECT_FALSE(out["isPlaying"].get<bool>());
    EXPECT_EQ(out["gameover"], 1) << "a single 6 could still clear column 0, and the store has hats";
    EXPECT_EQ(out["panels"], Json::array({"CanvasGameoverAsk"}));
    EXPECT_FALSE(out["prefs"].contains("KEY_BOARD_INFO")) << "an ended game is not kept";
    EXPECT_EQ(out["prefs"]["ZUBOBestScore"], 40) << "the game over stores the best score";
}

TEST(ScriptRunner, StoredValuesKeepTheirTypes) {
    const Json out = RunScript(R"({"prefs": {"KEY_START_WAIT_GIFT": 3, "KEY_THEME": 1, "skin_number": 2.5},
                             "floats": ["KEY_START_WAIT_GIFT"], "steps": []})");
    // Written as the whole number 3, it is stored as a float only because "floats" names it;
    // KEY_THEME, not named there, stays an integer.
    EXPECT_TRUE(out["prefs"]["KEY_START_WAIT_GIFT"].is_number_float());
    EXPECT_TRUE(out["prefs"]["KEY_THEME"].is_number_integer());
    // A skin number stored as a float is no skin number: the game plays skin 1.
    EXPECT_TRUE(Contains(out["events"], "startgame_with_skinwooden"));
}

// The fixed time of day runs on with the frames, across a relaunch too: the day does not start again.
TEST(ScriptRunner, TheTimeOfDayRunsOnWithTheFramesAndAcrossARelaunch) {
    const struct {
        Json timeOfDay;
        // The first case crosses midnight: 23:59:30 is second 86370, 40 more make 86410, and less
        // the 86400 of a day that leaves 10. Had the relaunch set the clock back to its start, the
        // end would be 86390.
        double atEnd;  // 40 s of waits, plus the frames each start takes
    } cases[] = {{"23:59:30", 10}, {"07:15", 7 * 3600 + 15 * 60 + 40}, {3600.5, 3640.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOfDay.dump());
        Json script{{"timeOfDay", c.timeOfDay},
                    {"steps", Json::array({Json{{"wait", 20}}, Json{{"relaunch", true}}, Json{{"wait", 20}}})}};
        // No time of day is negative, so a hook that is not called fails the check below.
        double seen = -1;
        RunScript(script.dump(), [&](ScriptRunner& runner) {
            runner.SetOnFinished([&](Engine& engine) { seen = engine.localTime().SecondsSinceMidnight(); });
        });
        EXPECT_NEAR(seen, c.atEnd, 0.2);
    }
}

// The network and the remote values are the script's for the run and the game's own again after it.
TEST(ScriptRunner, OnlineAndRemoteSettingsHoldForTheRunOnly) {
    TempFolder data;
    ASSERT_FALSE(data.path().empty());
    // These start at values the script does not set, so the checks fail if the hook does not run.
    bool online = true;
    int giftHours = -1;
    std::string reward;
    const Json out = RunScript(
        R"({"online": false, "remoteSettings": {"Zubo_FreeGiftTime": 1, "Zubo_NewGame": "https://x.example/a.png&a.b"},
            "steps": [{"wait": 0.5}]})",
        [&](ScriptRunner& runner) {
            // The test supplies the folder so that it can still read the settings file in it once
            // the run is over.
            runner.UseDataFolder(data.path());
            runner.SetOnFinished([&](Engine&) {
                online = NetWorkState::IsOnline();
                giftHours = FirebaseRemoteConfig::freeGiftTime;
                reward = FirebaseRemoteConfig::newGame;
            });
        });
    EXPECT_FALSE(online);
    EXPECT_EQ(giftHours, 1);
    EXPECT_EQ(reward, "https://x.example/a.png&a.b");
    // RunScript's runner is gone by now, so these are the values the next test will meet: online,
    // and 4 for the gift time.
    EXPECT_TRUE(NetWorkState::IsOnline());
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 4);
    // The overrides lie in the run's own folder, as the game reads them at its start.
    std::ifstream file(data.path() + "/config/remote_settings.json");
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, a missing or broken file gives a discarded value, and the comparison
    // fails instead of throwing. The number 1 from the script is expected as the string "1".
    const Json written = Json::parse(text.str(), nullptr, false);
    EXPECT_EQ(written, Json::parse(R"({"Zubo_FreeGiftTime": "1", "Zubo_NewGame": "https://x.example/a.png&a.b"})"));
}

// Both scripts parse, since the names carry the prefix and the values have an allowed type; the
// refusal comes only from Run, when the settings are applied. A failed run must leave the gift
// time at 4 as well.
TEST(ScriptRunner, ARemoteSettingTheGameRefusesIsAnErrorNamingIt) {
    for (const char* text :
         {R"({"remoteSettings": {"Zubo_NoSuchThing": 1}})", R"({"remoteSettings": {"Zubo_FreeGiftTime": "soon"}})"}) {
        std::string error;
        std::optional<Script> script = Script::Parse(text, error);
        ASSERT_TRUE(script.has_value()) << error;
        ScriptRunner runner(std::move(*script));
        Json outcome;
        EXPECT_FALSE(runner.Run(outcome, error)) << text;
        EXPECT_NE(error.find("\"remoteSettings\" member \"Zubo_"), std::string::npos) << error;
        EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 4);
    }
}

// A press is a finger's: the display's pause button under the open pause panel is not reached.
TEST(ScriptRunner, APressDoesNotReachAButtonUnderAPanel) {
    // The fourth step presses the covered button and is refused. After ButtonResume the same press
    // works again, which is why the run ends with the pause panel open and just one refusal.
    const Json out = RunScript(R"({"steps": [{"wait": 1}, {"press": "ButtonPause"}, {"wait": 0.6},
        {"press": "ButtonPause"}, {"press": "ButtonResume"}, {"wait": 0.6}, {"press": "ButtonPause"}]})");
    ASSERT_EQ(out["refused"].size(), 1u) << out["refused"].dump();
    EXPECT_EQ(out["refused"][0]["step"], 4);
    EXPECT_EQ(out["panels"], Json::array({"CanvasPause"}));
}

// The app's own start: the loading scene brings up the home screen, whose gift and theme the outcome names.
TEST(ScriptRunner, TheLoadingSceneLeadsHomeAndTheOutcomeDescribesIt) {
    const Json out = RunScript(R"({"scene": "Load", "timeOfDay": "10:00", "steps": [{"wait": 2}]})");
    // "scene" stays the one the script asked for, while "sceneName" is the one loaded at the end.
    EXPECT_EQ(out["scene"], "Load");
    EXPECT_EQ(out["sceneName"], "Home");
    // Asserted first, because reading an absent member of a const json object is not allowed. The
    // member is there on the home screen and not in the play scene's list of keys above.
    ASSERT_TRUE(out.contains("home")) << out.dump();
    EXPECT_TRUE(out["home"]["gift"] == "available" || out["home"]["gift"] == "waiting") << out["home"].dump();
    EXPECT_TRUE(out["home"]["countdown"].is_string());
    EXPECT_EQ(out["theme"], "night");
    EXPECT_EQ(out["prefs"]["KEY_REOPEN_PANEL"], 0);
}

}  // namespace
}  // namespace zubo
