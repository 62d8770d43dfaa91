#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace zubo {

// Straight-alpha RGBA8 pixels, rows from the top. Headless sprites may carry none.
// A GPU backend keeps an uploaded copy per texture, found by `uid` (every texture, copies included,
// gets its own) and refreshed when `revision` changes: code that changes pixels after the texture
// may have been drawn bumps it.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t revision = 0;

    Texture() = default;
    Texture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0) {}
    Texture(const Texture& other) : width(other.width), height(other.height), rgba(other.rgba), revision(other.revision) {}
    Texture& operator=(const Texture& other) {
        width = other.width;
        height = other.height;
        rgba = other.rgba;
        ++revision;
        return *this;
    }
    Texture(Texture&& other) noexcept
        : width(other.width), height(other.height), rgba(std::move(other.rgba)), revision(other.revision) {}
    Texture& operator=(Texture&& other) noexcept {
        width = other.width;
        height = other.height;
        rgba = std::move(other.rgba);
        ++revision;
        return *this;
    }

    std::uint64_t uid() const { return uid_; }
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u]; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u];
    }

private:
    static std::uint64_t NextUid() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t uid_ = NextUid();
};

}  // namespace zubo
