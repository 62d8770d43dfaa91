#include "app/Bot.h"

#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/StopSignals.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"
#include "session/SavedGameCodec.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <chrono>
#include <vector>

namespace zubo {

namespace {

// Longest the game may keep the player waiting after a move, in frames of game time.
constexpr int kMostWaitFrames = 60 * 30;
// How long an ended game may show nothing before the bot restarts it by itself.
constexpr int kIdleGameOverFrames = 60 * 10;
constexpr int kPanelLookEvery = 6;

GameController* Controller() { return GameController::instance.get(); }

bool ClickFirst(Engine& engine, const char* operation) {
    for (Button* button : engine.input().ButtonsWithOperation(operation)) {
        if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
        button->Click();
        return true;
    }
    return false;
}

std::optional<int> ClearedBy(const BoardGrid& grid, const Shape& shape, Vec2 slot) {
    std::vector<Vec2> offsets;
    if (shape.cellCount() > 1) {
        const auto neighbours = shape.GetListCellNeighboor();
        if (!neighbours) return std::nullopt;
        offsets = *neighbours;
    }
    const auto slots = grid.HighlightSelectedBlock(slot, offsets);
    if (!slots) return std::nullopt;
    std::vector<int> values;
    for (const Ref<Cell>& cell : shape.cells) values.push_back(cell ? cell->value : 0);
    BoardGrid after = grid;
    after.FillValueToCellMold(*slots, values);
    return after.ClearWaves().clearedCells;
}

}  // namespace

std::optional<Bot::Move> Bot::ChooseMove(const BoardGrid& grid, const Shape* const (&trays)[3]) {
    std::optional<Move> best;
    for (int k = 0; k < 3; ++k) {
        const Shape* shape = trays[k];
        if (shape == nullptr || shape->filledOnBoard || shape->cellCount() == 0) continue;
        for (int x = 0; x < grid.width(); ++x) {
            for (int y = 0; y < grid.height(); ++y) {
                const Vec2 slot{static_cast<float>(x), static_cast<float>(y)};
                const std::optional<int> cleared = ClearedBy(grid, *shape, slot);
                if (!cleared) continue;
                if (!best || *cleared > best->clearedCells) best = Move{k + 1, slot, *cleared};
            }
        }
    }
    return best;
}

std::string Bot::CheckInvariants(bool waitingForPlayer) {
    const SpawnManager* trays = SpawnManager::instance.get();
    Board* board = Board::instance.get();
    const GameController* gc = Controller();
    if (trays == nullptr || board == nullptr || gc == nullptr) return "the play scene is incomplete";

    int unplaced = 0;
    for (int k = 0; k < 3; ++k) {
        const Shape* s = trays->ShapeOfTray(k);
        if (s != nullptr && !s->filledOnBoard) ++unplaced;
    }
    if (unplaced != trays->numOfShapeOnMold)
        return "tray count " + std::to_string(trays->numOfShapeOnMold) + " but " + std::to_string(unplaced) + " shapes wait";

    const BoardInfoNew live = board->_BoardInfoNew();
    for (const CellMoldInfo& slot : live._cellInfo1DList) {
        if (slot.value < 0 || slot.value > 6) return "a slot holds " + std::to_string(slot.value);
        if (!slot.IsFilledByCell && slot.value != 0) return "an empty slot holds " + std::to_string(slot.value);
    }
    if (waitingForPlayer) {
        const BoardGrid grid = board->Snapshot();
        if (!grid.GetColumnsCanClear().empty() || !grid.GetRowsCanClear().empty())
            return "a line at 10 is left standing while the player is asked to move";
    }
    if (gc->bestScore < gc->score) return "best score below the score";

    const auto board2 = SavedGameCodec::BoardFromJson(SavedGameCodec::BoardToJson(live));
    if (!board2 || !(*board2 == live)) return "the saved board does not read back";
    for (int k = 0; k < 3; ++k) {
        Shape* s = trays->ShapeOfTray(k);
        if (s == nullptr) continue;
        const ShapeInfo info = s->GetShapeInfo();
        const auto back = SavedGameCodec::ShapeFromJson(SavedGameCodec::ShapeToJson(info));
        if (!back || !(*back == info)) return "the saved shape of tray " + std::to_string(k + 1) + " does not read back";
    }
    return {};
}

void Bot::StepFrames(Engine& engine, int frames) {
    engine.StepFrames(frames);
    totals_.frames += frames;
}

void Bot::Check(Engine& engine, bool waiting) {
    std::string problem = CheckInvariants(waiting);
    const GameController* gc = Controller();
    if (problem.empty() && gc && gc->score < lastScore_) problem = "the score fell";
    if (gc) lastScore_ = gc->score;
    if (problem.empty()) return;
    ++totals_.violations;
    lastViolation_ = problem;
    engine.log().Log("Bot: " + problem);
    if (Board* board = Board::instance.get())
        engine.log().Log("Bot: board " + SavedGameCodec::BoardToJson(board->_BoardInfoNew()));
}

bool Bot::WaitForPlayer(Engine& engine) {
    for (int i = 0; i < kMostWaitFrames; ++i) {
        const GameController* gc = Controller();
        if (gc == nullptr || StopSignals::Requested()) return false;
        if (!gc->isPlaying || gc->isEnableTouch) return true;
        // A panel that pops up in play (a new rank) waits for its OK, as a player would give it.
        if (i % kPanelLookEvery == 0) ClickFirst(engine, "ButtonOk");
        StepFrames(engine, 1);
    }
    const SpawnManager* trays = SpawnManager::instance.get();
    const Board* board = Board::instance.get();
    engine.log().Log(std::string("Bot: still no touch; sliding ") + (trays && trays->IsSlidingIn() ? "yes" : "no") +
                     ", clearing " + (board && board->IsClearing() ? "yes" : "no") + ", trays " +
                     std::to_string(trays ? trays->numOfShapeOnMold : -1));
    return false;
}

bool Bot::FinishGameOver(Engine& engine) {
    int idle = 0;
    for (int i = 0; i < kMostWaitFrames; ++i) {
        GameController* gc = Controller();
        if (gc == nullptr || StopSignals::Requested()) return false;
        if (gc->isPlaying && gc->gameover == 0) return true;
        // Panels answer a few frames after they open; looking every few frames is enough.
        if (i % kPanelLookEvery == 0 && (ClickFirst(engine, "ButtonNoThanks") || ClickFirst(engine, "ButtonRestart"))) {
            idle = 0;
        } else if (!gc->isPlaying && ((gc->gameover >= 3 && CanvasMainGame::LivePanels().empty()) ||
                                      ++idle > kIdleGameOverFrames)) {
            // The game is over for good and no final panel offers a restart: restart as its button would.
            gc->RestartGame();
            idle = 0;
        }
        StepFrames(engine, 1);
    }
    return false;
}

bool Bot::PlayOneGame(HeadlessSession& session) {
    Engine& engine = session.engine();
    Gestures finger(engine);
    lastScore_ = 0;
    if (!WaitForPlayer(engine)) return false;
    int turns = 0;
    for (;;) {
        GameController* gc = Controller();
        SpawnManager* trays = SpawnManager::instance.get();
        Board* board = Board::instance.get();
        if (gc == nullptr || trays == nullptr || board == nullptr) return false;
        if (!gc->isPlaying) break;
        const Shape* const shapes[3] = {trays->ShapeOfTray(0), trays->ShapeOfTray(1), trays->ShapeOfTray(2)};
        const std::optional<Move> move = ChooseMove(board->Snapshot(), shapes);
        if (move) {
            finger.DropOnSlot(move->tray, move->slot);
            ++totals_.moves;
            turns = 0;
        } else if (options_.rotateMode && turns < 4 && TurnSomeShape(finger, shapes)) {
            // A turn slides the cells for a moment; the new layout counts once they are there.
            ++turns;
            StepFrames(engine, static_cast<int>(Shape::kTurnSeconds * 60.0f) + 2);
            // A turned shape may fit where it did not.
        } else {
            // Nothing fits: the game's own check ends the game; give it the frames it needs.
            StepFrames(engine, 1);
            if (gc->isPlaying && gc->isEnableTouch) return false;
        }
        if (!WaitForPlayer(engine)) return false;
        Check(engine, gc->isPlaying && gc->isEnableTouch);
    }
    const GameController* gc = Controller();
    engine.log().Log("Bot: game " + std::to_string(totals_.games + 1) + " over, score " +
                     std::to_string(gc ? gc->score : 0) + ", moves " + std::to_string(gc ? gc->numOfMove : 0));
    totals_.scoreSum += gc ? gc->score : 0;
    if (gc && gc->score > totals_.bestScore) totals_.bestScore = gc->score;
    ++totals_.games;
    return totals_.games >= options_.games || FinishGameOver(engine);
}

bool Bot::TurnSomeShape(Gestures& finger, const Shape* const (&shapes)[3]) {
    const Board* board = Board::instance.get();
    for (int k = 0; k < 3; ++k) {
        const Shape* s = shapes[k];
        if (s == nullptr || s->filledOnBoard || s->cellCount() < 2) continue;
        if (board && board->CheckShapeCanFillInBoard(*s)) return finger.Tap(k + 1);
    }
    return false;
}

Bot::Totals Bot::Play() {
    const auto start = std::chrono::steady_clock::now();
    HeadlessSession::Setup setup;
    setup.scene = options_.rotateMode ? "MainGameRotateNewLogic" : "MainGame";
    setup.seed = options_.seed;
    setup.dataFolder = options_.dataFolder;
    setup.echoLog = options_.echoLog;
    setup.storeWritesOffFrame = true;
    HeadlessSession session(setup);
    // The scene is built at the end of the first frame and starts its game in the next.
    for (int i = 0; i < 60 && !(Controller() && Controller()->isPlaying); ++i) StepFrames(session.engine(), 1);
    while (totals_.games < options_.games) {
        if (!PlayOneGame(session)) {
            // Stopped from outside: the session's end makes the quit save.
            totals_.stopSignal = StopSignals::Received();
            if (totals_.stopSignal != 0) break;
            ++totals_.violations;
            lastViolation_ = "the game stopped answering";
            break;
        }
    }
    totals_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return totals_;
}

}  // namespace zubo
