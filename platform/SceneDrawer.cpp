#include "platform/SceneDrawer.h"

#include "platform/Engine.h"

namespace zubo {

SceneDrawer::SceneDrawer(Engine& engine) : engine_(&engine), fonts_(&engine.log()) {}

void SceneDrawer::Build(DrawList& out, Vec2 targetSize) { out.Reset(targetSize, Color::Black()); }

void SceneDrawer::BuildCamera(const Camera&, DrawList& out, Vec2 targetSize) { out.Reset(targetSize, Color::Black()); }

}  // namespace zubo
