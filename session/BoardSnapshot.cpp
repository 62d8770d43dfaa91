/*
 * Cuts an opaque square around the board out of a render of the camera's view. Take asks Side for
 * the edge length, renders the frame, places the square with Corner and leaves the pixels to Crop,
 * which paints whatever falls outside the frame in the camera's background colour.
 */
#include "session/BoardSnapshot.h"

#include "platform/Camera.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zubo {

namespace {

constexpr float kReferenceWidth = 576.0f;
constexpr float kReferenceHeight = 1024.0f;
constexpr int kReferenceSide = 510;
// The square sits a little right of and above the board's centre, where its labels are.
constexpr int kOffset = 20;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int BoardSnapshot::Side(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 0;
    const float ratio = kReferenceHeight / screen.y;
    // A screen wider than the layout is limited by its height, any other by its width: 1080 x 2400
    // scales by 1080 / 576 = 1.875 and gives 956.
    const float c = ratio * screen.x > kReferenceWidth ? screen.y / kReferenceHeight : screen.x / kReferenceWidth;
    return static_cast<int>(static_cast<float>(kReferenceSide) * c);
}

Vec2 BoardSnapshot::Corner(Vec2 boardOnScreen, int side) {
    const int half = side / 2;
    // The offset is in plain pixels and does not scale with the side: for 510 and a board at (288,
    // 512) the corner is (53, 277).
    return {boardOnScreen.x - static_cast<float>(half) + kOffset, boardOnScreen.y + kOffset - static_cast<float>(half)};
}

Texture BoardSnapshot::Crop(const Texture& frame, Vec2 corner, int width, int height, Color fill) {
    if (width <= 0 || height <= 0) return {};
    Texture out(width, height);
    // A cast alone would round negative corners towards zero; floor turns -0.5 into -1.
    const int left = static_cast<int>(std::floor(corner.x));
    const int bottom = static_cast<int>(std::floor(corner.y));
    const std::uint8_t background[4] = {Channel(fill.r), Channel(fill.g), Channel(fill.b), 255};
    for (int row = 0; row < height; ++row) {
        // Output rows run from the top; the corner counts from the bottom.
        const int screenY = bottom + height - 1 - row;
        // With a frame 1024 high, bottom 277 and height 510, output row 0 reads frame row 237 and
        // row 509 reads 746.
        const int frameRow = frame.height - 1 - screenY;
        for (int column = 0; column < width; ++column) {
            const int frameX = left + column;
            std::uint8_t* to = out.Pixel(column, row);
            const bool inside = frameRow >= 0 && frameRow < frame.height && frameX >= 0 && frameX < frame.width;
            const std::uint8_t* from = inside ? frame.Pixel(frameX, frameRow) : background;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // The picture is RGB: whatever showed through is kept opaque.
            to[3] = 255;
        }
    }
    return out;
}

std::shared_ptr<const Sprite> BoardSnapshot::Take(Graphics& graphics, const Camera& camera, Vec2 screen,
                                                  Vec2 boardOnScreen) {
    const int side = Side(screen);
    // A screen without area gives no picture, and nothing is rendered.
    if (side <= 0) return nullptr;
    const Texture frame = graphics.RenderCamera(camera, screen);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "BoardSnapshot";
    sprite->texture = std::make_shared<const Texture>(Crop(frame, Corner(boardOnScreen, side), side, side, camera.backgroundColor));
    sprite->pixelSize = {static_cast<float>(side), static_cast<float>(side)};
    sprite->pixelsPerUnit = 100.0f;
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace zubo
