#pragma once

#include "platform/Color.h"
#include "platform/Vec2.h"

#include <string>

namespace zubo {

class Button;
class CanvasHome;
class Engine;
class GameObject;

// The make-up of the scene "Home": the camera, the services, and the home screen on a canvas that
// fits the whole 576 x 1024 layout, centred, on any screen. The colour behind it is the background
// theme's, which outlives the scenes.
class HomeScene {
public:
    static constexpr const char* kName = "Home";

    static void Build(Engine& engine);
    // The live home screen; null outside the scene.
    static CanvasHome* Home(const Engine& engine);

private:
    static void BuildCamera(Engine& engine);
    static CanvasHome& BuildCanvas(Engine& engine);
    static void BuildTitle(CanvasHome& home, GameObject& layout);
    static void BuildPlayButtons(CanvasHome& home, GameObject& layout);
    static void BuildGift(CanvasHome& home, GameObject& layout);
    static void BuildIconRow(CanvasHome& home, GameObject& layout);
    static void BuildPromotion(CanvasHome& home, GameObject& layout);
    // A wide pill with a glyph at its left and a caption, clicked under `operation`.
    static Button& BuildPill(CanvasHome& home, GameObject& layout, const char* operation, const char* sprite,
                             const char* icon, const char* captionKey, Vec2 size, Vec2 position);
};

}  // namespace zubo
