#include "app/StartupPreload.h"

#include "app/GameSetup.h"
#include "platform/Engine.h"
#include "platform/SceneDrawer.h"
#include "resources/BakedAssets.h"

#include <utility>

namespace zubo {

StartupPreload::StartupPreload(Engine& engine, std::string scene, Vec2 screenSize)
    : engine_(&engine), scene_(std::move(scene)), screenSize_(screenSize) {
    worker_ = std::thread([this] { Prepare(); });
}

StartupPreload::~StartupPreload() { Join(); }

void StartupPreload::Join() {
    if (worker_.joinable()) worker_.join();
}

void StartupPreload::Prepare() {
    BakedAssets::available();
    engine_->graphics().drawer().fonts().Load();
    engine_->screen().SetSize(screenSize_);
    GameSetup::Register(*engine_);
    GameSetup::Boot(*engine_, scene_);
    // A frame of no time builds the scene, so the first frame shown already has the game started.
    engine_->Step(0.0f);
    DrawList list;
    list.Reset(screenSize_, Color::Black());
    engine_->graphics().drawer().Build(*engine_, list, screenSize_);
    // The pictures it shows are read now rather than on the main thread's first draw.
    for (const DrawBatch& batch : list.batches())
        if (batch.texture) batch.texture->EnsurePixels();
    // Read, the pictures tell which of them draw opaque, as the first frame will.
    firstFrame_.Reset(screenSize_, Color::Black());
    engine_->graphics().drawer().Build(*engine_, firstFrame_, screenSize_);
}

}  // namespace zubo
