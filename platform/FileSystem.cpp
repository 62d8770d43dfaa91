/*
 * Gives the game file access that reports failure through return values: std::filesystem calls
 * take an error_code, and reads and writes go through AtomicFile. The byte versions wrap the text
 * ones. Failed stores the reason in the mutable lastError_ and returns false, so it can end a
 * return expression; Exists and DirectoryExists answer false without a reason. A success does not
 * clear an older reason.
 */
#include "platform/FileSystem.h"

#include "platform/AtomicFile.h"
#include "platform/DataFolders.h"

#include <filesystem>
#include <system_error>

namespace zubo {

namespace fs = std::filesystem;

FileSystem::FileSystem(std::string dataFolder, std::string cacheFolder)
    : data_(dataFolder.empty() ? DataFolders::PersistentDataFolder() : std::move(dataFolder)),
      cache_(cacheFolder.empty() ? DataFolders::CacheFolder() : std::move(cacheFolder)) {}

bool FileSystem::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> FileSystem::ReadText(const std::string& path) const {
    std::string error;
    auto text = AtomicFile::Read(path, &error);
    if (!text) Failed("cannot read " + path + ": " + error);
    return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path) const {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool FileSystem::WriteText(const std::string& path, std::string_view text) const {
    std::string error;
    // Failed runs only when the write did not succeed.
    return AtomicFile::Write(path, text, &error) || Failed(error);
}

bool FileSystem::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
    return WriteText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool FileSystem::Delete(const std::string& path) const {
    std::error_code ec;
    // Looks at a link itself, not its target, so a link to a folder is removed and the folder
    // stays.
    const fs::file_status status = fs::symlink_status(path, ec);
    // Tested before ec, because a missing path may set ec as well.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) return Failed("cannot delete " + path + ": " + ec.message());
    if (fs::is_directory(status)) return Failed("will not delete the folder " + path);
    fs::remove(path, ec);
    return !ec || Failed("cannot delete " + path + ": " + ec.message());
}

bool FileSystem::CreateDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return Failed("cannot create the folder " + path + ": " + ec.message());
    // Looks at the path again, since create_directories also returns false when the folder was
    // already there.
    return DirectoryExists(path) || Failed("cannot create the folder " + path);
}

std::string FileSystem::Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return (fs::path(folder) / fs::path(name)).string();
}

bool FileSystem::Failed(std::string reason) const {
    lastError_ = std::move(reason);
    return false;
}

}  // namespace zubo
