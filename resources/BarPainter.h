#pragma once

#include "platform/Color.h"
#include "platform/Texture.h"

namespace zubo {

// The rank bar's pieces: the dark trough, the fills that sit inside it at the same size (so both
// stretch in one rectangle), and the streak of light over the fill's end.
class BarPainter {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 48;
    static constexpr int kBorder = 24;  // left and right: the round ends
    static constexpr int kLightWidth = 48;
    static constexpr int kLightHeight = 64;

    static Texture Back(int width, int height);
    static Texture Fill(Color base, int width, int height);
    // White to pale gold, fading to nothing at its edges: drawn additively.
    static Texture Light(int width, int height);
};

}  // namespace zubo
