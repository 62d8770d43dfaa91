#pragma once

#include "platform/Color.h"
#include "platform/DeferredPicture.h"
#include "platform/Rect.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <memory>

namespace zubo {

class Camera;
class GameObject;
class Graphics;

// The picture of the board at the end of a game that the score card shows: a square of the world
// around the board with its frame and sum labels, sized for the screen the way the panels are.
class BoardSnapshot {
public:
    // The square's edge in pixels: 510 on the 576 x 1024 layout, scaled by whichever of the
    // screen's width or height limits the layout.
    static int Side(Vec2 screen);
    // The square of the world the picture shows, in world units: around everything drawn on the
    // default layer below `boardRoot` (slots, frame, shadow, sum labels), with a little room. What
    // flies over the board on other layers does not count. Empty when nothing is drawn there.
    static Rect Area(const GameObject& boardRoot);
    // A width x height opaque picture of `frame` (rows from the top) whose lower-left pixel is
    // `corner` counted from the frame's bottom-left; what lies outside the frame is `fill`.
    static Texture Crop(const Texture& frame, Vec2 corner, int width, int height, Color fill);
    // `area` drawn into a side x side picture on the camera's background, from the default layer
    // only: score signs, light lines and falling copies still in flight stay out of it.
    static std::shared_ptr<const Sprite> Take(Graphics& graphics, const Camera& camera, Rect area, int side);
    // Take's picture planned now, to be drawn by Finish only if something shows it: the software
    // rasterizer's square costs as much as dozens of moves. Empty where Take gives null.
    static DeferredPicture Plan(Graphics& graphics, const Camera& camera, Rect area, int side);
    static std::shared_ptr<const Sprite> Finish(Graphics& graphics, const DeferredPicture& picture);

private:
    static std::shared_ptr<const Sprite> AsSprite(Texture picture, float edge);
};

}  // namespace zubo
