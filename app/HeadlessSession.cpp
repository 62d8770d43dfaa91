/*
 * Keeps at most one engine alive and builds each from the same stored setup, so a relaunch repeats
 * the seed, screen and folders. Launch configures, registers and boots; Quit tears down in a fixed
 * order. Pause, Resume and Quit do nothing once the engine is gone, but engine() must not be
 * called then.
 */
#include "app/HeadlessSession.h"

#include "app/GameSetup.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/desktop/CurlDownloader.h"

namespace zubo {

HeadlessSession::HeadlessSession(Setup setup) : setup_(std::move(setup)) { Launch(); }

HeadlessSession::~HeadlessSession() {
    if (engine_) Quit();
}

void HeadlessSession::Launch() {
    EngineOptions options;
    options.seed = setup_.seed;
    options.screenSize = setup_.screen;
    options.echoLog = setup_.echoLog;
    options.keepFullHistory = setup_.keepFullHistory;
    options.dataFolder = setup_.dataFolder;
    options.cacheFolder = setup_.dataFolder + "/cache";
    options.configFolder = setup_.configFolder.empty() ? setup_.dataFolder + "/config" : setup_.configFolder;
    options.preferencesFile = setup_.dataFolder + "/" + DataFolders::kPreferencesFile;
    options.storeWritesOffFrame = setup_.storeWritesOffFrame;
    // A script may download from a server of its own; addresses are only recorded.
    options.downloader = std::make_unique<CurlDownloader>();
    engine_ = std::make_unique<Engine>(std::move(options));
    engine_->SetPresenter(setup_.presenter);
    GameSetup::Register(*engine_);
    GameSetup::Boot(*engine_, setup_.scene);
}

void HeadlessSession::Pause() {
    if (engine_) engine_->ApplicationPause(true);
}

void HeadlessSession::Resume() {
    if (engine_) engine_->ApplicationPause(false);
}

void HeadlessSession::Quit() {
    if (!engine_) return;
    engine_->Shutdown();
    // The hook comes after the shutdown but before the reset, while its reference is still live; a
    // second Quit returns above, so it runs once per engine.
    if (beforeQuit_) beforeQuit_(*engine_);
    engine_.reset();
}

void HeadlessSession::Relaunch() {
    Quit();
    Launch();
}

}  // namespace zubo
