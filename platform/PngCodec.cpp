#include "platform/PngCodec.h"

#include <climits>
#include <cstring>

// The stb functions stay private to this file, so another user of the same headers cannot clash.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace zubo {

namespace {

bool AcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= PngCodec::kMaxSide && height <= PngCodec::kMaxSide &&
           width * height <= PngCodec::kMaxPixels;
}

bool HasAllPixels(const Texture& texture) {
    texture.EnsurePixels();
    const auto expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
    return texture.rgba.size() == expected;
}

void AppendBytes(void* context, void* data, int size) {
    if (size <= 0) return;
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

std::vector<std::uint8_t> DropAlpha(const Texture& texture) {
    const std::size_t pixels = texture.rgba.size() / 4u;
    std::vector<std::uint8_t> rgb(pixels * 3u);
    for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3u], &texture.rgba[i * 4u], 3);
    return rgb;
}

}  // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture& texture, bool keepAlpha) {
    std::vector<std::uint8_t> png;
    if (!AcceptableSize(texture.width, texture.height) || !HasAllPixels(texture)) return png;
    const int channels = keepAlpha ? 4 : 3;
    const std::vector<std::uint8_t> rgb = keepAlpha ? std::vector<std::uint8_t>{} : DropAlpha(texture);
    const std::uint8_t* pixels = keepAlpha ? texture.rgba.data() : rgb.data();
    if (stbi_write_png_to_func(AppendBytes, &png, texture.width, texture.height, channels, pixels,
                               texture.width * channels) == 0) {
        png.clear();
    }
    return png;
}

std::optional<Texture> PngCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    if (!IsPng(bytes)) return std::nullopt;
    return DecodePicture(bytes);
}

std::optional<std::pair<int, int>> PngCodec::PictureSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0)
        return std::nullopt;
    return std::pair{width, height};
}

std::optional<Texture> PngCodec::DecodePicture(const std::vector<std::uint8_t>& bytes) {
    // The header alone tells the size, so a huge picture is refused before anything is allocated.
    const auto size = PictureSize(bytes);
    if (!size || !AcceptableSize(size->first, size->second)) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    Texture texture(width, height);
    std::memcpy(texture.rgba.data(), pixels, texture.rgba.size());
    stbi_image_free(pixels);
    return texture;
}

}  // namespace zubo
