// Cost of one headless frame. A stress of the tween engine: 1000 endless tweens on 1000 objects and
// 100 routines waiting, far past any real scene (a real clearing peaks at a few dozen live tweens).
// And the real thing: the frames of a placement whose clearing runs three waves in the play scene.
// Prints microseconds per frame; nothing is asserted.
#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "bench/AllocationCounter.h"
#include "bench/ThreeWavePlacement.h"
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
constexpr int kClearings = 200;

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

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BenchStress() {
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
    std::printf(
        "frame_bench stress (no real scene): %d endless tweens, %d waiting routines: %.1f us per frame (median of "
        "%d), p95 %.1f us, %.2f allocations per frame; %zu tweens live\n",
        kTweens, kRoutines, Percentile(micros, 0.5), kMeasuredFrames, Percentile(micros, 0.95),
        static_cast<double>(frameAllocations) / kMeasuredFrames, engine.tweens().activeCount());
}

// Every frame from the drop's first gesture frame until touch is back, timed from one frame's end
// to the next's, over many placements on one play scene.
void BenchClearing() {
    TempFolder folder;
    std::vector<double> micros;
    std::size_t peakTweens = 0;
    bool recording = false;
    auto last = std::chrono::steady_clock::now();
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.echoLog = false;
    setup.presenter = [&](Engine& engine) {
        const auto now = std::chrono::steady_clock::now();
        if (recording) {
            micros.push_back(std::chrono::duration<double, std::micro>(now - last).count());
            peakTweens = std::max(peakTweens, engine.tweens().activeCount());
        }
        last = now;
    };
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    long frames = 0;
    engine.StepFrames(3);
    if (!ThreeWavePlacement::WaitForTouch(engine, frames)) return;
    long allocations = 0;
    for (int run = 0; run <= kClearings; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) {
            std::printf("frame_bench: the three-wave placement could not be set up\n");
            return;
        }
        // The first placement draws its pictures and fills the pools; the rest are the steady state.
        recording = run > 0;
        last = std::chrono::steady_clock::now();
        const long before = AllocationCounter::count();
        const bool played = ThreeWavePlacement::Play(engine) >= 0;
        if (recording) allocations += AllocationCounter::count() - before;
        recording = false;
        if (!played) return;
    }
    const double perFrame = micros.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(micros.size());
    std::printf(
        "frame_bench three-wave clearing (the play scene, headless): %.1f us per frame (median of %zu frames in %d "
        "placements), p95 %.1f us, busiest %.1f us, %.1f allocations per frame; at most %zu tweens live\n",
        Percentile(micros, 0.5), micros.size(), kClearings, Percentile(micros, 0.95), Percentile(micros, 1.0), perFrame,
        peakTweens);
}

}  // namespace

int main() {
    BenchStress();
    BenchClearing();
    return 0;
}
