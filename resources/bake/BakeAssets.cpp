// Build step: draws every picture and synthesizes every sound once, into the archive the game
// loads at start-up.
#include "platform/FileSystem.h"
#include "resources/AssetArchive.h"
#include "resources/BakedAssets.h"
#include "resources/PictureBank.h"
#include "resources/SoundBank.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zubo_bake_assets OUT\n");
        return 2;
    }
    zubo::AssetArchive::Contents contents{zubo::PictureBank::Draw(), zubo::SoundBank::Synthesize()};
    const auto bytes = zubo::AssetArchive::Write(contents, zubo::BakedAssets::kStamp);
    const zubo::FileSystem files("", "");
    if (!files.WriteBytes(argv[1], bytes)) {
        std::fprintf(stderr, "zubo_bake_assets: %s\n", files.lastError().c_str());
        return 1;
    }
    return 0;
}
