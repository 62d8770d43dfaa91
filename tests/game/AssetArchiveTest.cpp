/*
 * Writes a small set of sprites and a sound to bytes and reads them back in two ways: whole,
 * through Read, and piecemeal, through ReadIndex followed by loads of single pictures and sounds.
 * Both ways must agree with Sample, which builds the same content on each call and so serves as
 * input and as expected result. The stamp given when writing must be given again when reading.
 * Damaged input must be refused with an error text and leave the caller's contents alone.
 */
#include "resources/AssetArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace zubo {
namespace {

// Two sprites share one texture, so the tests can tell whether a picture is stored once or copied
// per sprite. The other fields mostly differ from one another, so a swapped pair shows up.
AssetArchive::Contents Sample() {
    auto texture = std::make_shared<Texture>(3, 2);
    // Steps of 7 give neighbouring bytes different values (0, 7, 14 and so on), so a shifted or
    // reordered picture can't compare equal.
    for (std::size_t i = 0; i < texture->rgba.size(); ++i) texture->rgba[i] = static_cast<std::uint8_t>(i * 7);
    AssetArchive::Contents c;
    for (const char* path : {"Textures/a", "Textures/b"}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = path;
        sprite->pixelSize = {3, 2};
        sprite->pixelsPerUnit = 92;
        sprite->pivot = {0.25f, 0.75f};
        sprite->border = {1, 2, 3, 4};
        sprite->texture = texture;
        c.sprites[path] = sprite;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clipTouch";
    clip->sampleRate = 22050;
    clip->length = 0.5f;
    clip->samples = {0, 16384, -32767};
    c.clips["clipTouch"] = clip;
    return c;
}

TEST(AssetArchive, RoundTripKeepsEveryFieldAndSharedTextures) {
    const auto bytes = AssetArchive::Write(Sample(), 7);
    AssetArchive::Contents read;
    std::string error;
    ASSERT_TRUE(AssetArchive::Read(bytes, 7, read, error)) << error;
    ASSERT_EQ(read.sprites.size(), 2u);
    const Sprite& a = *read.sprites.at("Textures/a");
    EXPECT_EQ(a.pixelsPerUnit, 92);
    EXPECT_EQ(a.pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(a.border.top, 4);
    EXPECT_EQ(a.texture->rgba, Sample().sprites.at("Textures/a")->texture->rgba);
    // Compares pointers, not pixels: after reading, both sprites must still hold the same texture
    // object.
    EXPECT_EQ(a.texture, read.sprites.at("Textures/b")->texture);
    const AudioClip& clip = *read.clips.at("clipTouch");
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 16384, -32767}));
}

TEST(AssetArchive, IndexFindsEachPictureAndSoundWithoutReadingThem) {
    const auto bytes = AssetArchive::Write(Sample(), 7);
    // The stream has to outlive the index, because the index holds only places in it; the samples
    // and the picture are read from it later.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    AssetArchive::Index index;
    std::string error;
    ASSERT_TRUE(AssetArchive::ReadIndex(in, bytes.size(), 7, index, error)) << error;
    ASSERT_EQ(index.pictures.size(), 1u) << "two sprites, one shared picture";
    EXPECT_EQ(index.pictureOf.at("Textures/a"), index.pictureOf.at("Textures/b"));
    EXPECT_EQ(index.sprites.at("Textures/a")->texture, nullptr);
    EXPECT_EQ(index.sprites.at("Textures/b")->pixelsPerUnit, 92);
    const AudioClip& clip = *index.clips.at("clipTouch");
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_TRUE(clip.samples.empty());
    std::vector<std::int16_t> samples;
    ASSERT_TRUE(AssetArchive::ReadSamples(in, index.soundOf.at("clipTouch"), samples));
    EXPECT_EQ(samples, (std::vector<std::int16_t>{0, 16384, -32767}));
    // Starts two bytes before the end and asks for three samples, more than is left.
    EXPECT_FALSE(AssetArchive::ReadSamples(in, {bytes.size() - 2, 3}, samples)) << "past the end";
    const auto picture = AssetArchive::LoadPicture(in, index.pictures[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->rgba, Sample().sprites.at("Textures/a")->texture->rgba);
    // A picture said to lie past the end can't be read: null, not a crash.
    EXPECT_EQ(AssetArchive::LoadPicture(in, {bytes.size() - 4, 3, 2}), nullptr);
}

TEST(AssetArchive, RefusesOtherStampsDamageAndTruncationWithoutTouchingTheOutput) {
    const auto good = AssetArchive::Write(Sample(), 7);
    auto flipped = good;
    flipped[0] ^= 0xff;
    auto hugeTexture = good;
    // Changes the lowest and highest byte of the width. Read as a little-endian 32-bit number, 3
    // becomes 0x7f0000ff, about 2.1 billion, which must be refused rather than allocated.
    hugeTexture[8 + 8 + 4] = 0xff;  // the first texture's width
    hugeTexture[8 + 8 + 4 + 3] = 0x7f;
    auto longer = good;
    longer.push_back(0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t stamp;
    };
    const Case cases[] = {
        {"other stamp", good, 8},      {"bad magic", flipped, 7}, {"absurd size", hugeTexture, 7},
        {"trailing bytes", longer, 7}, {"empty", {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out filled, so the size check below shows that a refused read has not emptied it.
        AssetArchive::Contents out = Sample();
        std::string error;
        EXPECT_FALSE(AssetArchive::Read(c.bytes, c.stamp, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.sprites.size(), 2u);
    }
    // Tries every fifth length from 0 up to just short of the full size, so cuts fall inside
    // fields as well as between them.
    for (std::size_t cut = 0; cut < good.size(); cut += 5) {
        AssetArchive::Contents out;
        std::string error;
        const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(AssetArchive::Read(truncated, 7, out, error)) << cut;
    }
}

}  // namespace
}  // namespace zubo
