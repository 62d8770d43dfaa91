// What the game's window costs against the least a window can cost here (bench/gl_baseline, a
// GLFW + OpenGL ES 2.0 program that only clears and presents and opens the sound device as the game
// does), at the same size. Every figure comes from pairs run back to back, the baseline first, then
// the game, so the machine's load at that moment hits both alike; each pair gives a ratio, and the
// figure is the median of the pairs with their least and most. The figures: launch to the first
// presented frame with the caches warm and with them empty, frame times of a placement whose clearing
// runs three waves with its particles, frame intervals while real moves are played, and peak memory
// at launch. Prints the figures; nothing is asserted.
//
// usage: window_bench [--size WxH] [--runs N] [--zubo PATH] [--baseline PATH]
// (`--child clearing|play`, `-unblended` after either is the game's side of a frame pair, run by the bench itself)
#include "app/Bot.h"
#include "app/Gestures.h"
#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "bench/ThreeWavePlacement.h"
#include "board/Board.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#include "session/GameController.h"
#include "shapes/SpawnManager.h"

#include <fcntl.h>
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
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;
using Env = std::vector<std::pair<std::string, std::string>>;

constexpr int kBaselineFrames = 300;
constexpr int kLaunchFrames = 30;  // enough for the game's sound device to be open before it quits
constexpr int kClearings = 3;      // measured in each game run, after one that warms its pictures up
constexpr int kPlayedMoves = 15;

struct Options {
    int width = 540;
    int height = 960;
    int runs = 7;
    std::string zubo;
    std::string baseline;
    std::string self;
    std::string child;
    Env sound;              // the sound output every launch sees
    std::string soundName;  // said in the output
};

struct Child {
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

// Runs a program to its end: its peak resident memory, its stdout, when it said its first frame was shown.
Child Run(const std::vector<std::string>& args, const Env& env, bool quiet = false) {
    Child child;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return child;
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        if (const int null = quiet ? ::open("/dev/null", O_WRONLY) : -1; null >= 0) ::dup2(null, 2);
        ::unsetenv("MESA_SHADER_CACHE_DISABLE");
        ::unsetenv("MESA_GLSL_CACHE_DISABLE");
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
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
    child.peakKiB = usage.ru_maxrss;
    child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (child.status != 0 && !quiet)
        std::fprintf(stderr, "window_bench: %s exited with %d\n", args[0].c_str(), child.status);
    return child;
}

double Figure(const std::string& text, const char* label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? -1.0 : std::strtod(text.c_str() + at + std::strlen(label), nullptr);
}

// The data and cache folders a run sees. The driver's shader cache is pointed into the cache folder,
// so a fresh cache folder is an empty cache for the game's own cached files and for Mesa alike.
Env Folders(const Options& o, const std::string& home, const std::string& cache) {
    Env env{{"XDG_DATA_HOME", home + "/data"},
            {"XDG_CACHE_HOME", cache},
            {"MESA_SHADER_CACHE_DIR", cache + "/mesa"},
            {"MESA_GLSL_CACHE_DIR", cache + "/mesa"}};
    env.insert(env.end(), o.sound.begin(), o.sound.end());
    return env;
}

// Launch memory counts the sound device, so there must be one: OpenAL's default output where it
// opens, else OpenAL Soft's file writer, which mixes in real time like a sound card.
void ChooseSound(Options& o, const std::string& size, const std::string& folder) {
    TempFolder home;
    const Child probe =
        Run({o.baseline, "--size", size, "--frames", "1", "--sound"}, Folders(o, home.path(), home.path()), true);
    if (probe.out.find("sound device: none") == std::string::npos) {
        o.soundName = "OpenAL's default output";
        return;
    }
    const std::string conf = folder + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << folder << "/out.wav\n";
    o.sound = {{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", "wave"}};
    o.soundName = "OpenAL Soft's file writer (no sound card here)";
}

// A figure made of pairs: each pair's ratio (or difference), summed up as median, least and most.
struct Pairs {
    std::vector<double> values, game, base;

    void Add(double g, double b, bool difference = false) {
        if (g < 0 || b <= 0) return;
        game.push_back(g);
        base.push_back(b);
        values.push_back(difference ? g - b : g / b);
    }
    double Median() const { return Percentile(values, 0.5); }
    double Min() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double Max() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
    std::string Ratio() const {
        char text[64];
        std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f)", Median(), Min(), Max());
        return text;
    }
    std::string MiB() const {
        char text[64];
        std::snprintf(text, sizeof text, "%+.1f MiB (%+.1f to %+.1f)", Median(), Min(), Max());
        return text;
    }
};

void Settle() {
    // Right after a GL program exits, the X server and the kernel are still tearing it down, which
    // once doubled the next program's GLFW start.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

struct Launches {
    Pairs warm, playScene, cold, warmKiB, coldKiB;
    std::string sound;  // whether the baseline's device opened
};

std::vector<std::string> GameLaunch(const Options& o, const std::string& size, bool playScene) {
    std::vector<std::string> args{
        o.zubo,   "--frames", std::to_string(kLaunchFrames), "--uncapped", "--report-first-frame", "--seed", "1",
        "--size", size};
    if (playScene) {
        args.push_back("--scene");
        args.push_back("MainGame");
    }
    return args;
}

// Launch to the first presented frame, each run with no stored data. Warm: the caches filled by a
// launch before the measured ones, as every launch after the first finds them. Cold: a fresh, empty
// cache folder for every run, as the first launch after installing. Memory: the peak of the whole
// process, the sound device open in both and the shader compilation counted in the cold launches.
Launches MeasureLaunches(const Options& o, const std::string& size) {
    Launches l;
    const std::vector<std::string> baseline{o.baseline, "--size", size, "--frames", std::to_string(kLaunchFrames),
                                            "--sound"};
    TempFolder warmCache;
    {
        TempFolder home;
        Run(GameLaunch(o, size, false), Folders(o, home.path(), warmCache.path()));
        Run(baseline, Folders(o, home.path(), warmCache.path()));
    }
    for (int i = 0; i < o.runs; ++i) {
        TempFolder home;
        const Env warm = Folders(o, home.path(), warmCache.path());
        Settle();
        const Child b = Run(baseline, warm);
        Settle();
        const Child g = Run(GameLaunch(o, size, false), warm);
        Settle();
        const Child p = Run(GameLaunch(o, size, true), warm);
        l.warm.Add(g.firstFrameMs, b.firstFrameMs);
        l.playScene.Add(p.firstFrameMs, b.firstFrameMs);
        l.warmKiB.Add(static_cast<double>(g.peakKiB) / 1024.0, static_cast<double>(b.peakKiB) / 1024.0, true);
        if (l.sound.empty())
            l.sound = b.out.find("sound device: none") == std::string::npos ? "opened" : "did not open";

        TempFolder coldHome, coldBase, coldGame;
        Settle();
        const Child cb = Run(baseline, Folders(o, coldHome.path(), coldBase.path()));
        Settle();
        const Child cg = Run(GameLaunch(o, size, false), Folders(o, coldHome.path(), coldGame.path()));
        l.cold.Add(cg.firstFrameMs, cb.firstFrameMs);
        l.coldKiB.Add(static_cast<double>(cg.peakKiB) / 1024.0, static_cast<double>(cb.peakKiB) / 1024.0, true);
    }
    return l;
}

struct Frames {
    Pairs median, busiest;
    std::vector<double> gameCpu, gameCpu95, update, build, gpu, peakMiB, count;
};

// One figure of frames: the baseline's clear + present, then the game's side in a child of this bench.
Frames MeasureFrames(const Options& o, const std::string& size, const char* child) {
    Frames f;
    TempFolder home, cache;
    const Env env = Folders(o, home.path(), cache.path());
    const std::vector<std::string> baseline{o.baseline, "--size", size, "--frames", std::to_string(kBaselineFrames)};
    const std::vector<std::string> game{o.self, "--child", child, "--size", size};
    Run(game, env);  // fills the shader caches
    for (int i = 0; i < o.runs; ++i) {
        Settle();
        const Child b = Run(baseline, env);
        Settle();
        const Child g = Run(game, env);
        const double base = Figure(b.out, "clear + present: median ");
        f.median.Add(Figure(g.out, " median "), base);
        f.busiest.Add(Figure(g.out, " p95 "), base);
        f.gameCpu.push_back(Figure(g.out, " cpu "));
        f.gameCpu95.push_back(Figure(g.out, " cpu95 "));
        f.update.push_back(Figure(g.out, " update "));
        f.build.push_back(Figure(g.out, " build "));
        f.gpu.push_back(Figure(g.out, " gpu "));
        f.peakMiB.push_back(Figure(g.out, " peak ") / 1024.0);
        f.count.push_back(Figure(g.out, " frames "));
    }
    return f;
}

// ---- the game's side of the frame pairs, in a child process

// The same quads with none blended, so more hide others: wrong pictures, but the least the
// driver can take for the frame while it still draws the frame's pixels.
void Unblended(const DrawList& list, DrawList& out) {
    out.Reset(list.targetSize(), list.clearColor());
    const auto& v = list.vertices();
    for (const DrawBatch& batch : list.batches()) {
        const BlendMode blend = batch.stencil == StencilMode::WriteMask ? batch.blend : BlendMode::Opaque;
        for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q)
            out.AddQuad(batch.texture, {v[q * 4], v[q * 4 + 1], v[q * 4 + 2], v[q * 4 + 3]}, batch.stencil, blend);
    }
}

struct FrameTimes {
    std::vector<double> frame, update, build, gpu;
    std::vector<double> cpu;  // this thread's CPU time for update + draw list: the rasterizer's threads share the cores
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

// The play scene in a real window, uncapped: every frame drawn and presented. `play` runs once
// touch is on, with the frames' times recorded while `recording` holds.
int RunInWindow(const Options& o, const std::function<bool(Engine&, bool& recording)>& play) {
    WindowOptions w;
    w.size = {static_cast<float>(o.width), static_cast<float>(o.height)};
    w.vsync = false;
    std::string error;
    auto window = NativeWindow::Open(w, error);
    DebugLog log;
    auto renderer = window ? GlRenderer::Create(log, error) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 1;
    }
    TempFolder folder;
    DrawList list, unblended;
    const bool allUnblended = o.child.ends_with("-unblended");
    FrameTimes times;
    bool recording = false;
    auto last = Clock::now();
    double lastCpu = ThreadCpuMs();
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.screen = window->framebufferSize();
    setup.presenter = [&](Engine& engine) {
        const auto stepped = Clock::now();
        engine.graphics().drawer().Build(engine, list, window->framebufferSize());
        const auto built = Clock::now();
        const double builtCpu = ThreadCpuMs();
        if (allUnblended) Unblended(list, unblended);
        renderer->Present(allUnblended ? unblended : list);
        window->SwapBuffers();
        window->PollEvents();
        const auto shown = Clock::now();
        if (recording) {
            auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
            times.update.push_back(ms(last, stepped));
            times.build.push_back(ms(stepped, built));
            times.gpu.push_back(ms(built, shown));
            times.frame.push_back(ms(last, shown));
            times.cpu.push_back(builtCpu - lastCpu);
        }
        last = shown;
        lastCpu = ThreadCpuMs();
    };
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    engine.graphics().SetBackend(renderer.get());
    long frames = 0;
    engine.StepFrames(3);
    const bool played = ThreeWavePlacement::WaitForTouch(engine, frames) && play(engine, recording);
    engine.graphics().SetBackend(nullptr);
    if (!played) {
        std::fprintf(stderr, "window_bench: the game did not play as planned\n");
        return 1;
    }
    std::printf("%s: frames %zu median %.3f p95 %.3f cpu %.4f cpu95 %.4f update %.4f build %.4f gpu %.3f peak %ld\n",
                o.child.c_str(), times.frame.size(), Percentile(times.frame, 0.5), Percentile(times.frame, 0.95),
                Percentile(times.cpu, 0.5), Percentile(times.cpu, 0.95), Percentile(times.update, 0.5),
                Percentile(times.build, 0.5), Percentile(times.gpu, 0.5), PeakKiB());
    return 0;
}

bool PlayClearings(Engine& engine, bool& recording) {
    for (int run = 0; run <= kClearings; ++run) {
        if (!ThreeWavePlacement::Prepare(engine)) return false;
        recording = run > 0;
        const long played = ThreeWavePlacement::Play(engine);
        recording = false;
        if (played < 0) return false;
    }
    return true;
}

// Real moves from the dealt game (seed 1), each the bot's greedy choice: every frame from a move's
// first gesture frame until the player has the turn again.
bool PlayMoves(Engine& engine, bool& recording) {
    Gestures finger(engine);
    for (int i = 0; i < kPlayedMoves; ++i) {
        GameController* gc = SceneLookup::Find<GameController>(engine);
        SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
        Board* board = gc ? gc->playBoard.get() : nullptr;
        if (trays == nullptr || board == nullptr || !gc->isPlaying) return i > 0;
        const Shape* const shapes[3] = {trays->ShapeOfTray(0), trays->ShapeOfTray(1), trays->ShapeOfTray(2)};
        const auto move = Bot::ChooseMove(board->Snapshot(), shapes);
        if (!move) return i > 0;
        recording = true;
        finger.DropOnSlot(move->tray, move->slot);
        long frames = 0;
        const bool back = ThreeWavePlacement::WaitForTouch(engine, frames);
        recording = false;
        if (!back) return i > 0;
    }
    return true;
}

int RunChild(const Options& o) {
    const std::string scene = o.child.substr(0, o.child.find('-'));
    if (scene == "clearing") return RunInWindow(o, PlayClearings);
    if (scene == "play") return RunInWindow(o, PlayMoves);
    std::fprintf(stderr, "window_bench: no child '%s'\n", o.child.c_str());
    return 2;
}

bool Parse(int argc, char** argv, Options& o) {
    const std::string here = DataFolders::ExecutableFolder();
    o.baseline = here + "/gl_baseline";
    o.zubo = here + "/../app/zubo";
    o.self = here + "/window_bench";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--size" && std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height) == 2) continue;
        if (flag == "--runs" && (o.runs = std::atoi(argv[i + 1])) > 0) continue;
        if (flag == "--zubo")
            o.zubo = argv[i + 1];
        else if (flag == "--baseline")
            o.baseline = argv[i + 1];
        else if (flag == "--child")
            o.child = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1;
}

double Median(const std::vector<double>& v) { return Percentile(v, 0.5); }

void Row(const char* figure, const std::string& now, const char* target) {
    std::printf("  %-58s %-28s %s\n", figure, now.c_str(), target);
}

void PrintTable(const Launches& l, const Frames& clearing, const Frames& noBlend, const Frames& play,
                const Frames& playNoBlend) {
    std::printf("\n");
    Row("figure", "now: median (min-max)", "target");
    Row("launch to first presented frame, warm", l.warm.Ratio(), "<= 1.2x");
    Row("launch to first presented frame, cold (empty caches)", l.cold.Ratio(), "<= 2x");
    Row("frame during a three-wave clearing with particles", clearing.median.Ratio(), "<= 1.6x");
    Row("  its busiest frames (p95)", clearing.busiest.Ratio(), "");
    Row("  the same frames with no quad blended (wrong pictures)", noBlend.median.Ratio(), "");
    Row("frame interval during scripted play", play.median.Ratio(), "<= 1.5x");
    Row("  the same frames with no quad blended (wrong pictures)", playNoBlend.median.Ratio(), "");
    Row("peak memory at launch, with the sound device open", l.coldKiB.MiB(), "<= +30 MiB");
}

void PrintDetails(const Launches& l, const Frames& clearing, const Frames& noBlend, const Frames& play,
                  const Frames& playNoBlend) {
    std::printf("\nmedians of the runs, in each pair the baseline's figure beside the game's:\n");
    std::printf("  launch, warm: game (loading scene) %.1f ms, baseline %.1f ms\n", Median(l.warm.game),
                Median(l.warm.base));
    std::printf("  launch, warm, started straight in the play scene: %.1f ms, %s\n", Median(l.playScene.game),
                l.playScene.Ratio().c_str());
    std::printf("  launch, cold: game %.1f ms, baseline %.1f ms\n", Median(l.cold.game), Median(l.cold.base));
    std::printf("  peak memory, first launch (shaders compiled): game %.1f MiB, baseline %.1f MiB\n",
                Median(l.coldKiB.game), Median(l.coldKiB.base));
    std::printf("  peak memory, warm launch: game %.1f MiB, baseline %.1f MiB, %s\n", Median(l.warmKiB.game),
                Median(l.warmKiB.base), l.warmKiB.MiB().c_str());
    std::printf("  the baseline's sound device: %s\n", l.sound.c_str());
    const auto frames = [](const char* name, const Frames& f) {
        std::printf(
            "  %s, %.0f frames a run: frame median %.2f ms, p95 %.2f ms; baseline clear + present %.2f ms\n"
            "    game CPU (update + draw list, this thread's CPU time) median %.3f ms, p95 %.3f ms; wall: update "
            "%.3f ms, draw list %.3f ms, GL driver (present + swap) %.2f ms; peak memory %.1f MiB\n",
            name, Median(f.count), Median(f.median.game), Median(f.busiest.game), Median(f.median.base),
            Median(f.gameCpu), Median(f.gameCpu95), Median(f.update), Median(f.build), Median(f.gpu),
            Median(f.peakMiB));
    };
    frames("three-wave clearing", clearing);
    frames("three-wave clearing, no quad blended", noBlend);
    frames("scripted play", play);
    frames("scripted play, no quad blended", playNoBlend);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: window_bench [--size WxH] [--runs N] [--zubo PATH] [--baseline PATH]\n");
        return 2;
    }
    if (!o.child.empty()) return RunChild(o);
    const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
    std::printf(
        "window_bench %s, %d pairs per figure, each the baseline (bench/gl_baseline) then the game; a ratio per "
        "pair\n",
        size.c_str(), o.runs);
    std::printf(
        "  caches: warm runs share a cache folder filled by a launch before them; cold runs each get a fresh empty "
        "one\n  (XDG_CACHE_HOME for the game's cached files, MESA_SHADER_CACHE_DIR inside it for Mesa's)\n");
    std::printf(
        "  frames: uncapped; the clearing's busiest frames are its p95 against the baseline's median; scripted "
        "play is %d real moves of seed 1\n",
        kPlayedMoves);
    TempFolder soundFolder;
    ChooseSound(o, size, soundFolder.path());
    std::printf("  sound at launch, in the baseline and the game: %s\n", o.soundName.c_str());
    std::fflush(stdout);
    const Launches l = MeasureLaunches(o, size);
    const Frames clearing = MeasureFrames(o, size, "clearing");
    const Frames noBlend = MeasureFrames(o, size, "clearing-unblended");
    const Frames play = MeasureFrames(o, size, "play");
    const Frames playNoBlend = MeasureFrames(o, size, "play-unblended");
    PrintTable(l, clearing, noBlend, play, playNoBlend);
    PrintDetails(l, clearing, noBlend, play, playNoBlend);
    return 0;
}
