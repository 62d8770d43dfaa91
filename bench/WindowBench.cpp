// What the game's window costs against the least a window can cost here (bench/gl_baseline, a
// GLFW + OpenGL ES 2.0 program that only clears and presents), both measured in this run at the
// same size: time from launch to the first frames, peak memory, and frame times during a
// placement whose clearing runs three waves with its particles, split into the game's own work
// (update, draw list) and the GL driver's. Prints the figures; nothing is asserted.
//
// usage: window_bench [--size WxH] [--runs N] [--zubo PATH] [--baseline PATH]
#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "bench/ThreeWavePlacement.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

struct Options {
    int width = 540;
    int height = 960;
    int runs = 7;
    std::string zubo;
    std::string baseline;
};

struct Child {
    double wallMs = 0;
    double firstFrameMs = -1;  // from the fork to the child's "first frame presented" line
    long peakKiB = 0;
    int status = -1;
    std::string out;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// Runs a program to its end: wall time from the fork to its exit, its peak resident memory, its
// stdout. Its data folder is `home`/data; its cache folder (where Mesa keeps compiled shaders) `cache`.
Child Run(const std::vector<std::string>& args, const std::string& home, const std::string& cache) {
    Child child;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return child;
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        child.out.append(buffer, static_cast<std::size_t>(n));
        if (child.firstFrameMs < 0 && child.out.find("first frame presented") != std::string::npos)
            child.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    ::close(pipeFds[0]);
    rusage usage{};
    int status = 0;
    ::wait4(pid, &status, 0, &usage);
    child.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    child.peakKiB = usage.ru_maxrss;
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

double Figure(const std::string& text, const char* label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1.0 : std::strtod(text.c_str() + at + std::strlen(label), nullptr);
}

struct Launches {
    double baselineMs, gameMs, gameColdMs, playSceneMs;
    long baselineKiB, gameKiB;
};

// Launch to the first presented frame: the game as it starts (the loading scene) and started straight
// in the play scene (`--scene MainGame`, its first frame the started game). Each run starts
// with no stored data. The first game run also meets an empty shader cache (a first launch after
// installing); the runs after it find the shaders compiled, as every later launch does. Runs
// alternate so the machine's load hits both alike, and each waits for the machine to settle: right
// after a GL program exits, the X server and the kernel are still tearing it down, which once
// doubled the next program's GLFW start.
Launches MeasureLaunches(const Options& o, const std::string& size) {
    std::vector<double> base, game, play;
    std::vector<double> baseKiB, gameKiB;
    double cold = -1;
    TempFolder cache;
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
    for (int i = 0; i <= o.runs; ++i) {
        TempFolder home;
        settle();
        const Child b = Run({o.baseline, "--size", size, "--frames", "1"}, home.path(), cache.path());
        settle();
        const Child g =
            Run({o.zubo, "--frames", "1", "--uncapped", "--report-first-frame", "--seed", "1", "--size", size},
                home.path(), cache.path());
        settle();
        const Child p = Run({o.zubo, "--frames", "1", "--uncapped", "--report-first-frame", "--seed", "1", "--size",
                             size, "--scene", "MainGame"},
                            home.path(), cache.path());
        if (b.status != 0 || g.status != 0 || p.status != 0)
            std::fprintf(stderr, "window_bench: a launch failed (%d, %d, %d)\n", b.status, g.status, p.status);
        if (i == 0) {
            cold = g.firstFrameMs;
            continue;
        }
        base.push_back(b.firstFrameMs);
        game.push_back(g.firstFrameMs);
        play.push_back(p.firstFrameMs);
        baseKiB.push_back(static_cast<double>(b.peakKiB));
        gameKiB.push_back(static_cast<double>(g.peakKiB));
    }
    return {Percentile(base, 0.5),
            Percentile(game, 0.5),
            cold,
            Percentile(play, 0.5),
            static_cast<long>(Percentile(baseKiB, 0.5)),
            static_cast<long>(Percentile(gameKiB, 0.5))};
}

struct FrameTimes {
    std::vector<double> frame, update, build, gpu;
    std::vector<double> updateCpu, buildCpu;  // this thread's CPU time: the rasterizer's threads share the cores

    std::vector<double> GameCpu() const {
        std::vector<double> sum(updateCpu.size());
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = updateCpu[i] + buildCpu[i];
        return sum;
    }
};

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The placement in a real window, uncapped: every frame drawn and presented.
bool MeasureClearing(const Options& o, FrameTimes& times, long& peakKiB) {
    WindowOptions w;
    w.size = {static_cast<float>(o.width), static_cast<float>(o.height)};
    w.vsync = false;
    std::string error;
    auto window = NativeWindow::Open(w, error);
    DebugLog log;
    auto renderer = window ? GlRenderer::Create(log, error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return false;
    }
    TempFolder folder;
    DrawList list;
    bool recording = false;
    auto last = Clock::now();
    double lastCpu = ThreadCpuMs();
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.screen = window->framebufferSize();
    setup.presenter = [&](Engine& engine) {
        const auto stepped = Clock::now();
        const double steppedCpu = ThreadCpuMs();
        engine.graphics().drawer().Build(engine, list, window->framebufferSize());
        const auto built = Clock::now();
        const double builtCpu = ThreadCpuMs();
        renderer->Present(list);
        window->SwapBuffers();
        window->PollEvents();
        const auto shown = Clock::now();
        if (recording) {
            auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
            times.update.push_back(ms(last, stepped));
            times.build.push_back(ms(stepped, built));
            times.gpu.push_back(ms(built, shown));
            times.frame.push_back(ms(last, shown));
            times.updateCpu.push_back(steppedCpu - lastCpu);
            times.buildCpu.push_back(builtCpu - steppedCpu);
        }
        last = shown;
        lastCpu = ThreadCpuMs();
    };
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    engine.graphics().SetBackend(renderer.get());
    long frames = 0;
    engine.StepFrames(3);
    ThreeWavePlacement::WaitForTouch(engine, frames);
    for (int run = 0; run < o.runs; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) return false;
        recording = true;
        last = Clock::now();
        lastCpu = ThreadCpuMs();
        const long played = ThreeWavePlacement::Play(engine);
        recording = false;
        if (played < 0) return false;
    }
    peakKiB = PeakKiB();
    engine.graphics().SetBackend(nullptr);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    const std::string here = DataFolders::ExecutableFolder();
    o.baseline = here + "/gl_baseline";
    o.zubo = here + "/../app/zubo";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--size" && std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2) continue;
        if (flag == "--runs" && (o.runs = std::atoi(argv[i + 1])) > 0) continue;
        if (flag == "--zubo")
            o.zubo = argv[i + 1];
        else if (flag == "--baseline")
            o.baseline = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: window_bench [--size WxH] [--runs N] [--zubo PATH] [--baseline PATH]\n");
        return 2;
    }
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    TempFolder home;
    const Child base = Run({o.baseline, "--size", size, "--frames", "600"}, home.path(), home.path() + "/cache");
    const double baseFrame = Figure(base.out, "clear + present: median ");
    const Launches l = MeasureLaunches(o, size);
    FrameTimes t;
    long clearingKiB = 0;
    if (!MeasureClearing(o, t, clearingKiB)) return 1;

    std::printf("window_bench %s, medians of %d runs (baseline: bench/gl_baseline)\n", size.c_str(), o.runs);
    std::printf(
        "  launch to first presented frame: game (loading scene) %.1f ms, baseline %.1f ms, ratio %.2f (target <= "
        "1.5)\n",
        l.gameMs, l.baselineMs, l.gameMs / l.baselineMs);
    std::printf("  the same started straight in the play scene: %.1f ms, ratio %.2f\n", l.playSceneMs,
                l.playSceneMs / l.baselineMs);
    std::printf("  the game's first launch, shaders not yet compiled: %.1f ms\n", l.gameColdMs);
    std::printf("  peak memory at launch: game %.1f MB, baseline %.1f MB, +%.1f MB (target <= +40)\n",
                l.gameKiB / 1024.0, l.baselineKiB / 1024.0, (l.gameKiB - l.baselineKiB) / 1024.0);
    std::printf("  peak memory after the clearings (this process, the game plus this bench): %.1f MB, +%.1f MB\n",
                clearingKiB / 1024.0, (clearingKiB - l.baselineKiB) / 1024.0);
    std::printf(
        "  three-wave clearing, %zu frames: frame median %.2f ms, p95 %.2f ms; baseline clear + present %.2f ms; "
        "ratio %.2f (target <= 3)\n",
        t.frame.size(), Percentile(t.frame, 0.5), Percentile(t.frame, 0.95), baseFrame,
        Percentile(t.frame, 0.5) / baseFrame);
    std::printf(
        "  game CPU per frame (update + draw list, this thread's CPU time): median %.3f ms, p95 %.3f ms "
        "(update %.3f, draw list %.3f; target < 0.5)\n",
        Percentile(t.GameCpu(), 0.5), Percentile(t.GameCpu(), 0.95), Percentile(t.updateCpu, 0.5),
        Percentile(t.buildCpu, 0.5));
    std::printf(
        "  the same in wall time, with the rasterizer's threads on the same cores: update %.3f ms, draw list "
        "%.3f ms\n",
        Percentile(t.update, 0.5), Percentile(t.build, 0.5));
    std::printf("  GL driver per frame (present + swap): median %.2f ms\n", Percentile(t.gpu, 0.5));
    return 0;
}
