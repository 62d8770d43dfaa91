/*
 * Runs whole games in a headless session: Play opens the session and repeats PlayOneGame, which
 * alternates between waiting for the player's turn, one PlayMove and a Check until the game over
 * is final. The waiting goes through Settle, which steps the engine, answers panels and adverts
 * through AnswerScreen, and turns a standstill into a Hang. Settle measures time by
 * totals_.frames, so code that steps the engine has to add its frames there, gestures included. A
 * false result travels up to Play, which then tells a stop signal from a hang.
 */
#include "app/Bot.h"

#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/BoardPreview.h"
#include "board/Cell.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/StopSignals.h"
#include "platform/UIRect.h"
#include "screens/HouseAdsClient.h"
#include "services/AdsControl.h"
#include "session/GameController.h"
#include "session/SavedGameCodec.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace zubo {

namespace {

// Settle compares the scene and looks for buttons once in this many rounds, about ten times a
// simulated second, since both search the whole screen state.
constexpr int kLookEvery = 6;
// At 60 frames a second this is 0.75 s between two presses.
constexpr int kPressPauseFrames = 45;
constexpr int kFramesPerSecond = 60;

// Looked up anew at each use, because stepping frames can replace the scene; a pointer kept from
// before a wait may no longer be good.
GameController* Controller(const Engine& engine) { return SceneLookup::Find<GameController>(engine); }

const Turn* TheTurn(const Engine& engine) {
    const GameController* gc = Controller(engine);
    return gc ? gc->turn.get() : nullptr;
}

bool TouchOn(const Engine& engine) {
    const Turn* turn = TheTurn(engine);
    return turn && turn->AcceptsInput();
}

// The panels open over the play screen; none without a play scene.
std::string WithoutClone(std::string name) {
    constexpr std::string_view suffix = "(Clone)";
    if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return name;
}

// The advertisement over the game, if one shows.
GameObject* Advert() {
    AdsControl* ads = AdsControl::Instance().get();
    // The cast gives null for any other kind of client, and the bot then takes it that no advert
    // shows.
    auto* house = ads ? dynamic_cast<HouseAdsClient*>(&ads->client()) : nullptr;
    GameObject* shown = house ? house->showing() : nullptr;
    return shown && shown->activeInHierarchy() ? shown : nullptr;
}

// The player may move: the turn waits for a move and nothing covers the board.
bool ReadyToMove(const Engine& engine) {
    const GameController* gc = Controller(engine);
    const Turn* turn = TheTurn(engine);
    return gc && gc->isPlaying && turn && turn->state() == TurnState::Waiting && Advert() == nullptr &&
           PlayScene::LivePanels(engine).empty();
}

// Also true without a controller, but Settle tests for that before it asks this, so a scene that
// went away is reported as a hang and not as a finished wait.
bool PlayingOrOver(const Engine& engine) {
    return !Controller(engine) || !Controller(engine)->isPlaying || ReadyToMove(engine);
}

// The walk starts at the object itself, so the root counts as within itself. A null object, as
// when a raycast meets nothing, gives false.
bool IsWithin(const GameObject* object, const GameObject& root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Tries the placement on a copy of the grid. No value means the shape does not fit at that slot; 0
// means it fits but clears nothing, and ChooseMove must keep the two apart.
std::optional<int> ClearedBy(const BoardGrid& grid, const Shape& shape, Vec2 slot) {
    std::vector<Vec2> offsets;
    // A single cell has no neighbours to ask for, so its offsets stay empty and only the slot
    // itself is tested.
    if (shape.cellCount() > 1) {
        const auto neighbours = shape.GetListCellNeighbour();
        if (!neighbours) return std::nullopt;
        offsets = *neighbours;
    }
    const auto slots = grid.HighlightSelectedBlock(slot, offsets);
    if (!slots) return std::nullopt;
    std::vector<int> values;
    // A missing cell goes in as 0 rather than being left out, so the values stay in step with
    // shape.cells.
    for (const Ref<Cell>& cell : shape.cells) values.push_back(cell ? cell->value : 0);
    BoardGrid after = grid;
    after.FillValueToCellMold(*slots, values);
    return after.ClearWaves().clearedCells;
}

}  // namespace

// Looks one move ahead by trying each waiting shape on each slot. Only a strictly higher count
// replaces the best, which gives the order of ties: with counts 0, 10 and 10 the first 0 is taken,
// the first 10 replaces it and the second 10 does not. The trays are indexed from 0 here but a
// Move names them from 1.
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

// Returns at the first rule that fails, so one broken state gives one message. The tests go from
// the tray count over the slots and the score to the save format.
std::string Bot::CheckInvariants(const Engine& engine, bool waitingForPlayer) {
    const GameController* gc = Controller(engine);
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    Board* board = gc ? gc->playBoard.get() : nullptr;
    if (trays == nullptr || board == nullptr || gc == nullptr) return "the play scene is incomplete";

    int unplaced = 0;
    for (int k = 0; k < 3; ++k) {
        const Shape* s = trays->ShapeOfTray(k);
        if (s != nullptr && !s->filledOnBoard) ++unplaced;
    }
    // The trays keep their own count of waiting shapes; counting them afresh shows when a
    // placement or a refill left that count behind.
    if (unplaced != trays->numOfShapeOnMold)
        return "tray count " + std::to_string(trays->numOfShapeOnMold) + " but " + std::to_string(unplaced) +
               " shapes wait";

    const BoardInfoNew live = board->layout().GetBoardInfoNew();
    for (const CellMoldInfo& slot : live._cellInfo1DList) {
        // Slot values run from 0 to 6, and a slot without a cell must hold 0.
        if (slot.value < 0 || slot.value > 6) return "a slot holds " + std::to_string(slot.value);
        if (!slot.IsFilledByCell && slot.value != 0) return "an empty slot holds " + std::to_string(slot.value);
    }
    // Full lines are tested only when the player is to move; in the middle of a turn a line may
    // still be standing before it is cleared.
    if (waitingForPlayer) {
        const BoardGrid grid = board->Snapshot();
        if (!grid.GetColumnsCanClear().empty() || !grid.GetRowsCanClear().empty())
            return "a line at 10 is left standing while the player is asked to move";
    }
    if (gc->bestScore < gc->score) return "best score below the score";

    // Writing the live board and reading it back must give an equal board, so every check also
    // tries the save format on a position that came up in play.
    const auto board2 = SavedGameCodec::BoardFromJson(SavedGameCodec::BoardToJson(live));
    if (!board2 || !(*board2 == live)) return "the saved board does not read back";
    for (int k = 0; k < 3; ++k) {
        Shape* s = trays->ShapeOfTray(k);
        if (s == nullptr) continue;
        const ShapeInfo info = s->GetShapeInfo();
        const auto back = SavedGameCodec::ShapeFromJson(SavedGameCodec::ShapeToJson(info));
        if (!back || !(*back == info))
            return "the saved shape of tray " + std::to_string(k + 1) + " does not read back";
    }
    return {};
}

// Keeps totals_.frames level with the engine. Gestures step the engine themselves, so their
// callers add those frames by hand.
void Bot::StepFrames(Engine& engine, int frames) {
    engine.StepFrames(frames);
    totals_.frames += frames;
}

// Adds one rule that needs memory: within a game the score may not fall between two checks. A
// violation is counted and logged with the board, and play goes on; only a hang ends the run.
void Bot::Check(Engine& engine, bool waiting) {
    std::string problem = CheckInvariants(engine, waiting);
    const GameController* gc = Controller(engine);
    if (problem.empty() && gc && gc->score < lastScore_) problem = "the score fell";
    // Taken over even after a violation, so a single fall in score is not reported again at the
    // next check.
    if (gc) lastScore_ = gc->score;
    if (problem.empty()) return;
    ++totals_.violations;
    lastViolation_ = problem;
    engine.log().Log("Bot: " + problem);
    if (Board* board = gc ? gc->playBoard.get() : nullptr)
        engine.log().Log("Bot: board " + SavedGameCodec::BoardToJson(board->layout().GetBoardInfoNew()));
}

// Marks the run as hung and leaves the stopping to the callers, which return false up to Play. The
// message also goes to stderr, so it shows when the log is not echoed.
void Bot::Hang(Engine& engine, const std::string& problem) {
    ++totals_.violations;
    totals_.hung = true;
    lastViolation_ = problem;
    engine.log().Log("Bot: " + problem);
    std::fprintf(stderr, "zubo bot: %s\n", problem.c_str());
}

// Settle compares this text with the last one to decide whether anything is happening. A change
// that is not written here, such as a running animation, counts as standing still.
std::string Bot::Scene() const {
    // What a player would notice changing.
    if (engine_ == nullptr) return {};
    const Engine& engine = *engine_;
    const GameController* gc = Controller(engine);
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    std::string out;
    if (gc) {
        out = "score " + std::to_string(gc->score) + ", moves " + std::to_string(gc->numOfMove) + ", game over " +
              std::to_string(static_cast<int>(gc->gameover)) + (gc->isPlaying ? ", playing" : ", not playing") +
              (TouchOn(engine) ? ", touch on" : ", touch off");
        if (const Turn* turn = TheTurn(engine)) out += std::string(", turn ") + TurnStateName(turn->state());
    }
    if (trays) out += ", trays " + std::to_string(trays->numOfShapeOnMold);
    out += ", panels [";
    for (const std::string& name : PlayScene::LivePanels(engine)) out += name + " ";
    out += "]";
    if (const GameObject* ad = Advert()) out += ", advert " + WithoutClone(ad->name());
    return out;
}

// Counts openings, not looks: a name is added to seen only when the previous look did not have it.
// A panel that stays for fifty looks counts once, and one that closes and comes back counts again.
void Bot::Look() {
    if (engine_ == nullptr) return;
    const Engine& engine = *engine_;
    std::set<std::string> now;
    for (const std::string& name : PlayScene::LivePanels(engine)) now.insert(name);
    if (const GameObject* ad = Advert()) now.insert(WithoutClone(ad->name()));
    for (const std::string& name : now)
        if (!open_.contains(name)) ++totals_.seen[name];
    open_ = std::move(now);
}

bool Bot::PressIfReachable(Engine& engine, Button& button) {
    // A press lands where the button shows, and whatever is on top there takes it: a button that
    // is covered, or off the screen, is not one a player could press.
    const UIRect* rect = button.gameObject().GetComponent<UIRect>();
    if (rect == nullptr) return false;
    // Only the centre is tested. The raycast may answer with a child of the button, such as its
    // label, which is why IsWithin is asked and not plain equality.
    const Vec2 at = rect->ScreenRect().center();
    if (!IsWithin(engine.input().RaycastUI(at), button.gameObject())) return false;
    Gestures(engine).TapScreen(at);
    // The tap's own two frames, which did not pass through StepFrames.
    totals_.frames += 2;
    return true;
}

// Takes the first button with this operation that is active, interactable and reachable; a covered
// one is passed over for the next. A null within searches the whole screen.
bool Bot::PressFirst(Engine& engine, const char* operation, const GameObject* within) {
    for (Button* button : engine.input().ButtonsWithOperation(operation)) {
        if (!button->interactable || !button->gameObject().activeInHierarchy()) continue;
        if (within && !IsWithin(&button->gameObject(), *within)) continue;
        if (PressIfReachable(engine, *button)) return true;
    }
    return false;
}

bool Bot::AnswerScreen(Engine& engine) {
    // An advertisement covers everything: close it once it can be closed (some videos are
    // watched to the end), else wait for it.
    if (const GameObject* ad = Advert()) {
        if (PressFirst(engine, "ButtonCloseAd", ad)) return true;
        // Skipping is tried in one game of four, the fourth, eighth and so on. False here means
        // the advert cannot be left yet, and Settle goes on stepping.
        if (totals_.games % 4 != 3 || !PressFirst(engine, "ButtonSkipVideo", ad)) return false;
        // A skipped video earns nothing; the offer is then turned down, not watched again.
        skippedVideo_ = true;
        return true;
    }
    // Rescue offers are taken now and then, so both of their ways are played.
    const bool takeHat = totals_.games % 3 == 1;
    const bool watchVideo = totals_.games % 2 == 1 && !skippedVideo_;
    // The order is the preference: the first operation with a reachable button is pressed. The
    // refusal comes last, or it would be pressed before an accepted offer had its chance.
    std::vector<const char*> order{"ButtonOk", "ButtonBack", "ButtonRestart"};
    if (takeHat) order.push_back("ButtonUseMagicHat");
    if (watchVideo) order.push_back("ButtonWatchAds");
    order.push_back("ButtonNoThanks");
    for (const char* op : order)
        if (PressFirst(engine, op, nullptr)) return true;
    return false;
}

// Two limits guard the wait: 600 frames without a change in Scene, and 3600 frames in all for a
// game that keeps changing without getting there. A stop signal also gives false, but without a
// Hang.
bool Bot::Settle(Engine& engine, const std::function<bool()>& done, const std::string& waitingFor) {
    const int stillLimit = static_cast<int>(kStillSeconds * kFramesPerSecond);
    const long mostFrames = static_cast<long>(kMostWaitSeconds * kFramesPerSecond);
    const long startFrame = totals_.frames;
    std::string last = Scene();
    long changedAt = totals_.frames;
    // Lets the first press happen at once: at frame 0 the difference is already 45.
    long pressedAt = -kPressPauseFrames;
    // The limit is on frames and not on i, because a round that presses a button steps the engine
    // inside the tap and skips StepFrames.
    for (int i = 0; totals_.frames - startFrame < mostFrames; ++i) {
        if (StopSignals::Requested()) return false;
        // Tested before done, so a true result means the controller still stands. PlayOneGame
        // relies on this when it reads the controller without a null test.
        if (Controller(engine) == nullptr) {
            Hang(engine, "the play scene went away while waiting for " + waitingFor);
            return false;
        }
        if (done()) return true;
        if (i % kLookEvery == 0) {
            Look();
            std::string now = Scene();
            if (now != last) {
                last = std::move(now);
                changedAt = totals_.frames;
            }
            // A panel takes a moment to leave after a press; a player would not press it again meanwhile.
            if (totals_.frames - pressedAt >= kPressPauseFrames && AnswerScreen(engine)) {
                // Only the press time moves here, not changedAt: a button pressed over and over
                // without effect still ends as a hang.
                pressedAt = totals_.frames;
                continue;
            }
        }
        if (totals_.frames - changedAt >= stillLimit) {
            std::string why = "nothing changed for " + std::to_string(static_cast<int>(kStillSeconds));
            why += " s while waiting for ";
            why += waitingFor;
            why += " (" + last + ")";
            Hang(engine, why);
            return false;
        }
        StepFrames(engine, 1);
    }
    Hang(engine, "still waiting after " + std::to_string(static_cast<int>(kMostWaitSeconds)) + " s for " + waitingFor +
                     " (" + Scene() + ")");
    return false;
}

// Does one of three things: drops the best shape, turns a shape when none fits in rotate mode, or
// waits for the game to end. Each ends in a Settle, so on true the board is at rest or the game is
// over.
bool Bot::PlayMove(Engine& engine, Gestures& finger) {
    GameController* gc = Controller(engine);
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    Board* board = gc ? gc->playBoard.get() : nullptr;
    if (gc == nullptr || trays == nullptr || board == nullptr) return false;
    const Shape* const shapes[3] = {trays->ShapeOfTray(0), trays->ShapeOfTray(1), trays->ShapeOfTray(2)};
    const std::optional<Move> move = ChooseMove(board->Snapshot(), shapes);
    if (move) {
        // The shape is asked again after the drop. A null there counts as a drop that took effect.
        const Ref<Shape> held(const_cast<Shape*>(shapes[move->tray - 1]));
        const int movesBefore = gc->numOfMove;
        const auto started = std::chrono::steady_clock::now();
        const long framesBefore = engine.clock().frameCount();
        finger.DropOnSlot(move->tray, move->slot);
        // The drop gesture's own frames, added by hand like the tap's.
        totals_.frames += 11;
        ++totals_.moves;
        const Shape* after = held.get();
        // It is a hang only if the move count stayed the same and the shape is still there
        // unplaced. ChooseMove found that it fits, so the game and the bot disagree.
        if (Controller(engine) && Controller(engine)->numOfMove == movesBefore && after && !after->filledOnBoard) {
            Hang(engine, "a drop of tray " + std::to_string(move->tray) + " on slot (" +
                             std::to_string(static_cast<int>(move->slot.x)) + ", " +
                             std::to_string(static_cast<int>(move->slot.y)) + ") that fits did nothing (" + Scene() +
                             ")");
            return false;
        }
        turns_ = 0;
        const bool settled = Settle(
            engine, [&engine] { return PlayingOrOver(engine); }, "the player's turn after a move");
        totals_.moveFrames += engine.clock().frameCount() - framesBefore;
        totals_.moveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return settled;
    }
    // At most four turns in a row without a drop, so shapes that never come to fit cannot keep the
    // bot turning. After a turn PlayOneGame comes back here and ChooseMove tries the new layout.
    if (options_.rotateMode && turns_ < 4 && TurnSomeShape(finger, shapes)) {
        // A turn slides the cells for a moment; the new layout counts once they are there. A turned
        // shape may fit where it did not.
        ++turns_;
        StepFrames(engine, static_cast<int>(Shape::kTurnSeconds * kFramesPerSecond) + 2);
        return Settle(
            engine, [&engine] { return PlayingOrOver(engine); }, "the player's turn after a turn");
    }
    // Nothing fits: the game's own check ends the game.
    turns_ = 0;
    // If the game thinks a move is left while the bot found none, nothing changes and this wait
    // ends as a hang.
    return Settle(
        engine, [&engine] { return !Controller(engine) || !Controller(engine)->isPlaying; },
        "the game to end, as no shape fits");
}

bool Bot::FinishGameOver(Engine& engine) {
    // The offers come first; a rescue plays on, the final panel ends the game for good.
    const auto decided = [&engine] {
        const GameController* gc = Controller(engine);
        return !gc || gc->isPlaying || gc->gameover >= GameOverStage::Final;
    };
    // The offers are answered inside the wait, by AnswerScreen. The stages are compared by order,
    // so those before Final keep it waiting.
    return Settle(engine, decided, "the game over's offers");
}

bool Bot::PlayOneGame(HeadlessSession& session) {
    Engine& engine = session.engine();
    Gestures finger(engine);
    // A new game starts again from a low score, which Check would otherwise take for a fall.
    lastScore_ = 0;
    turns_ = 0;
    skippedVideo_ = false;
    for (;;) {
        if (!Settle(
                engine, [&engine] { return PlayingOrOver(engine); }, "the player's turn"))
            return false;
        GameController* gc = Controller(engine);
        if (gc->isPlaying) {
            if (!PlayMove(engine, finger)) return false;
            gc = Controller(engine);
            // The line test applies only when the move left the game waiting for input, not when
            // it ended the game.
            if (gc) Check(engine, gc->isPlaying && TouchOn(engine));
            continue;
        }
        if (!FinishGameOver(engine)) return false;
        gc = Controller(engine);
        if (gc->isPlaying) continue;  // rescued
        break;
    }
    const GameController* gc = Controller(engine);
    engine.log().Log("Bot: game " + std::to_string(totals_.games + 1) + " over, score " + std::to_string(gc->score) +
                     ", moves " + std::to_string(gc->numOfMove));
    totals_.scoreSum += gc->score;
    if (gc->score > totals_.bestScore) totals_.bestScore = gc->score;
    // Raised before the wait below, so the restart is already played with the next game's choices.
    // The last game returns without waiting for a restart.
    ++totals_.games;
    if (totals_.games >= options_.games) return true;
    return Settle(
        engine,
        [&engine] {
            return !Controller(engine) ||
                   (Controller(engine)->isPlaying && Controller(engine)->gameover == GameOverStage::None);
        },
        "a new game after the final panel");
}

// Picks the first tray whose shape the preview reports as placeable. Shapes of one cell are passed
// over, since a turn does not change them. False sends PlayMove on to wait for the game's end.
bool Bot::TurnSomeShape(Gestures& finger, const Shape* const (&shapes)[3]) {
    const GameController* gc = engine_ ? Controller(*engine_) : nullptr;
    const Board* board = gc ? gc->playBoard.get() : nullptr;
    for (int k = 0; k < 3; ++k) {
        const Shape* s = shapes[k];
        if (s == nullptr || s->filledOnBoard || s->cellCount() < 2) continue;
        if (board && board->preview().CheckShapeCanFillInBoard(s->AsPiece())) return finger.Tap(k + 1);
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
    // Scene, Look and TurnSomeShape read the engine through this pointer. It is cleared before the
    // return because the session, a local, takes the engine with it.
    engine_ = &session.engine();
    const long startFrames = session.engine().clock().frameCount();
    const Engine& engine = session.engine();
    // The scene is built at the end of the first frame and starts its game in the next.
    for (int i = 0; i < 60 && !(Controller(engine) && Controller(engine)->isPlaying); ++i)
        StepFrames(session.engine(), 1);
    if (options_.onStarted) options_.onStarted(session.engine());
    while (totals_.games < options_.games) {
        if (!PlayOneGame(session)) {
            // Stopped from outside: the session's end makes the quit save.
            totals_.stopSignal = StopSignals::Received();
            if (totals_.stopSignal != 0) break;
            // False with neither a signal nor a hang comes from PlayMove finding no trays or
            // board, so the hang is recorded here.
            if (!totals_.hung) Hang(session.engine(), "the play scene is incomplete");
            break;
        }
    }
    totals_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count kept on the way paces the waits; the figure is the clock's, every gesture frame in it.
    totals_.frames = session.engine().clock().frameCount() - startFrames;
    engine_ = nullptr;
    return totals_;
}

}  // namespace zubo
