#pragma once

#include <cstddef>
#include <optional>

namespace zubo {

// What a magic hat did to a piece: the one cell the piece keeps and, unless the hat only picked a
// cell, the number that cell now shows. Nothing kept leaves the piece as it is.
struct HatDraw {
    std::optional<std::size_t> keep;
    std::optional<int> value;
};

}  // namespace zubo
