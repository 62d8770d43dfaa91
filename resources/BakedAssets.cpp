#include "resources/BakedAssets.h"

#include "platform/DataFolders.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace zubo {

namespace {

std::vector<std::string> Candidates() {
    std::vector<std::string> paths;
    const std::string folder = DataFolders::ExecutableFolder();
    if (!folder.empty()) paths.push_back(FileSystem::Join(folder, BakedAssets::kFileName));
#ifdef ZUBO_BUILD_ASSETS
    paths.emplace_back(ZUBO_BUILD_ASSETS);
#endif
    return paths;
}

}  // namespace

const BakedAssets::State& BakedAssets::Load() {
    static const State state = [] {
        State s;
        for (const std::string& path : Candidates()) {
            std::error_code missing;
            const std::uintmax_t size = std::filesystem::file_size(path, missing);
            if (missing) continue;
            // Read straight into the pictures: a copy of the whole file first would double the peak.
            std::ifstream in(path, std::ios::binary);
            std::string error = "cannot open it";
            if (in && AssetArchive::Read(in, size, kStamp, s.contents, error)) {
                s.loaded = true;
                return s;
            }
            s.problem = "asset archive " + path + " not used: " + error;
            return s;
        }
        s.problem = "no asset archive found; drawing the pictures and making the sounds now";
        return s;
    }();
    return state;
}

const AssetArchive::Contents* BakedAssets::Get() {
    const State& s = Load();
    return s.loaded ? &s.contents : nullptr;
}

const std::string& BakedAssets::problem() { return Load().problem; }

}  // namespace zubo
