#pragma once

#include <cstdint>
#include <vector>

namespace zubo {

// Straight-alpha RGBA8 pixels, rows from the top. Headless sprites may carry none.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Texture() = default;
    Texture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0) {}
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u]; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u];
    }
};

}  // namespace zubo
