// Cost of one headless frame with a busy tween engine: 1000 endless tweens on 1000 objects and
// 100 routines waiting, the load of a play scene at its worst. Prints microseconds per frame.
#include "bench/AllocationCounter.h"
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

using namespace zubo;

constexpr int kTweens = 1000;
constexpr int kRoutines = 100;
constexpr int kWarmUpFrames = 200;
constexpr int kMeasuredFrames = 5000;

class Waiter : public Component {};

Routine WaitLong() { co_await WaitSeconds(1.0e6f); }

void Populate(Engine& engine) {
    TweenEngine& tweens = engine.tweens();
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = engine.CreateObject("cell");
        const float x = static_cast<float>(i % 25);
        const float y = static_cast<float>(i / 25);
        o.transform().SetPosition({x, y, 0.0f});
        // A mix of what the game runs: moves, scales, turns, each looping forever.
        switch (i % 3) {
            case 0: tweens.Move(o.transform(), {x + 1.0f, y, 0.0f}, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: tweens.Scale(o.transform(), 1.3f, 0.25f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack); break;
            default: tweens.LocalRotate(o.transform(), 360.0f, 1.0f, RotateMode::FastBeyond360).SetLoops(-1); break;
        }
    }
    Waiter& waiter = engine.CreateObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < kRoutines; ++i) waiter.StartRoutine(WaitLong());
}

}  // namespace

int main() {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(std::move(options));
    Populate(engine);
    engine.StepFrames(kWarmUpFrames);

    std::vector<double> micros;
    micros.reserve(kMeasuredFrames);
    const long allocationsBefore = AllocationCounter::count();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        engine.Step();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    const long frameAllocations = AllocationCounter::count() - allocationsBefore;
    std::sort(micros.begin(), micros.end());
    const double median = micros[micros.size() / 2];
    const double p95 = micros[micros.size() * 95 / 100];
    std::printf(
        "frame_bench: %d endless tweens, %d waiting routines: %.1f us per frame (median of %d), p95 %.1f us, "
        "%.2f allocations per frame; %zu tweens live\n",
        kTweens, kRoutines, median, kMeasuredFrames, p95, static_cast<double>(frameAllocations) / kMeasuredFrames,
        engine.tweens().activeCount());
    return 0;
}
