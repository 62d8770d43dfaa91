// Every switch between the app's scenes, from each scene a player can be sent to, with the first-open
// flags unset and set: the scene the player ends up in, and the flags it leaves.
#include "app/GameSetup.h"
#include "platform/Engine.h"
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

struct Route {
    const char* from;
    int firstOpen;
    int firstOpenRotate;
    Json steps;  // after the start scene has settled
    const char* reached;
    int firstOpenAfter;
    int firstOpenRotateAfter;
};

void PrintTo(const Route& r, std::ostream* os) {
    *os << r.from << " flags " << r.firstOpen << "/" << r.firstOpenRotate << " " << r.steps.dump();
}

Json Press(const char* operation) { return Json{{"press", operation}}; }
Json Wait(float seconds) { return Json{{"wait", seconds}}; }

// Whether this build registers the home screen; the routes through it wait for it.
bool BuildHasHome() {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(std::move(options));
    GameSetup::Register(engine);
    return engine.scenes().Has(GameSetup::kHomeScene);
}

bool Through(const Route& r, const char* scene) {
    return std::string(r.from) == scene || std::string(r.reached) == scene;
}

class NavigationMap : public ::testing::TestWithParam<Route> {};

TEST_P(NavigationMap, ReachesTheSceneTheMapNames) {
    const Route& r = GetParam();
    static const bool hasHome = BuildHasHome();
    if (!hasHome && (Through(r, "Home") || Through(r, "Load"))) GTEST_SKIP() << "this build has no home screen";
    Json steps = Json::array({Wait(1.5f)});
    for (const Json& step : r.steps) steps.push_back(step);
    steps.push_back(Wait(1.5f));
    const Json script{{"scene", r.from},
                      {"prefs", {{"KEY_FIRST_OPEN", r.firstOpen}, {"KEY_FIRST_OPEN_ROTATE", r.firstOpenRotate}}},
                      {"steps", steps}};
    const Json out = testing::RunScript(script.dump());
    EXPECT_EQ(out["sceneName"], r.reached);
    EXPECT_EQ(out["prefs"]["KEY_FIRST_OPEN"], r.firstOpenAfter);
    EXPECT_EQ(out["prefs"]["KEY_FIRST_OPEN_ROTATE"], r.firstOpenRotateAfter);
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
}

const Json kNoSteps = Json::array();
// The pause panel's home button: the game is left for the home screen.
const Json kSkip = Json::array({Press("ButtonSkip")});
Json Buttons(const char* operation) { return Json::array({Press(operation)}); }
const Json kPauseHome = Json::array({Press("ButtonPause"), Wait(0.6f), Press("ButtonHome")});

INSTANTIATE_TEST_SUITE_P(
    Script, NavigationMap,
    ::testing::Values(Route{"Load", 0, 0, kNoSteps, "Home", 0, 0},
                      // The home screen's play buttons: the lesson on a first visit (which waits for the player), the
                      // game after it.
                      Route{"Home", 0, 0, Json::array({Press("ButtonPlay")}), "Tutorial1", 0, 0},
                      Route{"Home", 1, 0, Json::array({Press("ButtonPlay")}), "MainGame", 1, 0},
                      Route{"Home", 0, 0, Json::array({Press("ButtonPlayRotate")}), "TutorialRotate1", 0, 0},
                      Route{"Home", 1, 1, Json::array({Press("ButtonPlayRotate")}), "MainGameRotateNewLogic", 1, 1},
                      // The help marks both lessons as seen and opens the first.
                      Route{"Home", 0, 0, Json::array({Press("ButtonTutorial")}), "Tutorial1", 1, 1},
                      // A lesson waits for its moves; its buttons lead on. The skip and the hat lesson's OK: the first
                      // game on a first run, else home.
                      Route{"Tutorial1", 0, 0, kNoSteps, "Tutorial1", 0, 0},
                      Route{"Tutorial1", 0, 0, kSkip, "MainGame", 1, 0}, Route{"Tutorial1", 1, 0, kSkip, "Home", 1, 0},
                      Route{"Tutorial1", 0, 0, Buttons("ButtonNext"), "Tutorial2", 0, 0},
                      Route{"Tutorial2", 0, 0, kNoSteps, "Tutorial2", 0, 0},
                      Route{"Tutorial2", 0, 0, Buttons("ButtonOk"), "MainGame", 1, 0},
                      Route{"Tutorial2", 1, 1, Buttons("ButtonOk"), "Home", 1, 1},
                      Route{"Tutorial2", 0, 0, Buttons("ButtonBack"), "Tutorial1", 0, 0},
                      // Opened from a game, the hat lesson goes back to it and leaves the flag alone.
                      Route{"Tutorial3", 0, 0, Buttons("ButtonOk"), "MainGame", 0, 0},
                      Route{"Tutorial3", 1, 0, Buttons("ButtonOk"), "MainGame", 1, 0},
                      // The rotate lesson: the first rotate game on a first run, else on to the hat lesson.
                      Route{"TutorialRotate1", 0, 0, Buttons("ButtonNext"), "MainGameRotate", 0, 1},
                      Route{"TutorialRotate1", 1, 1, Buttons("ButtonNext"), "Tutorial2", 1, 1},
                      Route{"TutorialRotate1", 0, 0, Buttons("ButtonBack"), "Tutorial1", 0, 0},
                      Route{"MainGame", 0, 0, kPauseHome, "Home", 0, 0},
                      Route{"MainGameRotateNewLogic", 1, 1, kPauseHome, "Home", 1, 1}));

}  // namespace
}  // namespace zubo
