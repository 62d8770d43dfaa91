#pragma once

namespace zubo {

// The three scale states of a tray shape.
enum class ShapeScale { Initial = 0, Drag = 1, MagicHat = 2 };

}  // namespace zubo
