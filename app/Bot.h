#pragma once

#include "board/BoardGrid.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace zubo {

class Button;
class Engine;
class GameObject;
class Gestures;
class HeadlessSession;
class Shape;

// Plays whole games headless through the player's gestures, choosing each move greedily, and
// checks the game's invariants after every move. It presses only what a player could reach, by
// tapping where the button shows, and closes what covers the game as a player would. A move that
// does nothing, or a game where nothing changes for a while, is a hang: the bot stops and says
// what it was waiting for.
class Bot {
public:
    // Simulated seconds with nothing changing that count as a hang.
    static constexpr float kStillSeconds = 10.0f;
    // Longest any one wait may last, changing or not.
    static constexpr float kMostWaitSeconds = 60.0f;

    struct Options {
        int games = 1;
        std::uint64_t seed = 1;
        bool rotateMode = false;
        std::string dataFolder;  // must exist
        bool echoLog = false;    // the debug log to stderr
        // Called once the scene runs, before the first move.
        std::function<void(Engine&)> onStarted;
    };
    struct Totals {
        int games = 0;
        long moves = 0;
        long frames = 0;  // every frame the run stepped, the gestures' too
        // The moves alone: from a move's first gesture frame until the player may move again (or the
        // game has ended), without choosing the move, the checks, start-up or the game overs.
        long moveFrames = 0;
        double moveSeconds = 0;
        long scoreSum = 0;
        int bestScore = 0;
        int violations = 0;
        bool hung = false;
        double wallSeconds = 0;
        int stopSignal = 0;  // the signal that stopped the run early, or 0
        // How many times each panel and advertisement opened, by name.
        std::map<std::string, int> seen;
    };
    struct Move {
        int tray = 0;  // 1..3
        Vec2 slot;
        int clearedCells = 0;
    };

    explicit Bot(Options options) : options_(std::move(options)) {}
    Totals Play();
    // The placement that clears the most cells: ties go to the first tray, then the first slot in
    // the board's stored order (column by column). None when no waiting shape fits as it stands.
    static std::optional<Move> ChooseMove(const BoardGrid& grid, const Shape* const (&trays)[3]);
    // The first violation found in the session's state, or empty.
    static std::string CheckInvariants(const Engine& engine, bool waitingForPlayer);

    // The last violation seen, for the report.
    const std::string& lastViolation() const { return lastViolation_; }

private:
    bool PlayOneGame(HeadlessSession& session);
    bool PlayMove(Engine& engine, Gestures& finger);
    // Steps frames, answering panels, until `done` holds; false on a hang.
    bool Settle(Engine& engine, const std::function<bool()>& done, const std::string& waitingFor);
    bool FinishGameOver(Engine& engine);
    // Presses what a player would press next on the screen; false when nothing can be pressed.
    bool AnswerScreen(Engine& engine);
    bool PressFirst(Engine& engine, const char* operation, const GameObject* within);
    bool PressIfReachable(Engine& engine, Button& button);
    std::string Scene() const;
    void Look();
    void Check(Engine& engine, bool waiting);
    void Hang(Engine& engine, const std::string& problem);
    void StepFrames(Engine& engine, int frames);
    bool TurnSomeShape(Gestures& finger, const Shape* const (&shapes)[3]);

    Options options_;
    Totals totals_;
    std::string lastViolation_;
    int lastScore_ = 0;
    int turns_ = 0;
    bool skippedVideo_ = false;
    std::set<std::string> open_;
    // The engine of the run under way; only while Play runs.
    const Engine* engine_ = nullptr;
};

}  // namespace zubo
