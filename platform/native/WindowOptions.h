#pragma once

#include "platform/Vec2.h"

#include <string>

namespace zubo {

struct WindowOptions {
    std::string title = "Zubo";
    // In screen coordinates; zero picks a 9:16 portrait that fits the primary monitor.
    Vec2 size{};
    bool vsync = true;
    bool visible = true;
    bool resizable = true;
};

}  // namespace zubo
