#pragma once

#include "platform/DrawList.h"
#include "platform/FontAtlas.h"
#include "platform/Rect.h"
#include "platform/UiPass.h"
#include "platform/Vec2.h"
#include "platform/WorldPass.h"

#include <string>
#include <vector>

namespace zubo {

class Camera;
class DebugLog;
class Engine;

// Walks the live scene and writes what it shows into a draw list: the canvases set behind the world,
// the world through the main camera, then every other canvas over it in screen pixels, then the
// world's layers set to draw over the canvases. Backend-independent: a window presents the
// list, the software rasterizer turns it into pictures headless.
class SceneDrawer {
public:
    // The font atlas reports missing fonts to `log`. One drawer serves any number of engines.
    explicit SceneDrawer(DebugLog* log = nullptr);

    // The whole screen at `targetSize` pixels (the UI assumes that is the engine's screen size).
    void Build(Engine& engine, DrawList& out, Vec2 targetSize);
    // Only the world, through the given camera.
    void BuildCamera(Engine& engine, const Camera& camera, DrawList& out, Vec2 targetSize);
    // Only the world inside `area` (world units), stretched over the target, and of it only the
    // renderers on the named sorting layers (all of them when the list is empty). The target is
    // cleared to the camera's background.
    void BuildArea(Engine& engine, const Camera& camera, Rect area, const std::vector<std::string>& layers,
                   DrawList& out, Vec2 targetSize);

    FontAtlas& fonts() { return fonts_; }

private:
    template <class Passes>
    void BuildWith(DrawList& out, Vec2 targetSize, Color clearColor, const Passes& passes);

    FontAtlas fonts_;
    TextBlock scratch_;
    WorldPass world_;
    UiPass ui_;
};

}  // namespace zubo
