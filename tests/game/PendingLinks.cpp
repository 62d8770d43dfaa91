// Stand-ins for members whose real definitions are still being written on other branches; each
// goes as soon as the real one is merged.
#include "board/Board.h"
#include "session/CanvasMainGame.h"
#include "session/GameController.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

namespace zubo {

// pending: main
Ref<GameController> GameController::instance;
void GameController::Start() { instance = this; }  // pending: main
// pending: main
void GameController::AddScore(int points) {
    if (tutorialMode || points <= 0) return;
    score += points;
}
void GameController::UpdateUIScore() {}  // pending: main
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
void GameController::DestroyHand() {}             // pending: main
void GameController::CreateParicleExplosion() {}  // pending: main

// pending: main
Ref<CanvasMainGame> CanvasMainGame::instance;
void CanvasMainGame::Awake() { instance = this; }         // pending: main
void CanvasMainGame::Start() {}                           // pending: main
void CanvasMainGame::DisableButtonInteraction() {}        // pending: main
void CanvasMainGame::EnableButtonInteraction() {}         // pending: main
void CanvasMainGame::DestroyHand() {}                     // pending: main
void CanvasMainGame::SetTextQuantityMagicHat(int) {}      // pending: main
void CanvasMainGame::PlayEffect1000Score() {}             // pending: main
void CanvasMainGame::PlayEffectBonusClearAll() {}         // pending: main
void CanvasMainGame::PlayEffectClearAllWith1000Score() {} // pending: main
void CanvasMainGame::ShowPanelGameover1() {}              // pending: main
void CanvasMainGame::ShowPanelGameover2() {}              // pending: main
void CanvasMainGame::ShowPanelGameover3() {}              // pending: main
void CanvasMainGame::UpdateValueProgressBar(int) {}       // pending: main

}  // namespace zubo
