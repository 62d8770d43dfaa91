#include "platform/SceneDrawer.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace zubo {

SceneDrawer::SceneDrawer(Engine& engine) : engine_(&engine), fonts_(&engine.log()) {}

void SceneDrawer::Build(DrawList& out, Vec2 targetSize) {
    const Camera* camera = Camera::Main();
    out.Reset(targetSize, camera ? camera->backgroundColor : Color::Black());
    fonts_.BeginFrame();
    if (camera != nullptr) world_.Emit(*engine_, *camera, fonts_, scratch_, out);
    ui_.Emit(*engine_, fonts_, scratch_, out);
}

void SceneDrawer::BuildCamera(const Camera& camera, DrawList& out, Vec2 targetSize) {
    out.Reset(targetSize, camera.backgroundColor);
    fonts_.BeginFrame();
    world_.Emit(*engine_, camera, fonts_, scratch_, out);
}

}  // namespace zubo
