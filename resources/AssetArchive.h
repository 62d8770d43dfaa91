#pragma once

#include "platform/AudioClip.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zubo {

// The game's drawn pictures and synthesized sounds in one binary file, made at build time so the
// game starts without drawing or synthesizing anything. Pictures that share a texture keep sharing it.
class AssetArchive {
public:
    using SpriteMap = std::map<std::string, std::shared_ptr<const Sprite>>;
    using ClipMap = std::map<std::string, std::shared_ptr<const AudioClip>>;

    struct Contents {
        SpriteMap sprites;
        ClipMap clips;
    };

    // What a file holds without the pixels and samples: where each picture's pixels are, the
    // sprites (their texture left empty) with the picture each shows, and the sounds (their samples
    // left empty) with where each one's samples are.
    struct Index {
        struct Picture {
            std::uint64_t offset = 0;  // of the first pixel, from the start of the file
            int width = 0;
            int height = 0;
        };
        struct Sound {
            std::uint64_t offset = 0;  // of the first sample, from the start of the file
            std::uint32_t count = 0;
        };
        std::vector<Picture> pictures;
        SpriteMap sprites;
        std::map<std::string, std::uint32_t, std::less<>> pictureOf;  // sprites without a picture are absent
        ClipMap clips;
        std::map<std::string, Sound, std::less<>> soundOf;  // one for each clip
    };

    // `stamp` names what made the assets; a reader asking for another stamp refuses the file.
    static std::vector<std::uint8_t> Write(const Contents& contents, std::uint64_t stamp);
    // Everything at once. False, with the reason, for a file that is truncated, damaged or of another stamp.
    static bool Read(const std::vector<std::uint8_t>& bytes, std::uint64_t stamp, Contents& out, std::string& error);
    // The index of `size` bytes of a stream, checked as Read checks the whole.
    static bool ReadIndex(std::istream& in, std::uint64_t size, std::uint64_t stamp, Index& out, std::string& error);
    // One picture's pixels from the stream the index was read from; null when they can't be read.
    static std::shared_ptr<const Texture> LoadPicture(std::istream& in, const Index::Picture& picture);
    // The picture's RGBA pixels into `rgba`; false when the file is shorter than the index says.
    static bool ReadPixels(std::istream& in, const Index::Picture& picture, std::vector<std::uint8_t>& rgba);
    // The sound's samples into `samples`; false when the file is shorter than the index says.
    static bool ReadSamples(std::istream& in, const Index::Sound& sound, std::vector<std::int16_t>& samples);
};

}  // namespace zubo
