/*
 * Stores one running game per mode in the preferences and reads it back into public fields for the
 * session to pick up. Pause, quit and the moment input comes back lead to SaveGameStateNew, which
 * writes the game or, when no live game is left, clears the stored one. On the way back
 * LoadGameStateNew checks every piece before it fills the shapes and the board, while
 * LoadGameState takes them from the older file. Both answer (-1, -1) when there is nothing usable.
 * The mode is asked of the session on each call, so keys follow whatever mode it is in.
 */
#include "session/GameStateManager.h"

#include "board/Board.h"
#include "board/BoardInfoNew.h"
#include "board/BoardLayout.h"
#include "platform/Engine.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/LegacyGameState.h"
#include "session/SaveData.h"
#include "session/SavedGameCodec.h"
#include "session/SavedGameValidator.h"
#include "session/ScoreManager.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <array>

namespace zubo {

namespace {

const GameStateManager::Keys kNormalKeys{
    {PlayerPrefsKey::KEY_SHAPE_INFO_1, PlayerPrefsKey::KEY_SHAPE_INFO_2, PlayerPrefsKey::KEY_SHAPE_INFO_3},
    PlayerPrefsKey::KEY_BOARD_INFO,
    PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER};
const GameStateManager::Keys kRotateKeys{
    {PlayerPrefsKey::KEY_ROTATE_SHAPE_INFO_1, PlayerPrefsKey::KEY_ROTATE_SHAPE_INFO_2,
     PlayerPrefsKey::KEY_ROTATE_SHAPE_INFO_3},
    PlayerPrefsKey::KEY_ROTATE_BOARD_INFO,
    PlayerPrefsKey::KEY_ROTATE_QUANTITY_OF_GAMEOVER};

bool IsTrayIndex(int index) { return index >= 0 && index <= 2; }

// The key of the first shape whose tray index is out of range or already taken by an earlier key.
std::string_view KeyOfBadTrayIndex(const std::array<ShapeInfo, 3>& trio, const GameStateManager::Keys& keys) {
    // Marks the tray indices met so far. With indices 0, 2, 2 the third shape finds seen[2]
    // already set, so the third key is returned.
    std::array<bool, 3> seen{};
    for (std::size_t k = 0; k < trio.size(); ++k) {
        const int index = trio[k].index;
        if (!IsTrayIndex(index) || seen[static_cast<std::size_t>(index)]) return keys.shapes[k];
        seen[static_cast<std::size_t>(index)] = true;
    }
    // Three different indices within 0..2 end here; the caller still needs some key for its log
    // line.
    return keys.shapes[0];
}

// A slot under the preview of a held shape carries that shape's number without being filled. The
// stored board keeps what the slots hold, and a preview caught by an older save adds to no sum.
void DropPreview(std::vector<CellMoldInfo>& slots) {
    for (CellMoldInfo& slot : slots)
        if (!slot.IsFilledByCell) slot.value = 0;
}

}  // namespace

const GameStateManager::Keys& GameStateManager::KeysOf(bool isRotateMode) {
    return isRotateMode ? kRotateKeys : kNormalKeys;
}

std::string_view GameStateManager::ShapeKey(int index, bool isRotateMode) {
    return IsTrayIndex(index) ? KeysOf(isRotateMode).shapes[static_cast<std::size_t>(index)] : std::string_view{};
}

// Without a session this answers false, so the keys of the normal game are used.
bool GameStateManager::RotateMode() const {
    const GameController* gc = session.get();
    return gc != nullptr && gc->isRotateMode;
}

void GameStateManager::Awake() {
    // Only LoadGameState uses this path; the current form of the saved game lives in the
    // preferences.
    filePath = engine().files().persistentDataPath() + "/" + fileName + std::string(SaveData::extension);
}

void GameStateManager::OnApplicationPause(bool paused) {
    // The call with false, on coming back, needs no save.
    if (paused) SaveGameStateNew();
}

void GameStateManager::OnApplicationQuit() { SaveGameStateNew(); }

void GameStateManager::Update() {
    const GameController* gc = session.get();
    const Turn* turn = gc ? gc->turn.get() : nullptr;
    const bool touch = turn != nullptr && turn->AcceptsInput();
    // Saves on the change from off to on, not while input stays on. Input on, off, off, on over
    // four frames saves in the first and the fourth, because touchWasOn_ starts as false. A
    // missing turn counts as off.
    if (touch && !touchWasOn_) SaveSettledGame();
    touchWasOn_ = touch;
}

// Touch comes back when a move, a turn, a deal or a rescue is over: the game as it rests then is the one
// a killed process comes back to, so a kill loses at most the move in flight and a write the store's
// thread has not finished (milliseconds). The game-over chain and the tutorials keep their own rules.
void GameStateManager::SaveSettledGame() {
    const GameController* gc = session.get();
    // SaveGameStateNew would clear the stored game if CheckGameState were not 1. Leaving here
    // first keeps a mere return of input from wiping it.
    if (gc == nullptr || !gc->isPlaying || gc->tutorialMode || gc->CheckGameState() != 1) return;
    SaveGameStateNew();
    engine().log().Log("Saved the settled game at move " + std::to_string(gc->numOfMove), kLogChannel);
}

void GameStateManager::SaveGameStateNew() {
    GameController* gc = session.get();
    if (gc == nullptr) return;
    // A tutorial in play neither writes nor clears, so the player's real game stays stored. This
    // has to come before the next test, which can clear it.
    if (gc->isPlaying && gc->tutorialMode) return;
    if (!gc->isPlaying || gc->CheckGameState() != 1) {
        ClearGameStateNew();
        return;
    }
    Preferences& prefs = engine().preferences();
    const bool rotate = gc->isRotateMode;
    const Keys& keys = KeysOf(rotate);
    gc->SaveNumOfMove();
    ScoreManager::SaveScore(prefs, gc->score, rotate);
    ScoreManager::SaveBestScore(prefs, gc->score, rotate);
    if (SpawnManager* sm = gc->spawnManager.get()) {
        for (int k = 0; k < 3; ++k) {
            const std::optional<ShapeInfo> info = sm->TrayInfo(k);
            if (!info) {
                // Whatever the key holds belongs to another deal.
                engine().log().Log(std::string("Tray ") + std::to_string(k + 1) + " holds nothing to save");
                prefs.DeleteKey(keys.shapes[static_cast<std::size_t>(k)]);
                continue;
            }
            // The key follows the index the shape carries, not the loop number. An index outside
            // 0..2 gives an empty key, and nothing is written for that shape.
            if (const std::string_view key = ShapeKey(info->index, rotate); !key.empty())
                prefs.SetString(key, SavedGameCodec::ShapeToJson(*info));
        }
    }
    if (Board* board = gc->playBoard.get()) {
        BoardInfoNew stored = board->layout().GetBoardInfoNew();
        // Works on the local value, so the preview on the live board stays as it is.
        DropPreview(stored._cellInfo1DList);
        prefs.SetString(keys.board, SavedGameCodec::BoardToJson(stored));
    }
}

// Touches the keys of the current mode only. With the shapes and the board deleted, the next
// LoadGameStateNew finds empty texts and answers (-1, -1).
void GameStateManager::ClearGameStateNew() {
    engine().log().Log("Cleared the stored game", kLogChannel);
    Preferences& prefs = engine().preferences();
    const Keys& keys = MyKeys();
    prefs.SetInt(keys.gameOverCount, 0);
    for (const std::string_view key : keys.shapes) prefs.DeleteKey(key);
    prefs.DeleteKey(keys.board);
    ScoreManager::SaveScore(prefs, 0, RotateMode());
}

// Only logs: the bad text stays in the store until a later save or clear replaces or deletes it.
void GameStateManager::Discard(std::string_view key, const std::string& why) {
    engine().log().Log("Stored game under " + std::string(key) + " is unusable (" + why + "); starting a fresh game");
}

std::optional<ShapeInfo> GameStateManager::LoadShape(int index) {
    const std::string_view key = ShapeKey(index, RotateMode());
    if (key.empty()) return std::nullopt;
    const std::string text = engine().preferences().GetString(key, "");
    // Nothing stored is an ordinary case, so it passes without a log line, unlike damaged text
    // below.
    if (text.empty()) return std::nullopt;
    std::optional<ShapeInfo> shape = SavedGameCodec::ShapeFromJson(text);
    // Holds when parsing fails, since the || then skips ValidShape; a shape that parses but is
    // refused gets its reason from the validator.
    std::string why = "it does not parse";
    if (!shape || !SavedGameValidator::ValidShape(*shape, &why)) {
        Discard(key, why);
        return std::nullopt;
    }
    return shape;
}

std::optional<BoardInfoNew> GameStateManager::LoadBoardInfo() {
    const std::string_view key = MyKeys().board;
    const std::string text = engine().preferences().GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::optional<BoardInfoNew> board = SavedGameCodec::BoardFromJson(text);
    std::string why = "it does not parse";
    if (!board || !SavedGameValidator::ValidBoardInfo(*board, &why)) {
        Discard(key, why);
        return std::nullopt;
    }
    return board;
}

Vec2 GameStateManager::LoadGameStateNew() {
    // Set before the other pieces are checked, so currentScore changes even when the load is
    // refused.
    currentScore = ScoreManager::LoadScore(engine().preferences(), RotateMode());
    // All three shapes and the board are read before any is judged, so each damaged piece gets its
    // own log line.
    std::array<std::optional<ShapeInfo>, 3> shapes{LoadShape(0), LoadShape(1), LoadShape(2)};
    const std::optional<BoardInfoNew> board = LoadBoardInfo();
    // All or nothing: one missing piece refuses the whole game and leaves the shape and board
    // fields as they were.
    if (!shapes[0] || !shapes[1] || !shapes[2] || !board) return {-1, -1};

    const std::array<ShapeInfo, 3> trio{*shapes[0], *shapes[1], *shapes[2]};
    std::string why;
    if (!SavedGameValidator::ValidTrio(trio, &why)) {
        Discard(KeyOfBadTrayIndex(trio, MyKeys()), why);
        return {-1, -1};
    }
    // Sorts by the index inside each shape, not by the key it came from: a shape read from the
    // second key with index 0 becomes shape1.
    for (const ShapeInfo& shape : trio) {
        if (shape.index == 0) shape1 = shape;
        if (shape.index == 1) shape2 = shape;
        if (shape.index == 2) shape3 = shape;
    }
    listOfCellMold = BoardInfoNew::ConvertBackTo2DList(board->_cellInfo1DList, board->boardSize);
    for (std::vector<CellMoldInfo>& column : listOfCellMold) DropPreview(column);
    return board->boardSize;
}

Vec2 GameStateManager::LoadGameState() {
    const std::optional<LegacyGameState::Result> legacy = LegacyGameState::Load(filePath, engine().log());
    if (!legacy) return {-1, -1};
    currentScore = legacy->currentScore;
    // LegacyGameState has already validated the shapes and put them in tray order, so they are
    // copied straight across.
    shape1 = legacy->shapes[0];
    shape2 = legacy->shapes[1];
    shape3 = legacy->shapes[2];
    listOfCellMold = legacy->listOfCellMold;
    for (std::vector<CellMoldInfo>& column : listOfCellMold) DropPreview(column);
    return legacy->boardSize;
}

}  // namespace zubo
