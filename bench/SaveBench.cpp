// What a save costs the main thread: the running game written into the store (the settle save) and the
// store's write at the end of the frame, with the write on the frame (serialize, temporary file, fsync,
// rename, fsync of the folder) and off it (serialize and hand-over; the writer thread does the rest).
// `save_bench [FOLDER]` plays in FOLDER (a temporary folder by default; fsync costs what that disk costs).
// The two ways take turns in rounds, so the disk's and the machine's load meet both alike. Prints the
// figures; nothing is asserted.
#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr int kSavesPerRound = 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    std::vector<double> mainThread, durable;
};

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

void Measure(const std::string& folder, bool offFrame, Figures& f) {
    HeadlessSession::Setup setup;
    setup.dataFolder = folder;
    setup.storeWritesOffFrame = offFrame;
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    const auto playing = [&engine] {
        const GameController* gc = SceneLookup::Find<GameController>(engine);
        return gc && gc->isPlaying;
    };
    for (int i = 0; i < 120 && !playing(); ++i) engine.Step();
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    GameStateManager* state = gc ? gc->saves.get() : nullptr;
    if (state == nullptr) return;
    Preferences& prefs = engine.preferences();
    for (int i = 0; i < kSavesPerRound; ++i) {
        prefs.SetInt("bench_save", i);  // so every save has something to write
        const auto start = Clock::now();
        state->SaveGameStateNew();
        prefs.Flush();
        const auto handed = Clock::now();
        prefs.WaitUntilWritten();
        f.mainThread.push_back(Ms(handed - start));
        f.durable.push_back(Ms(Clock::now() - start));
    }
    prefs.DeleteKey("bench_save");
}

void Print(const char* name, const Figures& f) {
    std::printf(
        "%-26s main thread: median %.3f ms, p99 %.3f ms, max %.3f ms; durable after: median %.3f ms, p99 %.3f ms\n",
        name, Quantile(f.mainThread, 0.5), Quantile(f.mainThread, 0.99), Quantile(f.mainThread, 1.0),
        Quantile(f.durable, 0.5), Quantile(f.durable, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
    TempFolder temporary;
    const std::string folder = argc > 1 ? argv[1] : temporary.path();
    if (folder.empty() || !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "save_bench: no folder to play in\n");
        return 2;
    }
    Figures on, off;
    for (int round = 0; round < kRounds; ++round) {
        Measure(folder, false, on);
        Measure(folder, true, off);
    }
    std::printf("%d saves of a game in play each way, each with the store's write, in %d rounds by turns\n",
                kRounds * kSavesPerRound, kRounds);
    Print("write on the frame:", on);
    Print("write off the frame:", off);
    return 0;
}
