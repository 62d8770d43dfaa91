#include "app/WindowGame.h"

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/SoundOpening.h"
#include "app/StartupPreload.h"
#include "platform/DataFolders.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PngCodec.h"
#include "platform/SceneDrawer.h"
#include "platform/desktop/CurlDownloader.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/GlUploadThread.h"
#include "platform/native/NativeWindow.h"
#include "platform/native/WindowLoop.h"
#include "resources/BakedAssets.h"

#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <thread>

namespace zubo {

namespace {

struct Display {
    std::unique_ptr<NativeWindow> window;
    // Uploads the first frame's pictures; made with the window so its context is ready in time.
    std::unique_ptr<GlUploadThread> uploads;
    std::unique_ptr<GlRenderer> renderer;
    // The first frame's drawing states the upload thread builds before the renderer is made.
    GlRenderer::States builtAhead;
};

WindowOptions WindowSettings(const WindowGame::Options& options) {
    WindowOptions w;
    w.size = options.size;
    // A script runs as fast as it can be drawn; play follows the display.
    w.vsync = !options.uncapped && options.scriptPath.empty();
    return w;
}

// With a preload, the upload thread starts on the first frame's drawing code while the renderer is made.
std::optional<Display> OpenDisplay(const WindowGame::Options& options, DebugLog& log, StartupPreload* preload) {
    const WindowOptions w = WindowSettings(options);
    std::string error;
    Display d;
    d.window = NativeWindow::Open(w, error);
    if (d.window && options.scriptPath.empty()) {
        std::string why;
        d.uploads = GlUploadThread::Start(*d.window, why);
        if (!d.uploads) log.Log("WindowGame: the first frame uploads on the window's thread: " + why);
    }
    // The shaders first, on the thread's context; then the thread builds half the first frame's states.
    if (d.window) d.renderer = GlRenderer::Create(log, error, d.uploads.get());
    if (d.renderer && d.uploads && preload != nullptr) {
        preload->Join();
        d.builtAhead = GlRenderer::BuildAhead(preload->firstFrame(), *d.uploads);
    }
    if (!d.window || !d.renderer) {
        std::fprintf(stderr, "%s\n", WindowGame::NoWindowMessage(error).c_str());
        return std::nullopt;
    }
    return d;
}

std::uint64_t PickSeed(const WindowGame::Options& options) {
    if (options.seed) return *options.seed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int Play(const WindowGame::Options& options, Engine& engine, Display& display, StartupPreload& preload) {
    SoundOpening sound;
    preload.Join();
    // The window may have come up at another size than planned (a HiDPI screen): the first frame refits.
    engine.screen().SetSize(display.window->framebufferSize());
    display.window->Connect(&engine);
    engine.graphics().SetBackend(display.renderer.get());
    SceneDrawer& drawer = engine.graphics().drawer();
    WindowLoopOptions loopOptions;
    loopOptions.uncapped = options.uncapped;
    loopOptions.frameLimit = options.frameLimit;
    WindowLoop loop(*display.window, *display.renderer, engine, loopOptions);
    // Under a software rasterizer the first frame's uploads and its drawing state are most of its
    // cost: the two go side by side.
    loop.SetBeforeFirstPresent([&](const DrawList& list) {
        display.renderer->Prepare(list, display.uploads.get(), display.builtAhead);
        display.uploads.reset();
    });
    loop.SetAfterFrame([&, reported = false](const WindowLoop::Frame& frame) mutable {
        if (options.reportFirstFrame && !reported && frame.presented) {
            reported = true;
            display.renderer->Finish();
            std::printf("first frame presented\n");
            std::fflush(stdout);
        }
        if (frame.presented && !sound.started()) {
            // What start-up freed (the shader compiler's and the uploads' scratch) goes back to the
            // system before the sound device adds its own.
            ::malloc_trim(0);
            sound.Start();
        }
        sound.HandOver(engine);
    });
    loop.Run([&](DrawList& list, Vec2 size) { drawer.Build(engine, list, size); });
    display.window->Connect(nullptr);
    engine.graphics().SetBackend(nullptr);
    return 0;
}

EngineOptions PlayerEngine(const WindowGame::Options& options) {
    EngineOptions e;
    e.seed = PickSeed(options);
    e.echoLog = options.echoLog;
    e.preferencesFile = DataFolders::PreferencesPath();
    e.storeWritesOffFrame = true;
    e.downloader = std::make_unique<CurlDownloader>();
    return e;
}

bool WriteScreenshot(const Texture& picture, const std::string& path) {
    const FileSystem files("", "");
    if (picture.width > 0 && files.WriteBytes(path, PngCodec::Encode(picture, false))) return true;
    std::fprintf(stderr, "zubo: cannot write the screenshot %s: %s\n", path.c_str(),
                 picture.width > 0 ? files.lastError().c_str() : "nothing was drawn");
    return false;
}

int PlayScript(const WindowGame::Options& options, Display& display) {
    std::string error;
    std::optional<Script> script = Script::Load(options.scriptPath, error);
    if (!script) {
        std::fprintf(stderr, "zubo: %s\n", error.c_str());
        return 2;
    }
    NativeWindow& window = *display.window;
    GlRenderer& renderer = *display.renderer;
    DrawList list;
    ScriptRunner runner(std::move(*script));
    runner.OverrideScreen(window.framebufferSize());
    // The window only shows the run: the player's clicks don't reach a scripted game.
    runner.SetPresenter([&](Engine& engine) {
        window.PollEvents();
        engine.screen().SetSize(window.framebufferSize());
        engine.graphics().SetBackend(&renderer);
        engine.graphics().drawer().Build(engine, list, window.framebufferSize());
        renderer.Present(list);
        window.SwapBuffers();
    });
    bool shotWritten = options.screenshotPath.empty();
    runner.SetOnFinished([&](Engine& engine) {
        if (options.screenshotPath.empty()) return;
        shotWritten = WriteScreenshot(engine.graphics().CaptureScreen(), options.screenshotPath);
    });
    nlohmann::ordered_json outcome;
    if (!runner.Run(outcome, error)) {
        std::fprintf(stderr, "zubo: %s\n", error.c_str());
        return 2;
    }
    std::cout << outcome.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return shotWritten ? 0 : 2;
}

}  // namespace

std::string WindowGame::NoWindowMessage(const std::string& reason) {
    return "zubo: cannot open a window (" + reason +
           "); to play without one, run `zubo script FILE` or `zubo bot --games N`";
}

int WindowGame::Run(const Options& options) {
    DebugLog log;
    log.SetEcho(true);
    if (!options.scriptPath.empty()) {
        std::thread archive([] { BakedAssets::available(); });
        std::optional<Display> display = OpenDisplay(options, log, nullptr);
        archive.join();
        return display ? PlayScript(options, *display) : 1;
    }
    std::string error;
    const std::optional<Vec2> planned = NativeWindow::PlannedSize(WindowSettings(options), error);
    if (!planned) {
        std::fprintf(stderr, "%s\n", WindowGame::NoWindowMessage(error).c_str());
        return 1;
    }
    Engine engine(PlayerEngine(options));
    engine.SetUrlOpener(std::make_unique<DesktopUrlOpener>(engine.log()));
    StartupPreload preload(engine, options.scene, *planned);
    std::optional<Display> display = OpenDisplay(options, log, &preload);
    if (!display) return 1;
    return Play(options, engine, *display, preload);
}

}  // namespace zubo
