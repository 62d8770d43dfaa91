#include "app/StartupPreload.h"

#include "platform/Engine.h"
#include "resources/BakedAssets.h"

namespace zubo {

StartupPreload::StartupPreload(Engine& engine) {
    worker_ = std::thread([&engine] {
        BakedAssets::available();
        engine.graphics().drawer().fonts().Load();
    });
}

StartupPreload::~StartupPreload() { Join(); }

void StartupPreload::Join() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace zubo
