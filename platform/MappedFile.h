#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zubo {

// A file mapped read-only into memory: only the parts read are loaded, and they stay shared with
// the system's file cache. Empty when the file can't be mapped.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False, with the reason, for a missing, unreadable or empty file.
    bool Open(const std::string& path, std::string& error);
    std::string_view bytes() const { return {data_, size_}; }

private:
    void Close();
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace zubo
