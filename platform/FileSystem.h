#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// File access for the game. Paths are used as given (build them with Join from the two folders).
// Nothing throws: a failure returns false or nullopt and leaves its reason in lastError().
class FileSystem {
public:
    // Empty folders mean the user's XDG folders. Neither folder is created until something is written there.
    FileSystem(std::string dataFolder, std::string cacheFolder);

    // Kept between runs.
    const std::string& persistentDataPath() const { return data_; }
    // May be cleared by the user or the system at any time.
    const std::string& temporaryCachePath() const { return cache_; }

    // A file (not a folder) at path.
    bool Exists(const std::string& path) const;
    bool DirectoryExists(const std::string& path) const;

    std::optional<std::string> ReadText(const std::string& path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) const;

    // Replace the file in one step (a crash leaves the old content or the new), creating its folder.
    bool WriteText(const std::string& path, std::string_view text) const;
    bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const;

    // Removes a file; true when no file is left at path, also when there was none. Never removes a folder.
    bool Delete(const std::string& path) const;
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    bool CreateDirectory(const std::string& path) const;

    // folder/name; an absolute name stands alone.
    static std::string Join(std::string_view folder, std::string_view name);

    // Why the last failing call failed.
    const std::string& lastError() const { return lastError_; }

private:
    bool Failed(std::string reason) const;

    std::string data_;
    std::string cache_;
    mutable std::string lastError_;
};

}  // namespace zubo
