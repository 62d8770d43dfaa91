#pragma once

#include "platform/Texture.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zubo {

// PNG files in and out of textures (straight-alpha RGBA8, rows from the top).
class PngCodec {
public:
    // Larger pictures are refused on both sides: nothing the game draws or reads comes near.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

    // The PNG bytes of the texture; with keepAlpha false the file is 24-bit RGB and the alpha is
    // dropped. Empty for a texture without pixels or too large.
    static std::vector<std::uint8_t> Encode(const Texture& texture, bool keepAlpha);
    // Absent for anything but a well-formed PNG of an acceptable size.
    static std::optional<Texture> Decode(const std::vector<std::uint8_t>& bytes);
    // Width and height from a PNG's header alone, nothing decoded; absent for anything else, and for a PNG
    // whose chunks are cut short or fail their checksums.
    static std::optional<std::pair<int, int>> PictureSize(const std::vector<std::uint8_t>& bytes);
};

}  // namespace zubo
