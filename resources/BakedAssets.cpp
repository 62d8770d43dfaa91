#include "resources/BakedAssets.h"

#include "platform/DataFolders.h"
#include "platform/FileSystem.h"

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
        const FileSystem files("", "");
        for (const std::string& path : Candidates()) {
            if (!files.Exists(path)) continue;
            const auto bytes = files.ReadBytes(path);
            std::string error;
            if (bytes && AssetArchive::Read(*bytes, kStamp, s.contents, error)) {
                s.loaded = true;
                return s;
            }
            s.problem = "asset archive " + path + " not used: " + (bytes ? error : files.lastError());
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
