#pragma once

#include "platform/Texture.h"

namespace zubo {

// The picture behind every scene and the leaves laid over its corners. Both are near white: the
// background's Image tints them, white by day and a dark navy at night, so one picture serves both
// themes and its pattern stays as faint in each.
class BackgroundPainter {
public:
    // Portrait, half the reference screen's resolution; the soft pattern loses nothing by it.
    static constexpr int kWidth = 288;
    static constexpr int kHeight = 512;
    static constexpr int kLeafSize = 160;

    // A gentle vertical gradient with a scatter of faint rounded squares, the game's cells, tilted.
    static Texture Background(int width, int height);
    // A sprig of three leaves growing from the bottom-left corner of its square.
    static Texture Leaves(int size);
};

}  // namespace zubo
