/*
 * Encodes textures to PNG bytes and decodes them again, then feeds the decoder damaged, truncated
 * and oversized files. Good input comes from two sources: the codec itself, and a separate writer
 * for grey and very wide pictures. Failure is reported by value, as an empty byte vector from
 * encoding and an empty optional from decoding, so the tests check for a result before they look
 * inside it. Several tests reach into the file by fixed byte offsets, which rely on the 8-byte
 * signature being followed directly by the header chunk.
 */
#include "platform/PngCodec.h"

#include <gtest/gtest.h>

// Writes grey and oversized PNGs the codec itself never produces.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zubo {
namespace {

// The formula gives neighbouring bytes different values, so swapped channels or shifted rows show
// up; byte 8, for example, is (296 + 1) & 0xff = 41. Both sides must be at least 1, since the
// first and last pixels are written to.
Texture Sample(int w, int h) {
    Texture t(w, h);
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xffu);
    t.Pixel(0, 0)[3] = 0;  // a transparent pixel keeps its colour too
    t.Pixel(w - 1, h - 1)[3] = 255;
    return t;
}

// Returns a PNG with a single channel in which each pixel has the same value.
std::vector<std::uint8_t> WriteGrey(int w, int h, std::uint8_t value) {
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), value);
    std::vector<std::uint8_t> png;
    // The writer hands over its output through a C callback, so the lambda captures nothing and
    // gets the vector through the context pointer. It appends, which keeps the result right even
    // if the output comes in several pieces.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &png, w, h, 1, grey.data(), w);
    return png;
}

// The width and height fields of the header chunk, big-endian, right after the signature.
void SetHeaderSize(std::vector<std::uint8_t>& png, std::uint32_t w, std::uint32_t h) {
    // Width fills bytes 16 to 19 and height 20 to 23, after the signature's 8 bytes and the
    // chunk's length and type, 4 each. The highest byte goes first: 5000 is 0x1388 and becomes 0,
    // 0, 0x13, 0x88. The chunk's checksum is left as it was.
    for (int i = 0; i < 4; ++i) {
        png[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        png[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
}

TEST(PngCodec, RoundTripKeepsEveryRgbaByte) {
    const Texture original = Sample(5, 3);
    const std::vector<std::uint8_t> png = PngCodec::Encode(original, true);
    ASSERT_GT(png.size(), 8u);
    // The colour type follows width, height and the bit depth at byte 24.
    EXPECT_EQ(png[25], 6) << "colour type RGBA";
    const std::optional<Texture> decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    // The whole buffer is compared, so the fully transparent first pixel must come back with its
    // colour, and partly transparent ones must not have been multiplied by their alpha.
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PngCodec, WithoutAlphaTheFileIsRgbAndReadsBackOpaque) {
    const Texture original = Sample(4, 6);
    const std::vector<std::uint8_t> png = PngCodec::Encode(original, false);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 2) << "colour type RGB";
    const std::optional<Texture> decoded = PngCodec::Decode(png);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->rgba.size(), original.rgba.size());
    // Four bytes make a pixel. The sample's alpha values vary, but the file has no place for them,
    // so each one reads back as 255.
    for (std::size_t i = 0; i < original.rgba.size(); i += 4) {
        SCOPED_TRACE("pixel " + std::to_string(i / 4));
        EXPECT_EQ(decoded->rgba[i], original.rgba[i]);
        EXPECT_EQ(decoded->rgba[i + 1], original.rgba[i + 1]);
        EXPECT_EQ(decoded->rgba[i + 2], original.rgba[i + 2]);
        EXPECT_EQ(decoded->rgba[i + 3], 255);
    }
}

TEST(PngCodec, GreyFilesDecodeToOpaqueRgba) {
    const std::optional<Texture> decoded = PngCodec::Decode(WriteGrey(3, 2, 77));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->rgba.size(), 3u * 2u * 4u);
    // The single grey value is repeated in red, green and blue, and every fourth byte is the alpha
    // that was added.
    for (std::size_t i = 0; i < decoded->rgba.size(); ++i) EXPECT_EQ(decoded->rgba[i], (i % 4 == 3) ? 255 : 77);
}

// A 4 x 4 texture needs 64 bytes and this one holds 10, so encoding it would read past the buffer.
// The negative width matters because the product of the sides, turned into an unsigned size, would
// become huge.
TEST(PngCodec, TexturesWithoutAllTheirPixelsAreNotEncoded) {
    Texture cut(4, 4);
    cut.rgba.resize(10);
    Texture negative;
    negative.width = -2;
    negative.height = 3;
    for (const Texture* t : {&cut, &negative}) {
        EXPECT_TRUE(PngCodec::Encode(*t, true).empty());
        EXPECT_TRUE(PngCodec::Encode(*t, false).empty());
    }
    EXPECT_TRUE(PngCodec::Encode(Texture{}, true).empty());
}

TEST(PngCodec, GarbageDecodesToNothing) {
    const std::vector<std::uint8_t> valid = PngCodec::Encode(Sample(6, 5), true);
    std::vector<std::uint8_t> noise(300);
    // Noise from a formula is the same on each run, so a failing case can be repeated.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 131 + 7) ^ (i >> 3));
    std::vector<std::uint8_t> signatureThenNoise(valid.begin(), valid.begin() + 8);
    signatureThenNoise.insert(signatureThenNoise.end(), noise.begin(), noise.end());
    std::vector<std::uint8_t> scrambledData = valid;
    // Byte 41 is where the compressed data begins: 8 for the signature, 25 for the header chunk
    // and 8 for the data chunk's length and type. The last 12 bytes, the end chunk, are left
    // alone, so the file looks well formed and only its contents are broken.
    for (std::size_t i = 41; i < scrambledData.size() - 12; ++i) scrambledData[i] ^= 0x5a;
    const std::string text = "not a picture at all";
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {text.begin(), text.end()},
        noise,
        {valid.begin(), valid.begin() + 8},
        signatureThenNoise,
        scrambledData,
        {'B', 'M', 0x3a, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(PngCodec::Decode(cases[i]).has_value()) << "case " << i;
    // A file cut short never yields a wrong picture. The reader checks no checksums, so once all the
    // pixel data is in, losing the trailer still reads the right picture; before that, nothing.
    const std::size_t trailer = 4 + 12;  // the data chunk's checksum and the end chunk
    // Every shorter length is tried, from nothing at all to one byte missing.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(valid.size()) + " bytes");
        const std::optional<Texture> cut =
            PngCodec::Decode({valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)});
        if (length < valid.size() - trailer) {
            EXPECT_FALSE(cut.has_value());
        } else if (cut.has_value()) {
            // Within the last 16 bytes either outcome is accepted, but a picture that is returned
            // must be the complete one.
            EXPECT_EQ(cut->rgba, PngCodec::Decode(valid)->rgba);
        }
    }
}

TEST(PngCodec, OversizedPicturesAreRefused) {
    EXPECT_FALSE(PngCodec::Decode(WriteGrey(PngCodec::kMaxSide + 1, 1, 9)).has_value());
    EXPECT_FALSE(PngCodec::Decode(WriteGrey(1, PngCodec::kMaxSide + 1, 9)).has_value());
    // The limit itself is still allowed; only one more pixel on a side is refused.
    const std::optional<Texture> widest = PngCodec::Decode(WriteGrey(PngCodec::kMaxSide, 1, 9));
    ASSERT_TRUE(widest.has_value());
    EXPECT_EQ(widest->width, PngCodec::kMaxSide);
    // Headers that claim more than the data holds are refused as well, before anything is allocated.
    struct Size {
        std::uint32_t w, h;
    };
    // The first size has 10,000,000,000 pixels, too many for a 32-bit count, and the third has one
    // extreme side with a small other one. Zero by zero must be refused too, not read as an empty
    // picture.
    for (const Size s : {Size{100000, 100000}, Size{5000, 5000}, Size{0x7fffffff, 1}, Size{0, 0}}) {
        std::vector<std::uint8_t> png = PngCodec::Encode(Sample(2, 2), true);
        SetHeaderSize(png, s.w, s.h);
        EXPECT_FALSE(PngCodec::Decode(png).has_value()) << s.w << " x " << s.h;
    }
    EXPECT_TRUE(PngCodec::Encode(Texture(PngCodec::kMaxSide + 1, 1), true).empty());
    // The number of pixels is limited as well as each side: 4097 x 4097 is 16,785,409.
    EXPECT_TRUE(PngCodec::Encode(Texture(4097, 4097), true).empty()) << "more pixels than allowed";
}

}  // namespace
}  // namespace zubo
