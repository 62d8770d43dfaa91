#include "resources/BakedAssets.h"

#include "platform/DataFolders.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace zubo {

struct BakedAssets::State {
    AssetArchive::Index index;
    std::ifstream file;
    std::vector<std::shared_ptr<const Texture>> pictures;  // read so far, by index
    AssetArchive::SpriteMap sprites;                       // handed out so far, by path
    bool available = false;
    bool allRead = false;
    std::string problem;
};

namespace {

// The file is read from the threads that draw and play.
std::mutex& Reading() {
    static std::mutex reading;
    return reading;
}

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

// A picture is read from the archive when it is first drawn, not when its sprite is looked up: a
// scene holds every medal and every cell of its skin, and shows a few of them.
std::shared_ptr<const Texture> BakedAssets::LazyPicture(const AssetArchive::Index::Picture& picture) {
    auto texture = std::make_shared<Texture>();
    texture->width = static_cast<int>(picture.width);
    texture->height = static_cast<int>(picture.height);
    texture->SetPixelSource([picture](std::vector<std::uint8_t>& rgba) {
        // A picture that cannot be read stays empty; the renderers log it and draw plain colour.
        const std::lock_guard<std::mutex> lock(Reading());
        return AssetArchive::ReadPixels(Load().file, picture, rgba);
    });
    return texture;
}

// A sound's samples are read when a sound card first plays it: headless runs never do, and the
// window plays a few of them at launch.
void BakedAssets::MakeSoundsLazy(State& s) {
    for (auto& [key, clip] : s.index.clips) {
        auto lazy = std::make_shared<AudioClip>(*clip);
        lazy->SetSampleSource([sound = s.index.soundOf[key]](std::vector<std::int16_t>& samples) {
            const std::lock_guard<std::mutex> lock(Reading());
            return AssetArchive::ReadSamples(Load().file, sound, samples);
        });
        clip = std::move(lazy);
    }
}

BakedAssets::State& BakedAssets::Load() {
    static State state = [] {
        State s;
        for (const std::string& path : Candidates()) {
            std::error_code missing;
            const std::uintmax_t size = std::filesystem::file_size(path, missing);
            if (missing) continue;
            s.file.open(path, std::ios::binary);
            std::string error = "cannot open it";
            if (s.file && AssetArchive::ReadIndex(s.file, size, kStamp, s.index, error)) {
                s.available = true;
                s.pictures.resize(s.index.pictures.size());
                MakeSoundsLazy(s);
                return s;
            }
            s.problem = "asset archive " + path;
            s.problem += " not used: ";
            s.problem += error;
            return s;
        }
        // A program built without one (the page) has nothing to report.
        if (!Candidates().empty())
            s.problem = "no asset archive found; painting each picture when first shown and making the sounds now";
        return s;
    }();
    return state;
}

bool BakedAssets::available() { return Load().available; }

const std::string& BakedAssets::problem() { return Load().problem; }

std::shared_ptr<const Sprite> BakedAssets::FindSprite(std::string_view wanted) {
    State& s = Load();
    const std::string path(wanted);
    if (const auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
    const auto meta = s.index.sprites.find(path);
    if (meta == s.index.sprites.end()) return nullptr;
    auto sprite = std::make_shared<Sprite>(*meta->second);
    if (const auto at = s.index.pictureOf.find(path); at != s.index.pictureOf.end()) {
        std::shared_ptr<const Texture>& picture = s.pictures[at->second];
        if (!picture) picture = LazyPicture(s.index.pictures[at->second]);
        sprite->texture = picture;
    }
    return s.sprites.emplace(path, std::move(sprite)).first->second;
}

const AssetArchive::SpriteMap& BakedAssets::AllSprites() {
    State& s = Load();
    if (!s.allRead) {
        for (const auto& [path, meta] : s.index.sprites) {
            const std::shared_ptr<const Sprite> sprite = FindSprite(path);
            if (sprite && sprite->texture) sprite->texture->EnsurePixels();
        }
        s.allRead = true;
    }
    return s.sprites;
}

const AssetArchive::ClipMap& BakedAssets::Clips() { return Load().index.clips; }

}  // namespace zubo
