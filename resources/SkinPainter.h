#pragma once

#include "platform/Texture.h"
#include "resources/Canvas2D.h"

namespace zubo {

// The numbered cell pictures of the four skins: wood with carved numbers, candy colours with white
// numbers, metal plates with engraved numbers, stitched leather with embossed numbers.
class SkinPainter {
public:
    static constexpr int kCellPixels = 224;
    static constexpr float kCellPixelsPerUnit = 92.0f;

    // skin 1..4, value 0..6; anything else draws the first skin's blank tile.
    static Texture Cell(int skin, int value);

private:
    struct Tile {
        float cx, cy, half, radius;
        Sdf::Field Shape(float grow = 0.0f) const;
    };
    static Tile CellTile();
    static Sdf::Field Digit(int value, const Tile& t);
    static void Bevel(Canvas2D& c, const Sdf::Field& tile, float depth, float light, float dark);

    static void Wooden(Canvas2D& c, int value);
    static void Candy(Canvas2D& c, int value);
    static void Engraved(Canvas2D& c, int value);
    static void Leather(Canvas2D& c, int value);
    static void Stitches(Canvas2D& c, const Tile& t, float inset, Color thread);
};

}  // namespace zubo
