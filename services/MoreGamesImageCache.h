#pragma once

#include "platform/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zubo {

class DebugLog;
class FileSystem;

// The more-games pictures kept on disk so the buttons can show them offline: one file per button position,
// "data/Images/logo0" ... "logo3" under the persistent data folder for the row of four (a single button
// elsewhere takes a position past them), holding the bytes as the server sent them. Only a picture that passed the
// checks is written, so what is cached always decodes.
class MoreGamesImageCache {
public:
    static constexpr int kSlots = 4;
    static constexpr std::size_t kMaxBytes = std::size_t{4} * 1024u * 1024u;
    static constexpr int kMaxSide = 2048;

    MoreGamesImageCache(const FileSystem& files, DebugLog& log) : files_(files), log_(log) {}

    // <data>/data/Images/logo<index>.
    std::string PathFor(int index) const;
    // The cached bytes; none (logged) without the folder or the file, or when it cannot be read.
    std::optional<std::vector<std::uint8_t>> Load(int index) const;
    // The cached picture decoded; null when there is none or it no longer decodes.
    std::shared_ptr<const Texture> LoadPicture(int index) const;
    // How many of positions 0..3 hold a readable picture (0 to 4).
    int CountCached() const;
    // Why `bytes` may not be cached (too large, not a picture, a side of 0 or above kMaxSide); empty when
    // it may.
    static std::string Problem(const std::string& bytes);
    // Writes the bytes for `index` when they pass the checks; otherwise logs why, leaves the cache as it
    // was and returns false.
    bool Save(int index, const std::string& bytes) const;
    // Save, giving back the picture to show: null only when the bytes failed the checks (a picture that
    // passed but could not be written still shows).
    std::shared_ptr<const Texture> SaveAndDecode(int index, const std::string& bytes) const;

private:
    std::shared_ptr<const Texture> Keep(int index, const std::string& bytes, bool& written) const;

    const FileSystem& files_;
    DebugLog& log_;
};

}  // namespace zubo
