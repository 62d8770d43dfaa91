#pragma once

#include "platform/Color.h"

namespace zubo {

// The one set of colours every picture draws from, so the board, cells and buttons belong together.
class Palette {
public:
    static Color Candy(int value);    // bright per-value colour of the Color skin, 0..6
    static Color Leather(int value);  // dyed leather per value, 0..6
    static Color WoodLight();
    static Color WoodDark();
    static Color WoodInk();
    static Color MetalLight();
    static Color MetalDark();
    static Color Engrave();
    static Color Board();
    static Color BoardDeep();
    static Color Slot();
    static Color Gold();
    static Color Alert();
    static Color Cream();
    static Color Ink();
    static Color Shadow(float alpha);
};

}  // namespace zubo
