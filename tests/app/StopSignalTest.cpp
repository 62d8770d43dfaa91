#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "session/SavedGameCodec.h"
#include "shapes/Shape.h"
#include "tests/app/ChildGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;
using testing::ChildGame;

struct StopCase {
    int signal;
    const char* name;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Two moves, then play goes on far longer than the test waits: the signal comes during it.
constexpr const char* kScript =
    R"({"seed": 9, "steps": [{"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2},
    {"drop": {"tray": 2, "slot": [4, 0]}}, {"wait": 2}, {"wait": 3600}]})";

// The store as the disk holds it now; null while it is missing.
Json StoreOnDisk(const std::string& folder) {
    const std::string text = ChildGame::Slurp(folder + "/" + DataFolders::kPreferencesFile);
    return Json::parse(text, nullptr, false);
}

bool WaitForSettledMoves(const std::string& folder, int moves, ChildGame& child) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < until && !child.Ended(status)) {
        const Json store = StoreOnDisk(folder);
        if (store.is_object() && store.value(GameController::key_num_of_move_normal, 0) == moves) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// What the game shows, in the form the script's outcome reports it.
Json GameNow(Engine& engine) {
    Json out = Json::object();
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    out["score"] = gc ? gc->score : -1;
    out["numOfMove"] = gc ? gc->numOfMove : -1;
    Board* board = gc ? gc->playBoard.get() : nullptr;
    out["board"] = board ? Json::parse(SavedGameCodec::BoardToJson(board->layout().GetBoardInfoNew())) : Json(nullptr);
    Json trays = Json::array();
    for (int tray = 1; tray <= 3; ++tray) {
        Shape* shape = Gestures::TrayShape(engine, tray);
        trays.push_back(shape == nullptr || shape->filledOnBoard
                            ? Json(nullptr)
                            : Json::parse(SavedGameCodec::ShapeToJson(shape->GetShapeInfo())));
    }
    out["trays"] = trays;
    return out;
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

// A logout, a shutdown or Ctrl+C is a quit as a closed window is: the game is saved, the program ends
// with status 0, and the next start is the game as it was.
TEST_P(StopSignalTest, SignalDuringPlayQuitsCleanlyAndTheNextStartFindsTheGameAsItWas) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string script = folder.path() + "/script.json";
    std::ofstream(script) << kScript;
    const std::string data = folder.path() + "/data";
    std::filesystem::create_directories(data);

    ChildGame child({"script", script, "--data", data}, folder.path() + "/out", folder.path() + "/err");
    ASSERT_TRUE(WaitForSettledMoves(data, 2, child)) << "the moves never reached the store: " << child.err();
    child.Signal(GetParam().signal);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << child.err();
    const Json outcome = Json::parse(child.out(), nullptr, false);
    ASSERT_TRUE(outcome.is_object()) << "stdout: " << child.out();
    EXPECT_EQ(outcome.value("stopSignal", ""), GetParam().name);
    EXPECT_EQ(outcome["numOfMove"], 2);

    HeadlessSession::Setup setup;
    setup.seed = 77;  // another deal, were the game not resumed
    setup.dataFolder = data;
    HeadlessSession next(setup);
    next.engine().StepFrames(3);
    const Json resumed = GameNow(next.engine());
    for (const char* key : {"score", "numOfMove", "board", "trays"}) EXPECT_EQ(resumed[key], outcome[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{SIGTERM, "SIGTERM"}, StopCase{SIGINT, "SIGINT"},
                                           StopCase{SIGHUP, "SIGHUP"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zubo
