#include "platform/SceneDrawer.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace zubo {

namespace {

// The second pass finds every glyph of the frame in the atlas; a third is only a guard.
constexpr int kMaxPasses = 3;

}  // namespace

SceneDrawer::SceneDrawer(DebugLog* log) : fonts_(log) {}

// Text laid out before the atlas grew or started over would show moved or replaced texels, so a
// frame that made the atlas change is built again: by then every glyph it shows has its place.
template <class Passes>
void SceneDrawer::BuildWith(DrawList& out, Vec2 targetSize, Color clearColor, const Passes& passes) {
    fonts_.BeginFrame();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const std::uint32_t generation = fonts_.generation();
        out.Reset(targetSize, clearColor);
        passes();
        if (fonts_.generation() == generation) return;
    }
}

void SceneDrawer::Build(Engine& engine, DrawList& out, Vec2 targetSize) {
    const Camera* camera = Camera::Main();
    BuildWith(out, targetSize, camera ? camera->backgroundColor : Color::Black(), [&] {
        ui_.Emit(engine, fonts_, scratch_, out, true);
        if (camera != nullptr) world_.EmitUnderCanvases(engine, *camera, fonts_, scratch_, out);
        ui_.Emit(engine, fonts_, scratch_, out);
        if (camera != nullptr) world_.EmitOverCanvases(engine, fonts_, scratch_, out);
    });
}

void SceneDrawer::BuildCamera(Engine& engine, const Camera& camera, DrawList& out, Vec2 targetSize) {
    BuildWith(out, targetSize, camera.backgroundColor, [&] { world_.Emit(engine, camera, fonts_, scratch_, out); });
}

void SceneDrawer::BuildArea(Engine& engine, const Camera& camera, Rect area, const std::vector<std::string>& layers,
                            DrawList& out, Vec2 targetSize) {
    WorldPass::View view{WorldPass::AreaToTarget(area, targetSize)};
    if (!layers.empty()) {
        view.layers = 0;
        for (const std::string& name : layers) {
            if (!engine.sortingLayers().Contains(name)) continue;
            const int index = engine.sortingLayers().IndexOf(name);
            if (index < 64) view.layers |= std::uint64_t{1} << index;
        }
    }
    BuildWith(out, targetSize, camera.backgroundColor, [&] { world_.Emit(engine, view, fonts_, scratch_, out); });
}

}  // namespace zubo
