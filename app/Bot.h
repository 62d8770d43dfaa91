#pragma once

#include "board/BoardGrid.h"
#include "platform/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zubo {

class Engine;
class Gestures;
class HeadlessSession;
class Shape;

// Plays whole games headless through the player's gestures, choosing each move greedily, and
// checks the game's invariants after every move.
class Bot {
public:
    struct Options {
        int games = 1;
        std::uint64_t seed = 1;
        bool rotateMode = false;
        std::string dataFolder;  // must exist
        bool echoLog = false;    // the debug log to stderr
    };
    struct Totals {
        int games = 0;
        long moves = 0;
        long frames = 0;
        long scoreSum = 0;
        int bestScore = 0;
        int violations = 0;
        double wallSeconds = 0;
        int stopSignal = 0;  // the signal that stopped the run early, or 0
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
    static std::string CheckInvariants(bool waitingForPlayer);

    // The last violation seen, for the report.
    const std::string& lastViolation() const { return lastViolation_; }

private:
    bool PlayOneGame(HeadlessSession& session);
    bool WaitForPlayer(Engine& engine);
    bool FinishGameOver(Engine& engine);
    void Check(Engine& engine, bool waiting);
    void StepFrames(Engine& engine, int frames);
    bool TurnSomeShape(Gestures& finger, const Shape* const (&shapes)[3]);

    Options options_;
    Totals totals_;
    std::string lastViolation_;
    int lastScore_ = 0;
};

}  // namespace zubo
