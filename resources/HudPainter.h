#pragma once

#include "platform/Texture.h"

namespace zubo {

class Canvas2D;

// The head-up display's pictures: the bar across the top, the plates behind the score and the best
// score, the badge of the hat count, and the magic hat itself.
class HudPainter {
public:
    // The top bar; its round lower corners are the borders of a sliced sprite, `border` pixels each.
    static Texture TopPanel(int width, int height, int border);
    // The plate behind a row of score digits; the best score's carries a crown on its left.
    static Texture ScorePlate(int width, int height, bool best);
    static Texture HatBadge(int size);
    static Texture MagicHat(int size);

private:
    static void SmallCrown(Canvas2D& c, float cx, float cy, float width);
};

}  // namespace zubo
