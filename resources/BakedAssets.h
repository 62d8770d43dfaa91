#pragma once

#include "resources/AssetArchive.h"

#include <string>

namespace zubo {

// The archive of pictures and sounds the build made, found next to the program or in the build's
// asset folder and read once per process. Without it the game draws and synthesizes at start-up.
class BakedAssets {
public:
    static constexpr const char* kFileName = "zubo-assets.bin";
    // Bumped whenever the archive's layout changes.
    static constexpr std::uint64_t kStamp = 1;

    // The archive's contents; null when there is none or it can't be used.
    static const AssetArchive::Contents* Get();
    // Why Get() is null, for the debug log; empty when the archive was read.
    static const std::string& problem();

private:
    struct State {
        AssetArchive::Contents contents;
        bool loaded = false;
        std::string problem;
    };
    static const State& Load();
};

}  // namespace zubo
