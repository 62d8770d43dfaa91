// What a switch between the home screen and the game costs: home -> game -> home, headless and in a
// window (every frame drawn and presented), in frames and in milliseconds. A switch is counted from the
// frame that asks for it to the frame that builds the new scene (and, in the window, draws it), and on to
// the first frame where it is ready (the game: the deal has slid in and the player has the turn; the home
// screen: its components have started); the longest single frame on the way is the hitch a player sees. Prints the
// figures; nothing is asserted.
//
// usage: scene_switch_bench [--runs N] [--window] [--size WxH]
#include "app/GameSetup.h"
#include "app/HeadlessSession.h"
#include "app/SceneLookup.h"
#include "app/TempFolder.h"
#include "platform/Engine.h"
#include "session/GameController.h"
#include "session/Turn.h"
#ifdef ZUBO_BENCH_WINDOW
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zubo;
using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 10;
    bool window = false;
    int width = 540;
    int height = 960;
};

struct Switch {
    std::vector<double> shownFrames, shownMs;  // until the frame that built the new scene was drawn
    std::vector<double> frames, ms, worstFrameMs;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool GameReady(Engine& engine) {
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    return gc != nullptr && gc->turn && gc->turn->AcceptsInput();
}

// Asks for the scene and steps until it is ready; false when it never was within 10 s of frames.
bool Measure(Engine& engine, const char* scene, const std::function<bool(Engine&)>& ready, Switch& out) {
    const int before = engine.scenes().activeSceneId();
    if (!engine.scenes().LoadScene(scene)) return false;
    const auto start = Clock::now();
    double worst = 0;
    int frames = 0;
    bool built = false;
    for (; frames < 600; ++frames) {
        const auto frameStart = Clock::now();
        engine.Step();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        // The scene's builder runs at the end of the frame that switches; its components start in the next.
        if (engine.scenes().activeSceneId() != before && !built) {
            built = true;
            out.shownFrames.push_back(frames + 1);
            out.shownMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            continue;
        }
        if (built && ready(engine)) break;
    }
    if (frames >= 600) return false;
    out.frames.push_back(frames + 1);
    out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    out.worstFrameMs.push_back(worst);
    return true;
}

void Print(const char* what, const Switch& s) {
    std::printf("  %-12s built in %.0f frames, %7.2f ms; ready in %.0f frames, %7.2f ms; longest frame %6.2f ms\n",
                what, Median(s.shownFrames), Median(s.shownMs), Median(s.frames), Median(s.ms), Median(s.worstFrameMs));
}

int Run(const Options& o) {
    TempFolder folder;
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.scene = GameSetup::kHomeScene;
    setup.screen = {static_cast<float>(o.width), static_cast<float>(o.height)};
    setup.echoLog = false;
#ifdef ZUBO_BENCH_WINDOW
    std::unique_ptr<NativeWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    DebugLog log;
    DrawList list;
    if (o.window) {
        WindowOptions w;
        w.size = setup.screen;
        w.vsync = false;
        std::string error;
        window = NativeWindow::Open(w, error);
        renderer = window ? GlRenderer::Create(log, error) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "scene_switch_bench: %s\n", error.c_str());
            return 1;
        }
        setup.screen = window->framebufferSize();
        setup.presenter = [&](Engine& engine) {
            engine.graphics().drawer().Build(engine, list, window->framebufferSize());
            renderer->Present(list);
            window->SwapBuffers();
            window->PollEvents();
        };
    }
#else
    if (o.window) {
        std::fprintf(stderr, "scene_switch_bench: this build has no window\n");
        return 1;
    }
#endif
    HeadlessSession session(setup);
    Engine& engine = session.engine();
#ifdef ZUBO_BENCH_WINDOW
    if (renderer) engine.graphics().SetBackend(renderer.get());
#endif
    engine.StepFrames(30);
    const bool hasHome = engine.scenes().Has(GameSetup::kHomeScene);
    Switch toGame, toHome;
    const auto homeReady = [](Engine&) { return true; };
    for (int i = 0; i < o.runs; ++i) {
        if (!Measure(engine, GameSetup::kNormalScene, GameReady, toGame)) return 1;
        engine.StepFrames(10);
        if (hasHome && !Measure(engine, GameSetup::kHomeScene, homeReady, toHome)) return 1;
        engine.StepFrames(10);
    }
    std::printf("scene_switch_bench %s %dx%d, medians of %d runs\n", o.window ? "window" : "headless",
                static_cast<int>(setup.screen.x), static_cast<int>(setup.screen.y), o.runs);
    Print("home -> game", toGame);
    if (hasHome)
        Print("game -> home", toHome);
    else
        std::printf("  game -> home: no home screen in this build\n");
#ifdef ZUBO_BENCH_WINDOW
    engine.graphics().SetBackend(nullptr);
#endif
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            o.window = true;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && (o.runs = std::atoi(argv[++i])) > 0) {
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) == 2) {
        } else {
            std::fprintf(stderr, "usage: scene_switch_bench [--runs N] [--window] [--size WxH]\n");
            return 2;
        }
    }
    return Run(o);
}
