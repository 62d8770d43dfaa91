// The first lesson played as the hand shows it: the column 4 + 2 + 3 + 1, the equation, the press that
// confirms, the clearing without points, and where its end and its skip lead.
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

Json Drop(int tray, int column, int row) { return Json{{"drop", {{"tray", tray}, {"slot", {column, row}}}}}; }
Json Wait(float seconds) { return Json{{"wait", seconds}}; }

Json Lesson(const Json& steps, int firstOpen = 0) {
    const Json script{{"scene", "Tutorial1"}, {"prefs", {{"KEY_FIRST_OPEN", firstOpen}}}, {"steps", steps}};
    return testing::RunScript(script.dump());
}

// The three drops the hand shows, into column `column`.
Json FollowTheHand(int column) {
    return Json::array(
        {Wait(2), Drop(1, column, 2), Wait(1.5f), Drop(2, column, 1), Wait(1.5f), Drop(3, column, 0), Wait(1.5f)});
}

int FilledInColumn(const Json& out, int column) {
    int filled = 0;
    for (const Json& slot : out["board"]["_cellInfo1DList"])
        if (slot["IsFilledByCell"].get<bool>() && slot["position"]["x"] == column && slot["value"] >= 1) ++filled;
    return filled;
}

TEST(Tutorial1, WaitsForTheFirstTrayWithOnlyItFree) {
    const Json out = Lesson(Json::array({Wait(2), Drop(2, 0, 0), Wait(1)}));
    EXPECT_EQ(out["sceneName"], "Tutorial1");
    EXPECT_EQ(out["tutorial"]["step"], "WaitingForMove");
    EXPECT_EQ(out["tutorial"]["waitingForTray"], 1);
    // The locked 3 stays where it is.
    EXPECT_EQ(out["numOfShapeOnMold"], 3);
    EXPECT_EQ(testing::FilledSlots(out), 0);
}

TEST(Tutorial1, AfterTheFirstDropOnlyItsColumnTakesCells) {
    Json steps = Json::array({Wait(2), Drop(1, 3, 1), Wait(1.5f), Drop(2, 0, 0), Wait(1)});
    const Json out = Lesson(steps);
    EXPECT_EQ(out["tutorial"]["waitingForTray"], 2);
    EXPECT_EQ(out["numOfShapeOnMold"], 2);
    EXPECT_EQ(FilledInColumn(out, 3), 2);
    EXPECT_EQ(FilledInColumn(out, 0), 0);
}

TEST(Tutorial1, TheColumnBuildsItsEquationAndWaitsForAPress) {
    const Json out = Lesson(FollowTheHand(2));
    EXPECT_EQ(out["tutorial"]["step"], "Confirming");
    EXPECT_TRUE(out["tutorial"]["confirmWaiting"].get<bool>());
    EXPECT_EQ(out["tutorial"]["equation"], "1 + 3 + 4 + 2 = 10");
    EXPECT_EQ(FilledInColumn(out, 2), 4);
}

TEST(Tutorial1, APressAnywhereClearsTheColumnWithoutPoints) {
    Json steps = FollowTheHand(2);
    steps.push_back(Json{{"tap", {{"tray", 1}}}});
    steps.push_back(Wait(2));
    const Json out = Lesson(steps);
    EXPECT_EQ(out["sceneName"], "Tutorial1");
    EXPECT_EQ(out["tutorial"]["step"], "Clearing");
    EXPECT_EQ(FilledInColumn(out, 2), 0);
    EXPECT_EQ(out["score"], 0);
}

TEST(Tutorial1, ItsEndLeadsThroughTheHatLesson) {
    Json steps = FollowTheHand(2);
    steps.push_back(Json{{"tap", {{"tray", 1}}}});
    steps.push_back(Wait(4));
    const Json out = Lesson(steps);
    // The hat lesson leads on to the first game, marking the lessons seen.
    EXPECT_EQ(out["sceneName"], "MainGame");
    EXPECT_EQ(out["prefs"]["KEY_FIRST_OPEN"], 1);
}

struct SkipCase {
    int step;  // how many drops before the skip
    int firstOpen;
    const char* reached;
};

class Tutorial1Skip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(Tutorial1Skip, LeavesAtAnyStep) {
    const SkipCase& c = GetParam();
    Json steps = Json::array({Wait(2)});
    const Json drops[] = {Drop(1, 2, 2), Drop(2, 2, 1), Drop(3, 2, 0)};
    for (int k = 0; k < c.step; ++k) {
        steps.push_back(drops[k]);
        steps.push_back(Wait(1.5f));
    }
    steps.push_back(Json{{"press", "ButtonSkip"}});
    steps.push_back(Wait(1.5f));
    const Json out = Lesson(steps, c.firstOpen);
    EXPECT_EQ(out["sceneName"], c.reached);
    EXPECT_EQ(out["prefs"]["KEY_FIRST_OPEN"], 1);
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
}

INSTANTIATE_TEST_SUITE_P(Script, Tutorial1Skip,
                         ::testing::Values(SkipCase{0, 0, "MainGame"}, SkipCase{3, 0, "MainGame"},
                                           SkipCase{0, 1, "Home"}, SkipCase{3, 1, "Home"}));

}  // namespace
}  // namespace zubo
