#pragma once

#include "platform/DeferredPicture.h"
#include "platform/DrawList.h"
#include "platform/Rect.h"
#include "platform/SceneDrawer.h"
#include "platform/SoftwareRenderer.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <string>
#include <vector>

namespace zubo {

class Camera;
class Engine;

// Pictures of the scene on demand: what a camera sees, or the whole screen, rendered off-screen
// and read back. A window lends its GPU renderer; headless the software rasterizer draws the same
// pictures.
class Graphics {
public:
    explicit Graphics(Engine& engine);

    // Null goes back to the software rasterizer. The backend must outlive its use here.
    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend& backend() { return backend_ != nullptr ? *backend_ : software_; }

    // The world through `camera` at `size` pixels (rounded), without the UI.
    Texture RenderCamera(const Camera& camera, Vec2 size);
    // The world inside `area` (world units) at `size` pixels, on the camera's background, with only
    // the renderers on the named sorting layers (all of them when the list is empty).
    Texture RenderArea(const Camera& camera, Rect area, Vec2 size, const std::vector<std::string>& layers = {});
    // Whether the software rasterizer draws the pictures (no GPU renderer lent).
    bool drawsInSoftware() const { return backend_ == nullptr; }
    // RenderArea's picture as the scene is now, left for the software rasterizer to draw when wanted.
    DeferredPicture PlanArea(const Camera& camera, Rect area, Vec2 size, const std::vector<std::string>& layers = {});
    Texture Render(const DeferredPicture& picture) { return picture.Render(software_); }
    // The screen as the next drawn frame shows it, UI included, at the screen's size.
    Texture CaptureScreen();

    SceneDrawer& drawer() { return drawer_; }

private:
    Engine* engine_;
    SceneDrawer drawer_;
    SoftwareRenderer software_;
    RenderBackend* backend_ = nullptr;
    DrawList list_;
};

}  // namespace zubo
