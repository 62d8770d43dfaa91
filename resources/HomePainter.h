#pragma once

#include "platform/Texture.h"
#include "resources/Sdf.h"

#include <string>
#include <utility>
#include <vector>

namespace zubo {

class Canvas2D;

// The home screen's pictures: the title, the glyphs the panels' set lacks, the gift button's faces.
class HomePainter {
public:
    static constexpr int kLogoWidth = 512;
    static constexpr int kLogoHeight = 208;
    static constexpr int kGlyphSize = 96;
    static constexpr int kGiftFaceSize = 176;

    static Texture Logo(int width, int height);
    static Texture Glyph(const Sdf::Field& shape, int size);
    // Glyphs on a 100 x 100 grid scaled by `u` pixels per step.
    static Sdf::Field Gear(float u);
    static Sdf::Field SkinPalette(float u);
    static Sdf::Field Rotate(float u);
    static Texture GiftFace(bool available, int size);

private:
    static void Tile(Canvas2D& c, float cx, float cy, float side, float degrees, int value, const Sdf::Field& letter);
    static Sdf::Field Letter(char letter, float cx, float cy, float side);
};

}  // namespace zubo
