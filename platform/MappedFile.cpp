/*
 * Maps a whole regular file read-only and owns that mapping until it is closed, moved away or
 * destroyed. Null data with size 0 is the closed state.
 */
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zubo {

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Unmaps the current file before its address is overwritten; the self check above keeps a
        // self-move from losing its mapping.
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bool MappedFile::Open(const std::string& path, std::string& error) {
    // Drops any earlier mapping first, so a failed Open leaves the object closed.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // A directory can be opened read-only too, and mmap refuses a length of 0, so both are turned
    // away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        error = "not a readable file with content";
        ::close(fd);
        return false;
    }
    void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved before close, which may overwrite errno.
    const int mapError = errno;
    ::close(fd);  // the mapping keeps the file
    if (map == MAP_FAILED) {
        error = std::strerror(mapError);
        return false;
    }
    data_ = static_cast<const char*>(map);
    size_ = static_cast<std::size_t>(info.st_size);
    return true;
}

void MappedFile::Close() {
    if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace zubo
