#pragma once

namespace zubo {

// Where a block of text sits relative to its position (world text) or its rectangle (UI text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };

}  // namespace zubo
