#pragma once

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <memory>

namespace zubo {

class Camera;
class Graphics;

// The picture of the board at the end of a game that the score card shows: a square cut from what
// the main camera sees, sized for the screen the way the panels are.
class BoardSnapshot {
public:
    // The square's edge in pixels: 510 on the 576 x 1024 layout, scaled by whichever of the
    // screen's width or height limits the layout.
    static int Side(Vec2 screen);
    // The square's lower-left corner in screen pixels, from the board's place on the screen.
    static Vec2 Corner(Vec2 boardOnScreen, int side);
    // A width x height opaque picture of `frame` (rows from the top) whose lower-left pixel is
    // `corner` counted from the frame's bottom-left; what lies outside the frame is `fill`.
    static Texture Crop(const Texture& frame, Vec2 corner, int width, int height, Color fill);
    // The whole step: render `camera` at the screen's size and cut the square around the board.
    static std::shared_ptr<const Sprite> Take(Graphics& graphics, const Camera& camera, Vec2 screen,
                                              Vec2 boardOnScreen);
};

}  // namespace zubo
