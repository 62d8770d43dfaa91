/*
 * Builds a fixed board and three one-cell shapes in the running play scene, then drops one shape
 * to set off a chain of clearings. A caller runs Prepare before each Play, since a clearing uses
 * up the board. Both step the engine through WaitForTouch, which polls the turn until input is
 * accepted, so a caller's presenter sees those frames too.
 */
#include "bench/ThreeWavePlacement.h"

#include "app/Gestures.h"
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/BoardLayout.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "session/Turn.h"
#include "shapes/SpawnManager.h"

namespace zubo {

namespace {

// Column 0 reaches 10 with the dropped 4; losing its 3 brings row 1 from 13 to 10; losing row 1's
// 4 brings column 2 from 14 to 10: three waves.
BoardInfo ThreeWaveBoard() {
    BoardInfo info;
    info._cellMoldInfo.assign(5, {});
    // Filled column by column, so that [x][y] holds the cell at position {x, y}; put relies on
    // this order.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) info._cellMoldInfo[x].push_back(CellMoldInfo(false, {float(x), float(y)}, 0));
    auto put = [&](int x, int y, int v) { info._cellMoldInfo[x][y] = CellMoldInfo(true, {float(x), float(y)}, v); };
    put(0, 0, 3);
    put(0, 1, 3);
    put(1, 1, 6);
    put(2, 1, 4);
    put(2, 3, 6);
    put(2, 4, 4);
    return info;
}

ShapeInfo OneCell(int index, int value) {
    ShapeInfo s;
    s.SetShapeInfo({CellInfo({0, 0}, value)}, false, index, 0);
    return s;
}

}  // namespace

bool ThreeWavePlacement::WaitForTouch(Engine& engine, long& frames) {
    // Tests before stepping, so a game already taking touches costs no frame. The caller's counter
    // is added to, not reset.
    for (int i = 0; i < 60 * 30; ++i) {
        const GameController* gc = SceneLookup::Find<GameController>(engine);
        if (gc && gc->turn && gc->turn->AcceptsInput()) return true;
        engine.Step();
        ++frames;
    }
    return false;
}

bool ThreeWavePlacement::Prepare(Engine& engine) {
    GameController* session = SceneLookup::Find<GameController>(engine);
    Board* board = session ? session->playBoard.get() : nullptr;
    SpawnManager* spawn = session ? session->spawnManager.get() : nullptr;
    if (board == nullptr || spawn == nullptr) return false;
    board->layout().SetBoardInfo(ThreeWaveBoard());
    board->layout().SetUpDistance();
    spawn->ClearMold();
    spawn->DrawShapePrefab(OneCell(0, 4), OneCell(1, 1), OneCell(2, 1));
    long frames = 0;
    if (!WaitForTouch(engine, frames)) return false;
    // Each placement starts from zero, so the score does not build up over runs.
    session->score = 0;
    return true;
}

long ThreeWavePlacement::Play(Engine& engine) {
    Gestures finger(engine);
    long frames = 0;
    finger.DropOnSlot(1, {0, 2});
    // Only frames stepped after the gesture returns are counted.
    return WaitForTouch(engine, frames) ? frames : -1;
}

}  // namespace zubo
