#pragma once

#include "platform/Texture.h"

namespace zubo {

// The game's icon on a phone's home screen and in the browser's tab: four candy cells on the
// board's blue whose rows and columns read as sums of ten. The maskable kind fills the whole square
// and keeps the cells inside the circle a launcher may cut it to.
class AppIconPainter {
public:
    static Texture Icon(int size, bool maskable);
};

}  // namespace zubo
