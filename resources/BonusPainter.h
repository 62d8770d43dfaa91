#pragma once

#include "platform/Texture.h"

namespace zubo {

// The two pops of the bonus panel where the hat lands on its button: a bright ring that widens
// and a star-shaped burst.
class BonusPainter {
public:
    static constexpr const char* kCirclePath = "Textures/Bonus/circle";
    static constexpr const char* kBurstPath = "Textures/Bonus/burst";

    static Texture Circle(int size);
    static Texture Burst(int size);
};

}  // namespace zubo
