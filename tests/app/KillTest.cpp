#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/JsonFilePreferences.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/SavedGameCodec.h"
#include "session/ScoreManager.h"
#include "tests/app/ChildGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

namespace zubo {
namespace {

using Json = nlohmann::json;
using testing::ChildGame;
namespace fs = std::filesystem;

// What the store holds of the running game: a game at some move, or none.
struct Stored {
    bool game = false;
    int move = 0;
    bool operator==(const Stored& o) const { return game == o.game && (!game || move == o.move); }
};

std::ostream& operator<<(std::ostream& os, const Stored& s) {
    return s.game ? os << "the game at move " << s.move : os << "no game";
}

// The saves a run announced on stderr, in order.
std::vector<Stored> Announced(const std::string& err) {
    static const std::regex settled("^Saved the settled game at move ([0-9]+)$");
    std::vector<Stored> out;
    std::istringstream lines(err);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, settled))
            out.push_back({true, std::stoi(match[1])});
        else if (line == "Cleared the stored game")
            out.push_back({false, 0});
    }
    return out;
}

// The store must read as one JSON object (or be absent, before the first write); nothing set aside.
std::optional<Stored> ReadStore(const std::string& data) {
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) {
            ADD_FAILURE() << "a damaged store was set aside: " << entry.path().filename();
            return std::nullopt;
        }
    }
    const std::string path = data + "/" + DataFolders::kPreferencesFile;
    if (!fs::exists(path)) return Stored{};
    const Json store = Json::parse(ChildGame::Slurp(path), nullptr, false);
    if (!store.is_object()) {
        ADD_FAILURE() << "the store does not parse: " << ChildGame::Slurp(path);
        return std::nullopt;
    }
    return Stored{store.contains("KEY_BOARD_INFO"), store.value(GameController::key_num_of_move_normal, 0)};
}

// How many of the run's saves, counted back from its last, the store is behind; nullopt when it holds none
// of them nor what the run started on.
std::optional<std::size_t> SavesBehind(const std::vector<Stored>& saves, const Stored& started, const Stored& now) {
    for (std::size_t back = 0; back < saves.size(); ++back)
        if (saves[saves.size() - 1 - back] == now) return back;
    if (now == started) return saves.size();
    return std::nullopt;
}

// A campaign of kills on one data folder: the bot plays, is killed with SIGKILL at a random moment (in
// its start-up, mid-move, in a write), and the next run starts on what the kill left. The store is
// written off the frame, as the window game writes it, so a kill may come before the newest saves are on
// the disk: the store then holds an older save of the run, whole, or what the run started on. Each next
// run must resume that game.
TEST(KillTest, AKillAtAnyMomentLeavesAWholeStoreThatTheNextRunResumes) {
    constexpr int kKills = 200;
    const auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string data = folder.path() + "/data";
    fs::create_directories(data);
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> delayMs(0, 400);

    Stored onDisk;                   // what the last kill left
    std::optional<Stored> toResume;  // a stored game the next run that says anything must come back to
    int kills = 0, resumed = 0, movesPlayed = 0;
    std::size_t mostBehind = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < watchdog; ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills + 1));
        ChildGame child({"bot", "--games", "1", "--seed", std::to_string(kills + 1), "--data", data, "--log"},
                        folder.path() + "/out", folder.path() + "/err");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        child.Signal(SIGKILL);
        child.Wait();

        const std::vector<Stored> saves = Announced(child.err());
        if (toResume && !saves.empty()) {
            // A stored game that was over already ends at once at the start, and its store is cleared.
            EXPECT_TRUE(saves.front() == *toResume || !saves.front().game)
                << "the run came back to " << saves.front() << ", not to " << *toResume;
            resumed += saves.front() == *toResume;
            toResume.reset();
        }
        const std::optional<Stored> now = ReadStore(data);
        ASSERT_TRUE(now.has_value());
        const std::optional<std::size_t> behind = SavesBehind(saves, onDisk, *now);
        EXPECT_TRUE(behind.has_value()) << "the store holds " << *now << ", which the run never saved; it started on "
                                        << onDisk << " and its last save was "
                                        << (saves.empty() ? onDisk : saves.back());
        mostBehind = std::max(mostBehind, behind.value_or(0));
        if (now->game && onDisk.game && now->move > onDisk.move) movesPlayed += now->move - onDisk.move;
        onDisk = *now;
        if (onDisk.game && !toResume) toResume = onDisk;
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_GE(kills, 50) << "the watchdog stopped the campaign early";
    EXPECT_GT(resumed, 0) << "no run came back to a stored game";
    EXPECT_GT(movesPlayed, 0);

    // And a start on what the last kill left comes up with that game.
    HeadlessSession::Setup setup;
    setup.dataFolder = data;
    HeadlessSession next(setup);
    next.engine().StepFrames(3);
    const GameController* gc = SceneLookup::Find<GameController>(next.engine());
    ASSERT_NE(gc, nullptr);
    if (onDisk.game) {
        EXPECT_EQ(gc->numOfMove, onDisk.move);
    }
    std::cout << kills << " kills, " << resumed << " runs resumed a stored game, " << movesPlayed
              << " moves played across them; the store was at most " << mostBehind
              << " saves behind the last one at a kill\n";
}

// The rotate mode keeps its game under keys of its own: killed at any moment of its play (mid-move, in a
// write), it leaves the stored normal game exactly as it was, and the normal game resumes it.
TEST(KillTest, AKillInTheRotateModeLeavesTheStoredNormalGameAsItWas) {
    constexpr int kKills = 30;
    const auto watchdog = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string data = folder.path() + "/data";
    fs::create_directories(data);
    const std::string storePath = data + "/" + DataFolders::kPreferencesFile;
    {
        DebugLog quiet;
        quiet.SetEcho(false);
        JsonFilePreferences store(storePath, quiet);
        ShapeInfo one, two, three;
        one.SetShapeInfo({CellInfo({0, 0}, 1)}, false, 0, 0);
        two.SetShapeInfo({CellInfo({0, 0}, 3)}, false, 1, 0);
        three.SetShapeInfo({CellInfo({0, 0}, 4)}, true, 2, 0);
        BoardInfoNew board;
        board.boardSize = {5, 5};
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                board._cellInfo1DList.emplace_back(x == 4 && y == 4, Vec2(x, y), x == 4 ? 2 : 0);
        store.SetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 1);
        store.SetString(PlayerPrefsKey::KEY_SHAPE_INFO_1, SavedGameCodec::ShapeToJson(one));
        store.SetString(PlayerPrefsKey::KEY_SHAPE_INFO_2, SavedGameCodec::ShapeToJson(two));
        store.SetString(PlayerPrefsKey::KEY_SHAPE_INFO_3, SavedGameCodec::ShapeToJson(three));
        store.SetString(PlayerPrefsKey::KEY_BOARD_INFO, SavedGameCodec::BoardToJson(board));
        store.SetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, 30);
        store.SetInt(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL, 7);
        store.SetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, 1);
        ScoreManager::SaveBestScore(store, 300);
        store.Flush();
    }
    const Json before = Json::parse(ChildGame::Slurp(storePath));
    const char* normalKeys[] = {"KEY_SHAPE_INFO_1",  "KEY_SHAPE_INFO_2", "KEY_SHAPE_INFO_3",       "KEY_BOARD_INFO",
                                "KEY_CURRENT_SCORE", "ZUBOBestScore",    "key_num_of_move_normal", "numofgameover"};
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> delayMs(0, 600);
    int kills = 0, rotateStored = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < watchdog; ++kills) {
        SCOPED_TRACE("kill " + std::to_string(kills + 1));
        ChildGame child(
            {"bot", "--games", "1", "--mode", "rotate", "--seed", std::to_string(kills + 1), "--data", data},
            folder.path() + "/out", folder.path() + "/err");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        child.Signal(SIGKILL);
        child.Wait();
        const Json now = Json::parse(ChildGame::Slurp(storePath), nullptr, false);
        ASSERT_TRUE(now.is_object()) << "the store does not parse";
        for (const char* key : normalKeys) EXPECT_EQ(now.value(key, Json()), before[key]) << key;
        rotateStored += now.contains("KEY_ROTATE_BOARD_INFO");
        if (HasFailure()) break;
    }
    EXPECT_GE(kills, 10) << "the watchdog stopped the campaign early";
    EXPECT_GT(rotateStored, 0) << "no kill came after the rotate game had stored itself";

    HeadlessSession::Setup setup;
    setup.dataFolder = data;
    HeadlessSession next(setup);
    next.engine().StepFrames(3);
    const GameController* gc = SceneLookup::Find<GameController>(next.engine());
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->numOfMove, 7);
    EXPECT_EQ(gc->score, 30);
    EXPECT_EQ(gc->bestScore, 300);
    std::cout << kills << " kills of the rotate mode, " << rotateStored << " with its own game stored\n";
}

}  // namespace
}  // namespace zubo
