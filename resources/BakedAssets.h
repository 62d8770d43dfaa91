#pragma once

#include "resources/AssetArchive.h"

#include <memory>
#include <string>
#include <string_view>

namespace zubo {

// The archive of pictures and sounds the build made, found next to the program or in the build's
// asset folder. Its index is read once per process; a picture's pixels only when the picture is
// first drawn, so pictures a run never shows (other skins, lessons, medals) cost nothing, and a
// sound's samples only when a sound card first plays it (AudioClip::EnsureSamples).
// Without the archive the game paints each picture when first shown (LazyPictures) and makes the sounds.
class BakedAssets {
public:
    static constexpr const char* kFileName = "zubo-assets.bin";
    // Bumped whenever the archive's layout changes.
    static constexpr std::uint64_t kStamp = 3;

    // Whether the archive was found and its index read (the first call reads it).
    static bool available();
    // Why available() is false, for the debug log; empty when the archive is in use or the build
    // has none to look for.
    static const std::string& problem();
    // A sprite, kept once asked for, whose pixels are read when first drawn; null for a path the
    // archive lacks. The game's thread only.
    static std::shared_ptr<const Sprite> FindSprite(std::string_view path);
    // Every picture, all read.
    static const AssetArchive::SpriteMap& AllSprites();
    static const AssetArchive::ClipMap& Clips();

private:
    struct State;
    static State& Load();
    static std::shared_ptr<const Texture> LazyPicture(const AssetArchive::Index::Picture& picture);
    static void MakeSoundsLazy(State& s);
};

}  // namespace zubo
