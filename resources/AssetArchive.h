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

    // `stamp` names what made the assets; a reader asking for another stamp refuses the file.
    static std::vector<std::uint8_t> Write(const Contents& contents, std::uint64_t stamp);
    // False, with the reason, for a file that is truncated, damaged or of another stamp.
    static bool Read(const std::vector<std::uint8_t>& bytes, std::uint64_t stamp, Contents& out, std::string& error);
    // The same from `size` bytes of a stream, read straight into the pictures and sounds.
    static bool Read(std::istream& in, std::uint64_t size, std::uint64_t stamp, Contents& out, std::string& error);
};

}  // namespace zubo
