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

constexpr std::array<const char*, 3> kShapeKeys{"KEY_SHAPE_INFO_1", "KEY_SHAPE_INFO_2", "KEY_SHAPE_INFO_3"};
constexpr const char* kBoardKey = "KEY_BOARD_INFO";
constexpr const char* kGameOverKey = "numofgameover";

bool IsTrayIndex(int index) { return index >= 0 && index <= 2; }

// The key of the first shape whose tray index is out of range or already taken by an earlier key.
const char* KeyOfBadTrayIndex(const std::array<ShapeInfo, 3>& trio) {
    std::array<bool, 3> seen{};
    for (std::size_t k = 0; k < trio.size(); ++k) {
        const int index = trio[k].index;
        if (!IsTrayIndex(index) || seen[static_cast<std::size_t>(index)]) return kShapeKeys[k];
        seen[static_cast<std::size_t>(index)] = true;
    }
    return kShapeKeys[0];
}

// A slot under the preview of a held shape carries that shape's number without being filled. The
// stored board keeps what the slots hold, and a preview caught by an older save adds to no sum.
void DropPreview(std::vector<CellMoldInfo>& slots) {
    for (CellMoldInfo& slot : slots)
        if (!slot.IsFilledByCell) slot.value = 0;
}

}  // namespace

const char* GameStateManager::ShapeKey(int index) {
    return IsTrayIndex(index) ? kShapeKeys[static_cast<std::size_t>(index)] : nullptr;
}

void GameStateManager::Awake() {
    filePath = engine().files().persistentDataPath() + "/" + fileName + std::string(SaveData::extension);
}

void GameStateManager::OnApplicationPause(bool paused) {
    if (paused) SaveGameStateNew();
}

void GameStateManager::OnApplicationQuit() { SaveGameStateNew(); }

void GameStateManager::Update() {
    const GameController* gc = session.get();
    const Turn* turn = gc ? gc->turn.get() : nullptr;
    const bool touch = turn != nullptr && turn->AcceptsInput();
    if (touch && !touchWasOn_) SaveSettledGame();
    touchWasOn_ = touch;
}

// Touch comes back when a move, a turn, a deal or a rescue is over: the game as it rests then is the one
// a killed process comes back to, so a kill loses at most the move in flight. The game-over chain and
// the tutorials keep their own rules.
void GameStateManager::SaveSettledGame() {
    const GameController* gc = session.get();
    if (gc == nullptr || !gc->isPlaying || gc->tutorialMode || gc->CheckGameState() != 1) return;
    SaveGameStateNew();
    engine().log().Log("Saved the settled game at move " + std::to_string(gc->numOfMove), kLogChannel);
}

void GameStateManager::SaveGameStateNew() {
    GameController* gc = session.get();
    if (gc == nullptr) return;
    if (gc->isPlaying && gc->tutorialMode) return;
    if (!gc->isPlaying || gc->CheckGameState() != 1) {
        ClearGameStateNew();
        return;
    }
    Preferences& prefs = engine().preferences();
    gc->SaveNumOfMove();
    ScoreManager::SaveScore(prefs, gc->score);
    ScoreManager::SaveBestScore(prefs, gc->score);
    if (SpawnManager* sm = gc->spawnManager.get()) {
        for (int k = 0; k < 3; ++k) {
            const std::optional<ShapeInfo> info = sm->TrayInfo(k);
            if (!info) {
                // Whatever the key holds belongs to another deal.
                engine().log().Log(std::string("Tray ") + std::to_string(k + 1) + " holds nothing to save");
                prefs.DeleteKey(kShapeKeys[static_cast<std::size_t>(k)]);
                continue;
            }
            if (const char* key = ShapeKey(info->index)) prefs.SetString(key, SavedGameCodec::ShapeToJson(*info));
        }
    }
    if (Board* board = gc->playBoard.get()) {
        BoardInfoNew stored = board->layout().GetBoardInfoNew();
        DropPreview(stored._cellInfo1DList);
        prefs.SetString(kBoardKey, SavedGameCodec::BoardToJson(stored));
    }
}

void GameStateManager::ClearGameStateNew() {
    engine().log().Log("Cleared the stored game", kLogChannel);
    Preferences& prefs = engine().preferences();
    prefs.SetInt(kGameOverKey, 0);
    for (const char* key : kShapeKeys) prefs.DeleteKey(key);
    prefs.DeleteKey(kBoardKey);
    ScoreManager::SaveScore(prefs, 0);
}

void GameStateManager::Discard(const char* key, const std::string& why) {
    engine().log().Log(std::string("Stored game under ") + key + " is unusable (" + why + "); starting a fresh game");
}

std::optional<ShapeInfo> GameStateManager::LoadShape(int index) {
    const char* key = ShapeKey(index);
    if (key == nullptr) return std::nullopt;
    const std::string text = engine().preferences().GetString(key, "");
    if (text.empty()) return std::nullopt;
    std::optional<ShapeInfo> shape = SavedGameCodec::ShapeFromJson(text);
    std::string why = "it does not parse";
    if (!shape || !SavedGameValidator::ValidShape(*shape, &why)) {
        Discard(key, why);
        return std::nullopt;
    }
    return shape;
}

std::optional<BoardInfoNew> GameStateManager::LoadBoardInfo() {
    const std::string text = engine().preferences().GetString(kBoardKey, "");
    if (text.empty()) return std::nullopt;
    std::optional<BoardInfoNew> board = SavedGameCodec::BoardFromJson(text);
    std::string why = "it does not parse";
    if (!board || !SavedGameValidator::ValidBoardInfo(*board, &why)) {
        Discard(kBoardKey, why);
        return std::nullopt;
    }
    return board;
}

Vec2 GameStateManager::LoadGameStateNew() {
    currentScore = ScoreManager::LoadScore(engine().preferences());
    std::array<std::optional<ShapeInfo>, 3> shapes{LoadShape(0), LoadShape(1), LoadShape(2)};
    const std::optional<BoardInfoNew> board = LoadBoardInfo();
    if (!shapes[0] || !shapes[1] || !shapes[2] || !board) return {-1, -1};

    const std::array<ShapeInfo, 3> trio{*shapes[0], *shapes[1], *shapes[2]};
    std::string why;
    if (!SavedGameValidator::ValidTrio(trio, &why)) {
        Discard(KeyOfBadTrayIndex(trio), why);
        return {-1, -1};
    }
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
    shape1 = legacy->shapes[0];
    shape2 = legacy->shapes[1];
    shape3 = legacy->shapes[2];
    listOfCellMold = legacy->listOfCellMold;
    for (std::vector<CellMoldInfo>& column : listOfCellMold) DropPreview(column);
    return legacy->boardSize;
}

}  // namespace zubo
