/*
 * Makes the square board picture for the score card. Side gives its size in pixels and Area its
 * square of the world; Take then draws it at once, while Plan records the same drawing for Finish
 * to render later. Both ways end in AsSprite, which makes the pixels opaque and wraps them as a
 * sprite. Crop stands apart and cuts a picture out of a frame that is already drawn.
 */
#include "screens/BoardSnapshot.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zubo {

namespace {

constexpr float kReferenceWidth = 576.0f;
constexpr float kReferenceHeight = 1024.0f;
constexpr int kReferenceSide = 510;
// Room around the board on each side, as a share of its larger extent.
constexpr float kMargin = 0.03f;

// Clamped before scaling, because 1.2 would give 306, which does not fit a byte.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int BoardSnapshot::Side(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 0;
    // Scales the screen to the reference height and compares the resulting width. 1920 x 1080
    // comes out about 1820 wide, over 576, so the height limits: 1080 / 1024 * 510 is cut to 537.
    // On 1080 x 1920 the width gives 1.875, so 956.
    const float ratio = kReferenceHeight / screen.y;
    const float c = ratio * screen.x > kReferenceWidth ? screen.y / kReferenceHeight : screen.x / kReferenceWidth;
    return static_cast<int>(static_cast<float>(kReferenceSide) * c);
}

Rect BoardSnapshot::Area(const GameObject& boardRoot) {
    std::vector<SpriteRenderer*> renderers;
    boardRoot.GetComponentsInChildren(renderers);
    bool any = false;
    Rect drawn;
    for (const SpriteRenderer* renderer : renderers) {
        if (!renderer->enabled() || !renderer->sprite() || renderer->sortingLayerName() != SortingLayers::kDefault)
            continue;
        const Bounds b = renderer->bounds();
        // The first renderer replaces the default rect instead of extending it, so the default's
        // own corners never widen the area.
        drawn = any ? Rect{{std::min(drawn.min.x, b.min().x), std::min(drawn.min.y, b.min().y)},
                           {std::max(drawn.max.x, b.max().x), std::max(drawn.max.y, b.max().y)}}
                    : Rect{b.min(), b.max()};
        any = true;
    }
    if (!any) return {};
    const float extent = std::max(drawn.width(), drawn.height());
    // The longer side sets the square and the margin counts on both sides: a drawing of 4 x 5
    // units gives 5 * 1.06 = 5.3 units each way, around the same centre.
    return Rect::FromCenter(drawn.center(), Vec2{extent, extent} * (1.0f + 2.0f * kMargin));
}

Texture BoardSnapshot::Crop(const Texture& frame, Vec2 corner, int width, int height, Color fill) {
    if (width <= 0 || height <= 0) return {};
    Texture out(width, height);
    // Floor keeps a corner left of or below the frame on the right pixel: -0.5 becomes -1, where a
    // cast would give 0.
    const int left = static_cast<int>(std::floor(corner.x));
    const int bottom = static_cast<int>(std::floor(corner.y));
    const std::uint8_t background[4] = {Channel(fill.r), Channel(fill.g), Channel(fill.b), 255};
    for (int row = 0; row < height; ++row) {
        // Output rows run from the top; the corner counts from the bottom.
        const int screenY = bottom + height - 1 - row;
        // Turns a height counted from the bottom into a row counted from the top. With a frame 100
        // high, bottom 10 and height 20, output row 0 reads frame row 70 and row 19 reads row 89.
        const int frameRow = frame.height - 1 - screenY;
        for (int column = 0; column < width; ++column) {
            const int frameX = left + column;
            std::uint8_t* to = out.Pixel(column, row);
            const bool inside = frameRow >= 0 && frameRow < frame.height && frameX >= 0 && frameX < frame.width;
            // Pixel is asked only for coordinates inside the frame; elsewhere the fill is copied.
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

std::shared_ptr<const Sprite> BoardSnapshot::Take(Graphics& graphics, const Camera& camera, Rect area, int side) {
    if (side <= 0 || area.width() <= 0 || area.height() <= 0) return nullptr;
    const float edge = static_cast<float>(side);
    return AsSprite(graphics.RenderArea(camera, area, {edge, edge}, {std::string(SortingLayers::kDefault)}), edge);
}

DeferredPicture BoardSnapshot::Plan(Graphics& graphics, const Camera& camera, Rect area, int side) {
    // The same conditions as in Take, so both refuse the same input; Finish turns the empty plan
    // into null.
    if (side <= 0 || area.width() <= 0 || area.height() <= 0) return {};
    const float edge = static_cast<float>(side);
    return graphics.PlanArea(camera, area, {edge, edge}, {std::string(SortingLayers::kDefault)});
}

std::shared_ptr<const Sprite> BoardSnapshot::Finish(Graphics& graphics, const DeferredPicture& picture) {
    if (picture.empty()) return nullptr;
    // Plan asks for a square, so the width alone gives the edge.
    return AsSprite(graphics.Render(picture), picture.size().x);
}

std::shared_ptr<const Sprite> BoardSnapshot::AsSprite(Texture picture, float edge) {
    // The card shows it opaque, as the screen showed the board.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "BoardSnapshot";
    sprite->texture = std::make_shared<const Texture>(std::move(picture));
    sprite->pixelSize = {edge, edge};
    sprite->pixelsPerUnit = 100.0f;
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace zubo
