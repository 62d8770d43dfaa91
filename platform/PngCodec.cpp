/*
 * Converts between textures and PNG bytes through stb. Encode checks size and pixel count, drops
 * alpha if asked, and collects the writer's output through AppendBytes. Decode goes through
 * PictureSize, which checks the chunk frame and reads the header, then applies the size limits
 * before the full decode. Failures come back as an empty vector or an absent value.
 */
#include "platform/PngCodec.h"

#include <array>
#include <climits>
#include <cstring>

// The stb functions stay private to this file, so another user of the same headers cannot clash.
#define STBI_ONLY_PNG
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

// The 64-bit parameters keep the product from overflowing. Both limits apply: 8192 by 2048 is
// exactly kMaxPixels and passes, while 8192 by 4096 has acceptable sides but too many pixels.
bool AcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= PngCodec::kMaxSide && height <= PngCodec::kMaxSide &&
           width * height <= PngCodec::kMaxPixels;
}

// The writer reads width times height pixels without knowing the buffer's length, so a shorter
// buffer must be turned away first.
bool HasAllPixels(const Texture& texture) {
    texture.EnsurePixels();
    const auto expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
    return texture.rgba.size() == expected;
}

// Called by the stb writer with the output vector as context; it appends, so output may arrive in
// several pieces.
void AppendBytes(void* context, void* data, int size) {
    if (size <= 0) return;
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The CRC-32 of the PNG format, one table lookup per byte. The table is built on the first call;
// the four bytes IEND alone give 0xAE426082.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The file's frame before the decoder sees it: the signature, then whole chunks, each with its checksum,
// up to IEND. Files from elsewhere are held to it, so the decoder never meets a broken frame (an empty data
// chunk, for one, takes it down a path that copies to a null pointer).
bool WellFramed(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    std::size_t at = sizeof kSignature;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        // Compared by subtraction, which the loop condition keeps from going below zero; adding 12
        // to a huge length could wrap.
        if (length > bytes.size() - at - 12) return false;
        const std::uint8_t* type = &bytes[at + 4];
        // The checksum covers the type and the data but not the length field, hence length + 4.
        if (Crc32(type, length + 4u) != BigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IDAT", 4) == 0 && length == 0) return false;
        // Bytes after IEND are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12u + length;
    }
    return false;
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
    // Must outlive the write call, since pixels points into it when alpha is dropped.
    const std::vector<std::uint8_t> rgb = keepAlpha ? std::vector<std::uint8_t>{} : DropAlpha(texture);
    const std::uint8_t* pixels = keepAlpha ? texture.rgba.data() : rgb.data();
    if (stbi_write_png_to_func(AppendBytes, &png, texture.width, texture.height, channels, pixels,
                               texture.width * channels) == 0) {
        // A failed write may have appended some bytes already; callers see failure as an empty
        // result.
        png.clear();
    }
    return png;
}

std::optional<std::pair<int, int>> PngCodec::PictureSize(const std::vector<std::uint8_t>& bytes) {
    // stb takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) || !WellFramed(bytes)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0)
        return std::nullopt;
    return std::pair{width, height};
}

std::optional<Texture> PngCodec::Decode(const std::vector<std::uint8_t>& bytes) {
    // The header alone tells the size, so a huge picture is refused before anything is allocated.
    const auto size = PictureSize(bytes);
    if (!size || !AcceptableSize(size->first, size->second)) return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever channels the file has, matching the texture's layout;
    // channels receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    Texture texture(width, height);
    std::memcpy(texture.rgba.data(), pixels, texture.rgba.size());
    stbi_image_free(pixels);
    return texture;
}

}  // namespace zubo
