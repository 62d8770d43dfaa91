#include "app/web/WebGame.h"

#include "app/GameReport.h"
#include "app/GameSetup.h"
#include "platform/DataFolders.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/FontAtlas.h"
#include "platform/SceneDrawer.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/OpenAlDevice.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebUrlOpener.h"
#include "resources/LazyPictures.h"
#include "resources/LazySounds.h"
#include "resources/SoundBank.h"
#include "services/SkinManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

namespace zubo {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page puts what it fetched and mounted (web/pre.js).
constexpr const char* kDataFolder = "/data";
constexpr const char* kFontFolder = "/fonts";
// Per frame, after the first, for painting pictures and making sounds ahead of their use: well
// under a frame at 60 Hz, so the page stays smooth while it catches up.
constexpr auto kAheadBudget = std::chrono::milliseconds(4);

std::string Font(const char* name) { return FileSystem::Join(kFontFolder, name); }

EngineOptions PageEngine() {
    EngineOptions e;
    std::random_device device;
    e.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    e.echoLog = false;
    e.dataFolder = kDataFolder;
    e.cacheFolder = "/cache";
    e.configFolder = "/config";
    // No threads in the page: the store writes on the frame, into memory, and WebStorage copies
    // the folder back to IndexedDB.
    e.preferencesFile = FileSystem::Join(kDataFolder, DataFolders::kPreferencesFile);
    return e;
}

}  // namespace

struct WebGame::Parts {
    Engine engine{PageEngine()};
    WebStorage storage{FileSystem::Join(kDataFolder, DataFolders::kPreferencesFile)};
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<GlRenderer> renderer;
    WebInput input;
    std::unique_ptr<WebLoop> loop;
    bool hidden = false;
    bool picturesDone = false, aheadDone = false;
};

namespace {

std::unique_ptr<WebGame::Parts>& Game() {
    static std::unique_ptr<WebGame::Parts> parts;
    return parts;
}

// What the desktop's start-up does beside its window, here before the first frame on the one thread.
void Boot(WebGame::Parts& p) {
    std::error_code ignored;
    std::filesystem::create_directories("/cache", ignored);
    std::filesystem::create_directories("/config", ignored);
    // The page ships no pictures or sounds: each picture is painted when first drawn, the rest
    // of the play scene's and the sounds after the first frame (MakeAhead).
    SoundBank::MakeLater();
    p.engine.graphics().drawer().fonts().LoadFiles({Font("Mplus1-Medium.otf"), Font("DejaVuSans.ttf")},
                                                   {Font("Mplus1-Bold.otf"), Font("DejaVuSans-Bold.ttf")});
    p.engine.screen().SetSize(p.canvas->pixelSize());
    GameSetup::Register(p.engine);
    GameSetup::Boot(p.engine, GameSetup::kLoadScene);
    p.engine.Step(0.0f);
}

// After the first frame, a little each frame: first the play scene's pictures, so tapping Play
// does not paint them all at once, then the sounds, which are dropped until they are made (and
// can play only once a touch has opened the device).
void MakeAhead(WebGame::Parts& p) {
    if (p.aheadDone || p.loop->framesPresented() == 0) return;
    const auto deadline = std::chrono::steady_clock::now() + kAheadBudget;
    if (!p.picturesDone) {
        const SkinManager* skins = SkinManager::instance.get();
        p.picturesDone = !LazyPictures::Shared().PaintAhead(deadline, skins ? skins->currentSkin : 1);
        return;
    }
    p.aheadDone = !LazySounds::Shared().MakeAhead(deadline);
}

// Browsers start sound only from a gesture: the device opens in the first one.
void OpenSound(Engine& engine) {
    if (std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Open(engine.log()))
        engine.audio().SetDevice(std::move(device));
}

}  // namespace

bool WebGame::Start() {
    if (Game()) return true;
    auto parts = std::make_unique<Parts>();
    Parts& p = *parts;
    std::string error;
    p.canvas = WebCanvas::Open(kCanvas, error);
    if (p.canvas) p.renderer = GlRenderer::Create(p.engine.log(), error);
    if (!p.canvas || !p.renderer) {
        std::fprintf(stderr, "zubo: %s\n", error.c_str());
        return false;
    }
    p.engine.SetUrlOpener(std::make_unique<WebUrlOpener>(p.engine.log()));
    Boot(p);
    p.input.Install(kCanvas);
    p.input.SetOnFirstGesture([&engine = p.engine] { OpenSound(engine); });
    p.loop = std::make_unique<WebLoop>(*p.canvas, p.input, *p.renderer, p.engine);
    p.loop->SetAfterFrame([&p](bool) {
        p.storage.WriteBackIfChanged();
        MakeAhead(p);
    });
    SceneDrawer& drawer = p.engine.graphics().drawer();
    Game() = std::move(parts);
    p.loop->Start([&p, &drawer](DrawList& list, Vec2 size) { drawer.Build(p.engine, list, size); });
    return true;
}

int WebGame::framesPresented() { return Game() && Game()->loop ? Game()->loop->framesPresented() : 0; }

std::string WebGame::State() {
    if (!Game()) return "null";
    return GameReport::Of(Game()->engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebGame::BackPressed() {
    if (Game()) Game()->input.BackPressed();
}

void WebGame::PageHidden(bool hidden) {
    if (!Game()) return;
    Parts& p = *Game();
    if (hidden != p.hidden) {
        p.hidden = hidden;
        p.engine.ApplicationPause(hidden);
    }
    if (!hidden) return;
    // The order matters: the save point, the store written into memory, then the copy to IndexedDB,
    // which must start after the write or the page may go with the old store in the database.
    p.engine.preferences().Save();
    WebStorage::WriteBack();
}

}  // namespace zubo
