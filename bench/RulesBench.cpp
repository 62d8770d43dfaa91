// Cost of the rules a move leans on: the fit test the game runs for every waiting shape after
// each move, and one whole placement whose clearing runs three waves, through the real scene,
// the finger's gesture and the clock. Prints the figures; nothing is asserted.
#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "bench/ThreeWavePlacement.h"
#include "board/Board.h"
#include "board/BoardGrid.h"
#include "platform/Engine.h"
#include "session/GameController.h"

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
        std::printf("CheckShapeCanFillInBoard (%s mode, crowded board): %.1f ns per call\n",
                    rotate ? "rotate" : "normal", ns);
    }
    std::printf("  (%d fits, kept so the loop is not optimised away)\n", fits);
}

void BenchPlacement() {
    TempFolder folder;
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    long frames = 0;
    engine.StepFrames(3);
    ThreeWavePlacement::WaitForTouch(engine, frames);

    constexpr int kRuns = 200;
    std::vector<double> micros;
    long placementFrames = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) {
            std::printf("the three-wave placement could not be set up\n");
            return;
        }
        const auto start = Clock::now();
        placementFrames = ThreeWavePlacement::Play(engine);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    const Board* board = gc ? gc->playBoard.get() : nullptr;
    if (board == nullptr) return;
    std::printf(
        "One placement with a three-wave clearing (gesture, landing, waves, banner): median %.0f us wall, "
        "%ld frames after the release (%d waves, score %d)\n",
        Median(micros), placementFrames, board->comboStreak, gc->score);
}

}  // namespace

int main() {
    BenchFitTest();
    BenchPlacement();
    return 0;
}
