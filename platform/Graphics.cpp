/*
 * Renders the scene off-screen in two steps: the drawer fills list_ from the engine's scene, then
 * the current backend turns it into a texture. The methods share that one list.
 */
#include "platform/Graphics.h"

#include "platform/Engine.h"

namespace zubo {

Graphics::Graphics(Engine& engine) : engine_(&engine), drawer_(&engine.log()), software_(&engine.log()) {}

Texture Graphics::RenderCamera(const Camera& camera, Vec2 size) {
    drawer_.BuildCamera(*engine_, camera, list_, size);
    return backend().RenderToTexture(list_);
}

Texture Graphics::RenderArea(const Camera& camera, Rect area, Vec2 size, const std::vector<std::string>& layers) {
    drawer_.BuildArea(*engine_, camera, area, layers, list_, size);
    return backend().RenderToTexture(list_);
}

// Stops after the first step and leaves backend() alone; Render later draws the result with
// software_, even while a GPU backend is set.
DeferredPicture Graphics::PlanArea(const Camera& camera, Rect area, Vec2 size, const std::vector<std::string>& layers) {
    drawer_.BuildArea(*engine_, camera, area, layers, list_, size);
    return DeferredPicture(list_);
}

Texture Graphics::CaptureScreen() {
    drawer_.Build(*engine_, list_, engine_->screen().size());
    return backend().RenderToTexture(list_);
}

}  // namespace zubo
