#pragma once

#include "platform/Texture.h"

namespace zubo {

// The pictures of the board's effects: the light line that sweeps a cleared line, the particles of
// a clearing and of the hat, the rising score sign and the banner that announces a bonus.
class EffectPainter {
public:
    static constexpr int kPlus = 10;  // ScoreGlyph's "+"

    // A beam of light pointing up, bright at its head (the top) and fading along its tail.
    static Texture LightLine(int width, int height);
    // White pictures, so a particle's start colour tints them.
    static Texture Square(int size);
    static Texture Spark(int size);
    static Texture Star(int size);
    // A digit 0..9 or kPlus of the score sign, gold with a dark outline so it reads over any cell.
    static Texture ScoreGlyph(int glyph, int height);
    // A ribbon that stretches sideways: its middle columns are all alike, its round ends are the
    // borders of a sliced sprite, `height / 2` pixels each.
    static Texture Banner(int width, int height);
};

}  // namespace zubo
