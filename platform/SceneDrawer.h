#pragma once

#include "platform/DrawList.h"
#include "platform/FontAtlas.h"
#include "platform/Vec2.h"

namespace zubo {

class Camera;
class Engine;

// Walks the live scene and writes what it shows into a draw list: the world through the main
// camera (sorted by sorting layer, order in layer and depth, with sprite masks), then every canvas
// over it in screen pixels. Backend-independent: a window presents the list, the software
// rasterizer turns it into pictures headless.
class SceneDrawer {
public:
    explicit SceneDrawer(Engine& engine);

    // The whole screen at `targetSize` pixels.
    void Build(DrawList& out, Vec2 targetSize);
    // Only the world, through the given camera.
    void BuildCamera(const Camera& camera, DrawList& out, Vec2 targetSize);

    FontAtlas& fonts() { return fonts_; }

private:
    Engine* engine_;
    FontAtlas fonts_;
};

}  // namespace zubo
