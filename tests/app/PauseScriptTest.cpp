/*
 * Drives the pause panel through scripted presses, back keys and taps, then checks the outcome the
 * script runner reports. A shared helper lets the first deal settle before the given steps run.
 * The table checks that hiding happens once and that touch comes back when it should, using whoosh
 * sounds to count the slides. Further tests cover the sound and music buttons and leaving for the
 * home screen with a game in progress.
 */
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

// Takes the steps by value so that each can be moved into the full list, behind the opening wait.
Json RunSteps(Json steps) {
    Json script;
    // A fresh game: the deal has slid in after a second.
    Json all = Json::array({Json{{"wait", 1}}});
    for (Json& step : steps) all.push_back(std::move(step));
    script["steps"] = all;
    return testing::RunScript(script.dump());
}

// Compares whole entries, so "button_resume" does not count a longer event name that merely
// contains it.
int Count(const Json& list, const std::string& text) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Json& line) {
        return line.is_string() && line.get<std::string>() == text;
    }));
}

Json Press(const char* operation) { return Json{{"press", operation}}; }
Json Wait(float seconds) { return Json{{"wait", seconds}}; }
Json Key() { return Json{{"key", "back"}}; }

struct PauseCase {
    const char* name;
    Json steps;
    std::vector<std::string> panels;
    bool touch;
    int resumes;  // "button_resume" events
    // Whooshes besides the first deal's: one for each slide of the panel and one for a new deal.
    int whooshes;
    int restarts;
};

class PauseGuards : public ::testing::TestWithParam<PauseCase> {};

// Compares the end state with the row. Event and sound counts reveal a second hide that the final
// panel list alone would not show, since the panel is gone either way.
TEST_P(PauseGuards, HideOnceAndHandTouchBack) {
    const PauseCase& c = GetParam();
    const Json out = RunSteps(c.steps);
    EXPECT_EQ(out["panels"], Json(c.panels));
    EXPECT_EQ(out["isEnableTouch"], c.touch);
    EXPECT_EQ(Count(out["events"], "button_resume"), c.resumes);
    // The first deal slides in with one whoosh of its own.
    EXPECT_EQ(Count(out["sounds"], "audioWhosh") - 1, c.whooshes) << out["sounds"].dump();
    EXPECT_EQ(Count(out["events"], "restart_game"), c.restarts);
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
}

const std::vector<std::string> kNone;
const std::vector<std::string> kPause{"CanvasPause"};

// In ResumeTwice both presses log a resume, but the sound list holds three whooshes: first deal,
// slide in, slide out. Less the deal's own that is 2, so the second press started no new slide.
// RestartAfterTheSlide gives 3, for in, out and the new deal. With only 0.1 seconds after the
// press the count stops at 2, the panel is still listed and no restart has been logged. The tap
// beside the panel closes it without a resume event.
INSTANTIATE_TEST_SUITE_P(
    Script, PauseGuards,
    ::testing::Values(
        PauseCase{"PauseHoldsTouch", Json::array({Press("ButtonPause"), Wait(0.5f)}), kPause, false, 0, 1, 0},
        // The second resume lands during the slide-out: one hide, one hand-back.
        PauseCase{
            "ResumeTwice",
            Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonResume"), Press("ButtonResume"), Wait(0.5f)}),
            kNone, true, 2, 2, 0},
        PauseCase{"ResumeAndBackKey",
                  Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonResume"), Key(), Wait(0.5f)}), kNone,
                  true, 2, 2, 0},
        PauseCase{"TapBesideCloses",
                  Json::array({Press("ButtonPause"), Wait(0.5f), Json{{"tapOverlay", true}}, Wait(0.5f)}), kNone, true,
                  0, 2, 0},
        PauseCase{"BackKeyBeforeTheFirstPauseDoesNothing", Json::array({Key(), Wait(0.5f)}), kNone, true, 0, 0, 0},
        // Off-screen after the first pause, the panel still answers the key.
        PauseCase{"BackKeyAfterTheFirstPause",
                  Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonResume"), Wait(0.5f), Key(), Wait(0.5f)}),
                  kNone, true, 2, 3, 0},
        // The new deal whooshes in as the first did.
        PauseCase{"RestartAfterTheSlide",
                  Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonRestart"), Wait(0.5f)}), kNone, false, 0,
                  3, 1},
        PauseCase{"RestartNotBeforeTheSlideEnds",
                  Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonRestart"), Wait(0.1f)}), kPause, false, 0,
                  2, 0},
        // The home screen takes over: no play scene, no panel of its own.
        PauseCase{"HomeLeaves", Json::array({Press("ButtonPause"), Wait(0.5f), Press("ButtonHome"), Wait(0.5f)}), kNone,
                  false, 0, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Presses the "on" button, then the "off" button that should have taken its place, then the first
// again. If the pair did not swap, a later press would have no shown button to reach and would be
// refused.
TEST(PauseScript, TogglesSwapTheirPairAndStoreTheSetting) {
    struct Case {
        const char* press;
        const char* pref;
        const char* shownAfter;
    };
    for (const Case c :
         {Case{"ButtonSoundOn", "sound", "ButtonSoundOff"}, Case{"ButtonMusicOn", "music", "ButtonMusicOff"}}) {
        SCOPED_TRACE(c.press);
        const Json out = RunSteps(Json::array(
            {Press("ButtonPause"), Wait(0.5f), Press(c.press), Press(c.shownAfter), Press(c.press), Wait(0.2f)}));
        // On, off, on again: each press reached the button the setting showed.
        EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
        // Three presses give two "on" events and one "off"; for sound these are "button_sound_on"
        // and "button_sound_off".
        EXPECT_EQ(Count(out["events"], std::string("button_") + c.pref + "_on"), 2);
        EXPECT_EQ(Count(out["events"], std::string("button_") + c.pref + "_off"), 1);
    }
}

TEST(PauseScript, TheHomeButtonKeepsTheGameAndLeavesForHome) {
    // One shape is dropped first and given two seconds to settle, so there is a game with a move
    // in it to keep when the player leaves.
    const Json out = RunSteps(Json::array({Json{{"drop", {{"tray", 1}, {"slot", {2, 2}}}}}, Wait(2),
                                           Press("ButtonPause"), Wait(0.5f), Press("ButtonHome"), Wait(0.5f)}));
    // This message would mean that the scene change was turned down, so it must not appear; the
    // test needs a build with the home screen.
    EXPECT_EQ(Count(out["log"], "Load scene Home: not in this build, staying"), 0);
    EXPECT_EQ(Count(out["events"], "button_home"), 1);
    // The home screen started and showed its gift.
    EXPECT_EQ(Count(out["log"], "SetActiveButtonGiftTrue"), 1);
    // Only the presence of the saved entry is checked, not its contents.
    EXPECT_TRUE(out["prefs"].contains("KEY_BOARD_INFO")) << "the running game was saved";
}

}  // namespace
}  // namespace zubo
