// Cost of the rules a move leans on: the fit test the game runs for every waiting shape after
// each move, and one whole placement whose clearing runs three waves, through the real scene,
// the finger's gesture and the clock. Prints the figures; nothing is asserted.
#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "board/Board.h"
#include "board/BoardGrid.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "shapes/SpawnManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Half the slots taken in a pattern that leaves single gaps, the hardest case for the search.
BoardGrid CrowdedGrid() {
    BoardGrid grid;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if ((x * 7 + y * 3) % 5 < 3) grid.Set(x, y, true, (x + 2 * y) % 7);
    return grid;
}

void BenchFitTest() {
    const BoardGrid grid = CrowdedGrid();
    struct Kind {
        int count, angle;
    };
    const Kind kinds[] = {{1, 0}, {2, 0}, {2, 45}, {2, 90}, {2, 135}, {3, 0}, {3, 90}, {3, 180}, {3, 270}, {4, 0}};
    constexpr int kCalls = 200000;
    int fits = 0;
    for (bool rotate : {false, true}) {
        const auto start = Clock::now();
        for (int i = 0; i < kCalls; ++i) {
            const Kind& k = kinds[static_cast<std::size_t>(i) % std::size(kinds)];
            fits += grid.CheckShapeCanFillInBoard(k.count, k.angle, rotate) ? 1 : 0;
        }
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kCalls;
        std::printf("CheckShapeCanFillInBoard (%s mode, crowded board): %.1f ns per call\n", rotate ? "rotate" : "normal", ns);
    }
    std::printf("  (%d fits, kept so the loop is not optimised away)\n", fits);
}

// Column 0 reaches 10 with the dropped 4; losing its 3 brings row 1 from 13 to 10; losing row 1's
// 4 brings column 2 from 14 to 10: three waves.
BoardInfo ThreeWaveBoard() {
    BoardInfo info;
    info._cellMoldInfo.assign(5, {});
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

bool WaitForTouch(Engine& engine, long& frames) {
    for (int i = 0; i < 60 * 30; ++i) {
        const GameController* gc = GameController::instance.get();
        if (gc && gc->isEnableTouch) return true;
        engine.Step();
        ++frames;
    }
    return false;
}

void BenchPlacement() {
    TempFolder folder;
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    long frames = 0;
    engine.StepFrames(3);
    WaitForTouch(engine, frames);

    constexpr int kRuns = 200;
    std::vector<double> micros;
    long placementFrames = 0;
    int waves = 0;
    for (int run = 0; run < kRuns; ++run) {
        Board& board = *Board::instance;
        board.SetBoardInfo(ThreeWaveBoard());
        board.SetUpDistance();
        SpawnManager::instance->ClearMold();
        SpawnManager::instance->DrawShapePrefab(OneCell(0, 4), OneCell(1, 1), OneCell(2, 1));
        frames = 0;
        WaitForTouch(engine, frames);
        GameController::instance->score = 0;

        Gestures finger(engine);
        frames = 0;
        const auto start = Clock::now();
        finger.DropOnSlot(1, {0, 2});
        WaitForTouch(engine, frames);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        placementFrames = frames;
        waves = board.comboStreak;
    }
    std::printf("One placement with a three-wave clearing (gesture, landing, waves, banner): median %.0f us wall, "
                "%ld frames after the release (%d waves, score %d)\n",
                Median(micros), placementFrames, waves, GameController::instance->score);
}

}  // namespace

int main() {
    BenchFitTest();
    BenchPlacement();
    return 0;
}
