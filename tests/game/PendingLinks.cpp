// Temporary definitions of members that other branches are writing, so the board's tests link.
// Each goes as soon as the real one is merged.

#include "board/Board.h"
#include "board/Cell.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/ShapeGenerator.h"
#include "shapes/SpawnManager.h"
#include "platform/Engine.h"

namespace zubo {

// pending: main
Ref<GameController> GameController::instance;
// pending: main
void GameController::Start() {
    instance = this;
}
// pending: main
void GameController::AddScore(int _score) {
    if (tutorialMode || _score <= 0) return;
    score += _score;
}
// pending: main
void GameController::UpdateUIScore() {}
// pending: main
bool GameController::IsGameCanContinue() const {
    const Board* board = Board::instance.get();
    const SpawnManager* trays = SpawnManager::instance.get();
    if (board == nullptr || trays == nullptr) return true;
    return board->CheckGameCanContinue(trays->Shape1.get(), trays->Shape2.get(), trays->Shape3.get());
}
// pending: main
void GameController::CheckGameCanContinue() {
    if (IsGameCanContinue()) return;
    isEnableTouch = false;
    if (tutorialMode) return;
    ++gameover;
}

// pending: main
Ref<CanvasMainGame> CanvasMainGame::instance;
// pending: main
void CanvasMainGame::Awake() {
    instance = this;
}
// pending: main
void CanvasMainGame::Start() {}
// pending: main
void CanvasMainGame::UpdateValueProgressBar(int) {}
// pending: main
void CanvasMainGame::DisableButtonInteraction() {}
// pending: main
void CanvasMainGame::EnableButtonInteraction() {}
// pending: main
void CanvasMainGame::PlayEffect1000Score() {}
// pending: main
void CanvasMainGame::PlayEffectBonusClearAll() {}
// pending: main
void CanvasMainGame::PlayEffectClearAllWith1000Score() {}
// pending: main
void CanvasMainGame::ShowPanelGameover1() {}
// pending: main
void CanvasMainGame::ShowPanelGameover2() {}
// pending: main
void CanvasMainGame::ShowPanelGameover3() {}

// pending: wip-shapes
Ref<SpawnManager> SpawnManager::instance;
// pending: wip-shapes
void SpawnManager::Awake() {
    instance = this;
}
// pending: wip-shapes
void SpawnManager::Start() {}
// pending: wip-shapes
void SpawnManager::DrawShapePrefab() {
    numOfShapeOnMold = 3;
}
// pending: wip-shapes
void SpawnManager::DrawShapePrefab(bool) {
    numOfShapeOnMold = 3;
}
// pending: wip-shapes
ShapeBehavior* SpawnManager::GetShapeOnDrag() const {
    return nullptr;
}

// pending: wip-shapes
void ShapeBehavior::OnPointerDown() {}
// pending: wip-shapes
void ShapeBehavior::OnPointerDrag() {}
// pending: wip-shapes
void ShapeBehavior::OnPointerUp() {}
// pending: wip-shapes
void ShapeBehavior::Start() {}

// pending: wip-shapes
void Shape::Awake() {}
// pending: wip-shapes
Cell* Shape::GetMainCell() const {
    return cells.empty() ? nullptr : cells.front().get();
}
// pending: wip-shapes
std::optional<std::vector<Vec2>> Shape::GetListCellNeighboor() const {
    const auto offsets = ShapeGenerator::GetListCellNeighboor(cellCount(), rotationAngle);
    if (!offsets) return std::nullopt;
    return std::vector<Vec2>(offsets->begin(), offsets->end());
}
// pending: wip-shapes
void Shape::ChangeShape(Cell& cell) {
    for (Ref<Cell>& ref : cells)
        if (Cell* other = ref.get(); other && other != &cell) engine().Destroy(other->gameObject());
    cells.assign(1, Ref<Cell>(cell));
    cell.position = {0, 0};
}
// pending: wip-shapes
std::shared_ptr<const Sprite> Shape::SkinSprite(int) const {
    return nullptr;
}

}  // namespace zubo
