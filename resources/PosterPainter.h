#pragma once

#include "platform/Color.h"
#include "platform/Texture.h"

namespace zubo {

class Canvas2D;

// Our own advertising: full-screen posters for the game's features (the four skins, the magic hat,
// the ranking) and the strip along the bottom of the screen. Posters keep their top sixth clear for
// a caption and their bottom fifth for a button; the strip's middle is left for its caption.
class PosterPainter {
public:
    static constexpr int kPosterWidth = 288;
    static constexpr int kPosterHeight = 512;
    static constexpr int kBannerWidth = 256;
    static constexpr int kBannerHeight = 96;
    static constexpr int kBannerLeft = 104;  // the game's tile
    static constexpr int kBannerRight = 88;  // the play button

    static Texture Skins(int width, int height);
    static Texture Hat(int width, int height);
    static Texture Ranking(int width, int height);
    static Texture Banner(int width, int height);

private:
    // The sky every poster stands on: a gradient, rays from the picture's centre, soft lights and
    // darkened edges. (cx, cy) is the centre of the feature, in pixels.
    static void Backdrop(Canvas2D& c, Color top, Color bottom, float cx, float cy);
    static void Rays(Canvas2D& c, float cx, float cy, float length, Color colour);
    static void Sparkles(Canvas2D& c, float k, unsigned seed, int count);
    static void Glow(Canvas2D& c, float cx, float cy, float radius, Color colour);
    static void Podium(Canvas2D& c, float x0, float x1, float top, float bottom, int place, float k);
    static void Confetti(Canvas2D& c, float k);
    static void AppTile(Canvas2D& c, float cx, float cy, float half);
};

}  // namespace zubo
