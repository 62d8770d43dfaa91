// Stand-ins for members whose real definitions are still being written on other branches; each
// goes as soon as the real one is merged.
#include "board/Board.h"
#include "board/Cell.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"
#include "shapes/Shape.h"

namespace zubo {

// pending: wip-board
Ref<Board> Board::instance;
void Board::Awake() { instance = this; }  // pending: wip-board
void Board::Start() {}                    // pending: wip-board
void Board::PutCellOnBoard1(Shape&) {}    // pending: wip-board
void Board::HideRedBGOfAllCounter() {}    // pending: wip-board
void Board::HideRedBGOfAllCounter1() {}   // pending: wip-board
void Board::UpdateCounter() {}            // pending: wip-board
void Board::ClearCellMoldShadow() {       // pending: wip-board
    listCellShadow.reset();
    listCellShadow2.reset();
}
void Board::FillValueToCellMold(Shape&) { listCellShadow2.reset(); }  // pending: wip-board
Routine Board::CanClearRowCol() { co_return; }                        // pending: wip-board
void Board::UseMagicHat(Shape& shape) {                               // pending: wip-board
    if (Cell* main = shape.GetMainCell()) shape.ChangeShape(*main);
}

// pending: main
Ref<GameController> GameController::instance;
void GameController::Start() { instance = this; }          // pending: main
bool GameController::IsGameCanContinue() const { return true; }  // pending: main
void GameController::CheckGameCanContinue() {}              // pending: main
void GameController::DestroyHand() {}                       // pending: main
void GameController::CreateParicleExplosion() {}            // pending: main

// pending: main
Ref<CanvasMainGame> CanvasMainGame::instance;
void CanvasMainGame::Awake() { instance = this; }         // pending: main
void CanvasMainGame::Start() {}                           // pending: main
void CanvasMainGame::DisableButtonInteraction() {}        // pending: main
void CanvasMainGame::EnableButtonInteraction() {}         // pending: main
void CanvasMainGame::DestroyHand() {}                     // pending: main
void CanvasMainGame::SetTextQuantityMagicHat(int) {}      // pending: main

}  // namespace zubo
