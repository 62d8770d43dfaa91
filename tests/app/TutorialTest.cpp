// The lessons' steps one at a time: the first lesson's column, its equation and the press that confirms;
// the hat lesson's hat and the moves that only send a shape back; the rotation lesson's L dropped unturned.
#include "app/SceneLookup.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <ostream>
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

// ---- The hat lesson ----

Json HatLesson(const Json& steps) {
    const Json script{{"scene", "Tutorial2"}, {"prefs", {{"zubo_magichat_quantity", 2}}}, {"steps", steps}};
    return testing::RunScript(script.dump());
}

// Plays the script and tells whether the lesson's hand is there at its end.
Json RunWithHand(const Json& script, bool& handShown) {
    return testing::RunScript(script.dump(), [&handShown](ScriptRunner& runner) {
        runner.SetOnFinished([&handShown](Engine& engine) {
            const GameController* gc = SceneLookup::Find<GameController>(engine);
            handShown = gc != nullptr && gc->hand;
        });
    });
}

// What a move that only sends the shape back must leave as it was.
Json Standing(const Json& out) {
    return Json{{"board", out["board"]},
                {"trays", out["trays"]},
                {"tutorial", out["tutorial"]},
                {"score", out["score"]},
                {"hats", out["hats"]},
                {"numOfShapeOnMold", out["numOfShapeOnMold"]},
                {"store", out["prefs"].value("zubo_magichat_quantity", Json())}};
}

Json DropOnHat(int tray) { return Json{{"drop", {{"tray", tray}, {"hat", true}}}}; }

TEST(Tutorial2, TheHatTurnsTheLIntoTheThreeTheRowNeeds) {
    const Json out = HatLesson(Json::array({Wait(2), DropOnHat(1), Wait(1)}));
    EXPECT_EQ(out["tutorial"]["waitingFor"], "drop");
    EXPECT_EQ(out["tutorial"]["handSlot"], Json::array({4, 1}));
    EXPECT_EQ(out["tutorial"]["hatsLeft"], 0);
    ASSERT_TRUE(out["trays"][0].is_object());
    EXPECT_EQ(out["trays"][0]["_cells"].size(), 1u);
    EXPECT_EQ(out["trays"][0]["_cells"][0]["value"], 3);
    // The lesson's hat is its own.
    EXPECT_EQ(out["prefs"]["zubo_magichat_quantity"], 2);
}

TEST(Tutorial2, TheCellBroughtToTheHatAgainOnlyGoesBack) {
    const Json once = HatLesson(Json::array({Wait(2), DropOnHat(1), Wait(1)}));
    const Json twice = HatLesson(Json::array({Wait(2), DropOnHat(1), Wait(1), DropOnHat(1), Wait(1)}));
    EXPECT_TRUE(twice["refused"].empty()) << twice["refused"].dump();
    EXPECT_EQ(Standing(twice), Standing(once));
    // Nor was a hat spent on it that the lesson no longer had.
    for (const Json& line : twice["log"]) EXPECT_EQ(line.get<std::string>().find("hat was used"), std::string::npos);
}

TEST(Tutorial2, TheLDroppedWhereItCannotGoGoesBackAndTheHandShowsAgain) {
    const Json waiting = HatLesson(Json::array({Wait(2)}));
    ASSERT_EQ(waiting["tutorial"]["waitingFor"], "hat");
    bool handShown = false;
    const Json out = RunWithHand({{"scene", "Tutorial2"},
                                  {"prefs", {{"zubo_magichat_quantity", 2}}},
                                  {"steps", {Wait(2), Drop(1, 4, 1), Wait(1)}}},
                                 handShown);
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
    EXPECT_EQ(Standing(out), Standing(waiting));
    EXPECT_TRUE(handShown);
}

// ---- The rotation lesson ----

Json RotationLesson(int turns, const Json& more = Json::array()) {
    Json steps = Json::array({Wait(2)});
    for (int k = 0; k < turns; ++k) {
        steps.push_back(Json{{"tap", {{"tray", 2}}}});
        steps.push_back(Wait(1));
    }
    for (const Json& step : more) steps.push_back(step);
    return Json{{"scene", "TutorialRotate1"}, {"prefs", {{"KEY_FIRST_OPEN_ROTATE", 0}}}, {"steps", steps}};
}

struct MissCase {
    int turns;
    int column;
    int row;
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.turns << " turns, slot " << c.column << "," << c.row; }

class RotationMiss : public ::testing::TestWithParam<MissCase> {};

// Wherever the L cannot complete the two lines it goes back, and the hand shows again what it showed.
TEST_P(RotationMiss, TheLGoesBackAndTheHandShowsAgain) {
    const MissCase& c = GetParam();
    const Json waiting = testing::RunScript(RotationLesson(c.turns).dump());
    ASSERT_EQ(waiting["tutorial"]["waitingFor"], c.turns == 1 ? "drop" : "turn");
    ASSERT_EQ(waiting["tutorial"]["waitingForTray"], 2);
    bool handShown = false;
    const Json out = RunWithHand(RotationLesson(c.turns, {Drop(2, c.column, c.row), Wait(1)}), handShown);
    EXPECT_TRUE(out["refused"].empty()) << out["refused"].dump();
    EXPECT_EQ(out["sceneName"], "TutorialRotate1");
    EXPECT_EQ(Standing(out), Standing(waiting));
    EXPECT_TRUE(handShown);
}

INSTANTIATE_TEST_SUITE_P(Script, RotationMiss,
                         ::testing::Values(
                             // Unturned, where the turned L goes, and on another free slot.
                             MissCase{0, 1, 1}, MissCase{0, 0, 0},
                             // Turned, on a free slot away from the two lines.
                             MissCase{1, 0, 2},
                             // Turned once too often, where it would have gone.
                             MissCase{2, 1, 1}));

TEST(TutorialRotate1, TurnedPastTheWayItFitsTheHandTapsAgain) {
    const Json out = testing::RunScript(RotationLesson(2).dump());
    EXPECT_EQ(out["tutorial"]["waitingFor"], "turn");
    EXPECT_EQ(out["tutorial"]["handSlot"], nullptr);
}

}  // namespace
}  // namespace zubo
