#include "platform/SceneDrawer.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace zubo {

SceneDrawer::SceneDrawer(DebugLog* log) : fonts_(log) {}

void SceneDrawer::Build(Engine& engine, DrawList& out, Vec2 targetSize) {
    const Camera* camera = Camera::Main();
    out.Reset(targetSize, camera ? camera->backgroundColor : Color::Black());
    fonts_.BeginFrame();
    if (camera != nullptr) world_.EmitUnderCanvases(engine, *camera, fonts_, scratch_, out);
    ui_.Emit(engine, fonts_, scratch_, out);
    if (camera != nullptr) world_.EmitOverCanvases(engine, fonts_, scratch_, out);
}

void SceneDrawer::BuildCamera(Engine& engine, const Camera& camera, DrawList& out, Vec2 targetSize) {
    out.Reset(targetSize, camera.backgroundColor);
    fonts_.BeginFrame();
    world_.Emit(engine, camera, fonts_, scratch_, out);
}

}  // namespace zubo
