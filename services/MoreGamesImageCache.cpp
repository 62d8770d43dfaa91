/*
 * Keeps pictures as files and hands them back as textures, with one set of checks guarding both
 * directions. Save and SaveAndDecode go through Keep, which checks and decodes the bytes and then
 * writes them unchanged. LoadPicture reads the file through Load and runs the same checks again
 * before giving out a texture. The object holds no picture of its own, so every load reads the
 * disk again.
 */
#include "services/MoreGamesImageCache.h"

#include "platform/DebugLog.h"
#include "platform/FileSystem.h"
#include "platform/PngCodec.h"

namespace zubo {

namespace {

constexpr const char* kFolder = "data/Images";

std::vector<std::uint8_t> AsBytes(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

// The picture the bytes hold when they may be cached and shown; otherwise why not.
std::optional<Texture> Checked(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    constexpr std::size_t kMaxBytes = MoreGamesImageCache::kMaxBytes;
    constexpr int kMaxSide = MoreGamesImageCache::kMaxSide;
    if (bytes.empty()) {
        problem = "the answer is empty";
        return std::nullopt;
    }
    // The limit itself is allowed: 4 * 1024 * 1024 = 4194304 bytes pass and 4194305 are refused.
    if (bytes.size() > kMaxBytes) {
        problem = "the picture has " + std::to_string(bytes.size()) + " bytes, more than " + std::to_string(kMaxBytes);
        return std::nullopt;
    }
    // The header's size is checked before anything is decoded.
    const auto size = PngCodec::PictureSize(bytes);
    if (!size) {
        problem = "the answer is not a PNG picture";
        return std::nullopt;
    }
    const auto [width, height] = *size;
    // Both sides are bounded so that a small file cannot claim a huge picture: 2048 x 2048 goes on
    // to the decoder, 2049 x 1 stops here.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        problem = "the picture's size " + std::to_string(width) + " x " + std::to_string(height) + " is out of bounds";
        return std::nullopt;
    }
    auto picture = PngCodec::Decode(bytes);
    if (!picture) problem = "the picture does not decode";
    return picture;
}

}  // namespace

std::string MoreGamesImageCache::PathFor(int index) const {
    return FileSystem::Join(FileSystem::Join(files_.persistentDataPath(), kFolder), "logo" + std::to_string(index));
}

std::optional<std::vector<std::uint8_t>> MoreGamesImageCache::Load(int index) const {
    const std::string path = PathFor(index);
    // Tested apart from the file so the log tells an absent cache folder from a single position
    // with no picture.
    if (!files_.DirectoryExists(FileSystem::Join(files_.persistentDataPath(), kFolder))) {
        log_.Log("Directory does not exist", DebugLog::kWarningChannel);
        return std::nullopt;
    }
    if (!files_.Exists(path)) {
        log_.Log("File does not exist");
        return std::nullopt;
    }
    auto bytes = files_.ReadBytes(path);
    if (!bytes) {
        log_.Log("Failed To Load Data from: " + path, DebugLog::kWarningChannel);
        log_.Log("Error: " + files_.lastError(), DebugLog::kWarningChannel);
        return std::nullopt;
    }
    log_.Log("Loaded Data from: " + path);
    return bytes;
}

std::shared_ptr<const Texture> MoreGamesImageCache::LoadPicture(int index) const {
    const auto bytes = Load(index);
    if (!bytes) return nullptr;
    // Written only after the checks, but the file may have been changed since.
    std::string problem;
    auto picture = Checked(*bytes, problem);
    if (!picture) {
        log_.Log("Cached picture " + std::to_string(index) + " is unusable: " + problem);
        return nullptr;
    }
    return std::make_shared<const Texture>(std::move(*picture));
}

int MoreGamesImageCache::CountCached() const {
    int count = 0;
    // Each position is read and decoded in full, so a file that exists but fails the checks is not
    // counted.
    for (int i = 0; i < kSlots; ++i) count += LoadPicture(i) ? 1 : 0;
    return count;
}

std::string MoreGamesImageCache::Problem(const std::string& bytes) {
    std::string problem;
    // The picture is dropped; problem stays empty on success because Checked writes to it only
    // when it refuses.
    Checked(AsBytes(bytes), problem);
    return problem;
}

bool MoreGamesImageCache::Save(int index, const std::string& bytes) const {
    bool written = false;
    Keep(index, bytes, written);
    return written;
}

std::shared_ptr<const Texture> MoreGamesImageCache::SaveAndDecode(int index, const std::string& bytes) const {
    bool written = false;
    return Keep(index, bytes, written);
}

// Has three outcomes: null with written false when the checks fail, a picture with written false
// when only the storing fails, and a picture with written true. Callers must pass written as
// false, since it is assigned only at the write.
std::shared_ptr<const Texture> MoreGamesImageCache::Keep(int index, const std::string& bytes, bool& written) const {
    const std::string path = PathFor(index);
    auto refuse = [&](const std::string& why) {
        log_.Log("Failed To Save Data to: " + path, DebugLog::kWarningChannel);
        log_.Log("Error: " + why, DebugLog::kWarningChannel);
    };
    std::string problem;
    auto picture = Checked(AsBytes(bytes), problem);
    if (!picture) {
        refuse(problem);
        return nullptr;
    }
    // Comes after the checks so that a good picture is still returned for a negative index.
    // Positions from kSlots up are written too, though CountCached looks only at 0 to 3.
    if (index < 0) {
        refuse("no cache position " + std::to_string(index));
        return std::make_shared<const Texture>(std::move(*picture));
    }
    written = files_.WriteBytes(path, AsBytes(bytes));
    if (written)
        log_.Log("Saved Data to: " + path);
    else
        refuse(files_.lastError());
    return std::make_shared<const Texture>(std::move(*picture));
}

}  // namespace zubo
