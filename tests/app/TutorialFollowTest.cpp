// Every lesson played to its end by doing what its hand shows; where each end and each button leads,
// with a finger on the button while the equation waits for a press anywhere; and the hat help that
// goes back to the game it was opened from, with that game's board and score.
#include "app/Gestures.h"
#include "board/BoardInfoNew.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIRect.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameStateManager.h"
#include "session/SavedGameCodec.h"
#include "shapes/ShapeInfo.h"
#include "tests/app/LessonFollower.h"
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// A stored value of the outcome, null when the store has none.
Json Pref(const Json& outcome, const char* key) { return outcome["prefs"].value(key, Json()); }

Json Wait(float seconds) { return Json{{"wait", seconds}}; }
Json Press(const char* operation) { return Json{{"press", operation}}; }

Json LessonScript(const char* scene, const char* prefs) {
    return Json{{"scene", scene}, {"prefs", Json::parse(prefs)}, {"steps", Json::array()}};
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

// The moves without their trays and slots: "drop drop drop confirm".
std::string MoveKinds(const std::vector<std::string>& moves) {
    std::vector<std::string> kinds;
    for (const std::string& m : moves) kinds.push_back(m.substr(0, m.find(' ')));
    return Joined(kinds);
}

// ---- Each lesson to its end ----

struct FollowCase {
    const char* name;
    const char* scene;
    const char* prefs;
    const char* lessons;  // the lessons passed through
    const char* moves;    // the kinds of move their hands asked for
    const char* reached;
    const char* flag;
    const char* steps = "[]";  // played before the follower takes over
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class LessonToItsEnd : public ::testing::TestWithParam<FollowCase> {};

TEST_P(LessonToItsEnd, ArrivesWhereItLeadsWithItsFlagSet) {
    const FollowCase& c = GetParam();
    Json script = LessonScript(c.scene, c.prefs);
    script["steps"] = Json::parse(c.steps);
    const testing::LessonWalk walk = testing::FollowLesson(script);
    EXPECT_TRUE(walk.finished) << walk.outcome["tutorial"].dump();
    EXPECT_TRUE(walk.faults.empty()) << Joined(walk.faults);
    EXPECT_EQ(Joined(walk.lessons), c.lessons);
    EXPECT_EQ(MoveKinds(walk.moves), c.moves) << Joined(walk.moves);
    EXPECT_EQ(walk.outcome["sceneName"], c.reached);
    EXPECT_EQ(Pref(walk.outcome, c.flag), 1);
    // The player's hats are the same after the lessons' own hat.
    EXPECT_EQ(Pref(walk.outcome, "zubo_magichat_quantity"), 2);
}

constexpr const char* kColumnThenHat = "drop drop drop confirm hat drop confirm";

INSTANTIATE_TEST_SUITE_P(
    Script, LessonToItsEnd,
    ::testing::Values(
        FollowCase{"FirstRun", "Tutorial1", R"({"KEY_FIRST_OPEN": 0, "zubo_magichat_quantity": 2})",
                   "Tutorial1 Tutorial2", kColumnThenHat, "MainGame", "KEY_FIRST_OPEN"},
        FollowCase{"Seen", "Tutorial1", R"({"KEY_FIRST_OPEN": 1, "zubo_magichat_quantity": 2})", "Tutorial1 Tutorial2",
                   kColumnThenHat, "Home", "KEY_FIRST_OPEN"},
        FollowCase{"HatAlone", "Tutorial2", R"({"KEY_FIRST_OPEN": 0, "zubo_magichat_quantity": 2})", "Tutorial2",
                   "hat drop confirm", "MainGame", "KEY_FIRST_OPEN"},
        FollowCase{"RotationFirst", "TutorialRotate1", R"({"KEY_FIRST_OPEN_ROTATE": 0, "zubo_magichat_quantity": 2})",
                   "TutorialRotate1", "turn drop confirm", "MainGameRotate", "KEY_FIRST_OPEN_ROTATE"},
        // Seen before, the rotation lesson goes on to the hat lesson, and that one home.
        FollowCase{"RotationSeen", "TutorialRotate1",
                   R"({"KEY_FIRST_OPEN_ROTATE": 1, "KEY_FIRST_OPEN": 1, "zubo_magichat_quantity": 2})",
                   "TutorialRotate1 Tutorial2", "turn drop confirm hat drop confirm", "Home", "KEY_FIRST_OPEN_ROTATE"},
        // Turned once too often, the L goes round again before its drop.
        FollowCase{"RotationTurnedPast", "TutorialRotate1",
                   R"({"KEY_FIRST_OPEN_ROTATE": 0, "zubo_magichat_quantity": 2})", "TutorialRotate1",
                   "turn turn turn drop confirm", "MainGameRotate", "KEY_FIRST_OPEN_ROTATE",
                   R"([{"wait": 2}, {"tap": {"tray": 2}}, {"wait": 1}, {"tap": {"tray": 2}}, {"wait": 1}])"}),
    NameOf<FollowCase>);

// ---- Leaving by a button ----

// A finger pressing the button where it stands, as a player's press arrives: down, then up.
bool FingerOnButton(Engine& engine, const std::string& operation) {
    for (Button* button : engine.input().ButtonsWithOperation(operation)) {
        if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
        const UIRect* rect = button->gameObject().GetComponent<UIRect>();
        if (rect == nullptr) continue;
        Gestures(engine).TapScreen(rect->ScreenRect().center());
        return true;
    }
    return false;
}

// Plays the script, then a finger presses the button and the game runs on for `seconds`.
Json RunThenPress(const Json& script, const std::string& operation, float seconds, bool& pressed) {
    return testing::RunScript(script.dump(), [&](ScriptRunner& runner) {
        runner.SetOnFinished([&](Engine& engine) {
            pressed = FingerOnButton(engine, operation);
            for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Step();
        });
    });
}

struct LeaveCase {
    const char* name;
    const char* scene;
    const char* prefs;
    bool atConfirmation;  // else at the first step
    const char* button;
    const char* reached;
    const char* flag;
    int flagAfter;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveByButton : public ::testing::TestWithParam<LeaveCase> {};

// Quicker than the lesson's own end after a confirmation, so a press that confirmed instead stays.
constexpr float kAfterPress = 1.5f;

TEST_P(LeaveByButton, LeadsWhereTheButtonDoes) {
    const LeaveCase& c = GetParam();
    Json script = LessonScript(c.scene, c.prefs);
    if (c.atConfirmation) {
        const testing::LessonWalk walk =
            testing::FollowLesson(script, [](const Json& tutorial) { return tutorial["confirmWaiting"] == true; });
        ASSERT_TRUE(walk.stopped) << Joined(walk.faults);
        EXPECT_TRUE(walk.faults.empty()) << Joined(walk.faults);
        script = walk.script;
    } else {
        script["steps"].push_back(Wait(2));
    }
    bool pressed = false;
    const Json out = RunThenPress(script, c.button, kAfterPress, pressed);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(out["sceneName"], c.reached);
    EXPECT_EQ(Pref(out, c.flag), c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Script, LeaveByButton,
    ::testing::Values(LeaveCase{"Tutorial1SkipFirstRun", "Tutorial1", R"({"KEY_FIRST_OPEN": 0})", false, "ButtonSkip",
                                "MainGame", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"Tutorial1SkipSeen", "Tutorial1", R"({"KEY_FIRST_OPEN": 1})", false, "ButtonSkip",
                                "Home", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"Tutorial1SkipFirstRunAtConfirmation", "Tutorial1", R"({"KEY_FIRST_OPEN": 0})", true,
                                "ButtonSkip", "MainGame", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"Tutorial1SkipSeenAtConfirmation", "Tutorial1", R"({"KEY_FIRST_OPEN": 1})", true,
                                "ButtonSkip", "Home", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"Tutorial1Next", "Tutorial1", R"({"KEY_FIRST_OPEN": 0})", false, "ButtonNext",
                                "Tutorial2", "KEY_FIRST_OPEN", 0},
                      LeaveCase{"Tutorial1NextAtConfirmation", "Tutorial1", R"({"KEY_FIRST_OPEN": 0})", true,
                                "ButtonNext", "Tutorial2", "KEY_FIRST_OPEN", 0},
                      LeaveCase{"Tutorial2Back", "Tutorial2", R"({"KEY_FIRST_OPEN": 0})", false, "ButtonBack",
                                "Tutorial1", "KEY_FIRST_OPEN", 0},
                      LeaveCase{"Tutorial2BackAtConfirmation", "Tutorial2", R"({"KEY_FIRST_OPEN": 0})", true,
                                "ButtonBack", "Tutorial1", "KEY_FIRST_OPEN", 0},
                      LeaveCase{"Tutorial2OkFirstRun", "Tutorial2", R"({"KEY_FIRST_OPEN": 0})", false, "ButtonOk",
                                "MainGame", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"Tutorial2OkSeenAtConfirmation", "Tutorial2", R"({"KEY_FIRST_OPEN": 1})", true,
                                "ButtonOk", "Home", "KEY_FIRST_OPEN", 1},
                      LeaveCase{"RotationBack", "TutorialRotate1", R"({"KEY_FIRST_OPEN_ROTATE": 0})", false,
                                "ButtonBack", "Tutorial1", "KEY_FIRST_OPEN_ROTATE", 0},
                      LeaveCase{"RotationBackAtConfirmation", "TutorialRotate1", R"({"KEY_FIRST_OPEN_ROTATE": 0})",
                                true, "ButtonBack", "Tutorial1", "KEY_FIRST_OPEN_ROTATE", 0},
                      LeaveCase{"RotationNextFirstRun", "TutorialRotate1", R"({"KEY_FIRST_OPEN_ROTATE": 0})", false,
                                "ButtonNext", "MainGameRotate", "KEY_FIRST_OPEN_ROTATE", 1},
                      LeaveCase{"RotationNextSeen", "TutorialRotate1", R"({"KEY_FIRST_OPEN_ROTATE": 1})", false,
                                "ButtonNext", "Tutorial2", "KEY_FIRST_OPEN_ROTATE", 1},
                      LeaveCase{"RotationNextFirstRunAtConfirmation", "TutorialRotate1",
                                R"({"KEY_FIRST_OPEN_ROTATE": 0})", true, "ButtonNext", "MainGameRotate",
                                "KEY_FIRST_OPEN_ROTATE", 1}),
    NameOf<LeaveCase>);

// ---- The hat help opened from a game ----

// A game resumed at 40 points with a few cells down and three single cells waiting, none of which can
// make a line of 10 where the follower puts it; no hats, so the hat button opens the buy-hat panel.
Json GameWithoutHats(const char* scene, bool rotate) {
    const GameStateManager::Keys& keys = GameStateManager::KeysOf(rotate);
    BoardInfoNew board;
    board.boardSize = {5, 5};
    const std::vector<std::array<int, 3>> cells{{0, 0, 2}, {1, 0, 3}, {4, 4, 1}, {3, 2, 5}};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) board._cellInfo1DList.emplace_back(false, Vec2(float(x), float(y)), 0);
    for (const auto& [x, y, value] : cells) {
        CellMoldInfo& slot = board._cellInfo1DList[static_cast<std::size_t>(x * 5 + y)];
        slot.IsFilledByCell = true;
        slot.value = value;
    }
    Json script{{"scene", scene}};
    Json& prefs = script["prefs"];
    prefs[PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM] = 1;
    prefs[PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT] = 0;
    prefs[PlayerPrefsKey::KEY_FIRST_OPEN] = 0;
    prefs[PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE] = 0;
    prefs[rotate ? PlayerPrefsKey::KEY_ROTATE_CURRENT_SCORE : PlayerPrefsKey::KEY_CURRENT_SCORE] = 40;
    prefs[keys.board] = SavedGameCodec::BoardToJson(board);
    for (int k = 0; k < 3; ++k) {
        ShapeInfo single;
        single.SetShapeInfo({CellInfo({0, 0}, 1)}, false, k, 0);
        prefs[keys.shapes[static_cast<std::size_t>(k)]] = SavedGameCodec::ShapeToJson(single);
    }
    // One move of the game's own, then its hat panel and the lesson it offers.
    script["steps"] = Json::array({Wait(1), Json{{"drop", {{"tray", 1}, {"slot", {2, 2}}}}}, Wait(1)});
    return script;
}

void OpenHatHelp(Json& script) {
    for (const Json& step : {Press("ButtonMagicHat"), Wait(0.5f), Press("ButtonTutorial"), Wait(1)})
        script["steps"].push_back(step);
}

// What the player would see of the board: which slots hold which numbers.
Json Cells(const Json& outcome) {
    Json cells = Json::array();
    if (!outcome["board"].is_object()) return cells;
    for (const Json& slot : outcome["board"]["_cellInfo1DList"])
        if (slot["IsFilledByCell"] == true)
            cells.push_back({slot["position"]["x"], slot["position"]["y"], slot["value"]});
    return cells;
}

bool HasPanel(const Json& outcome, const char* panel) {
    const Json& panels = outcome["panels"];
    return std::find(panels.begin(), panels.end(), Json(panel)) != panels.end();
}

struct HelpCase {
    const char* name;
    const char* game;
    bool rotate;
    bool followToTheEnd;  // else leave by OK at once
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class HatHelpFromAGame : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HatHelpFromAGame, GoesBackToThatGameAsItWas) {
    const HelpCase& c = GetParam();
    Json script = GameWithoutHats(c.game, c.rotate);
    const Json before = testing::RunScript(script.dump());
    ASSERT_EQ(before["sceneName"], c.game);
    ASSERT_EQ(Cells(before).size(), 5u) << "the game's own move did not land";

    OpenHatHelp(script);
    Json out;
    if (c.followToTheEnd) {
        const testing::LessonWalk walk = testing::FollowLesson(script);
        EXPECT_TRUE(walk.finished);
        EXPECT_TRUE(walk.faults.empty()) << Joined(walk.faults);
        EXPECT_EQ(Joined(walk.lessons), "Tutorial3");
        EXPECT_EQ(MoveKinds(walk.moves), "hat drop confirm");
        out = walk.outcome;
    } else {
        ASSERT_EQ(testing::RunScript(script.dump())["sceneName"], "Tutorial3");
        script["steps"].push_back(Press("ButtonOk"));
        script["steps"].push_back(Wait(1));
        out = testing::RunScript(script.dump());
        EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
    }
    EXPECT_EQ(out["sceneName"], c.game);
    EXPECT_EQ(Cells(out), Cells(before));
    EXPECT_EQ(out["trays"], before["trays"]);
    EXPECT_EQ(out["score"], 40);
    EXPECT_EQ(Pref(out, "KEY_FIRST_OPEN"), 0);
    EXPECT_EQ(Pref(out, "KEY_FIRST_OPEN_ROTATE"), 0);
    EXPECT_EQ(Pref(out, "zubo_magichat_quantity"), 0);
    EXPECT_TRUE(HasPanel(out, "CanvasBuyMagicHat")) << out["panels"].dump();
}

INSTANTIATE_TEST_SUITE_P(Script, HatHelpFromAGame,
                         ::testing::Values(HelpCase{"NormalFollowed", "MainGame", false, true},
                                           HelpCase{"NormalOk", "MainGame", false, false},
                                           HelpCase{"RotateFollowed", "MainGameRotateNewLogic", true, true},
                                           HelpCase{"RotateOk", "MainGameRotateNewLogic", true, false}),
                         NameOf<HelpCase>);

TEST(HatHelpFromAGame, ARelaunchInTheLessonKeepsTheGameItLeft) {
    Json script = GameWithoutHats("MainGame", false);
    const Json before = testing::RunScript(script.dump());
    OpenHatHelp(script);
    // Halfway through the lesson: the hat used, the cell it made in hand.
    script["steps"].push_back(Wait(1));
    script["steps"].push_back(Json{{"drop", {{"tray", 1}, {"hat", true}}}});
    script["steps"].push_back(Wait(1));
    ASSERT_EQ(testing::RunScript(script.dump())["tutorial"]["hatsLeft"], 0);
    script["steps"].push_back(Json{{"relaunch", true}});
    script["steps"].push_back(Wait(1));
    const Json out = testing::RunScript(script.dump());
    EXPECT_EQ(out["sceneName"], "MainGame");
    EXPECT_EQ(Cells(out), Cells(before));
    EXPECT_EQ(out["trays"], before["trays"]);
    EXPECT_EQ(out["score"], 40);
    // Closed in the lesson, the app starts again without the panel in the way.
    EXPECT_FALSE(HasPanel(out, "CanvasBuyMagicHat"));
    EXPECT_EQ(out["isEnableTouch"], true);
}

}  // namespace
}  // namespace zubo
