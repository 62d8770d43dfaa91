#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zubo {

// Straight-alpha RGBA8 pixels, rows from the top. Headless sprites may carry none. A picture read
// from the asset archive gets its pixels on first use (EnsurePixels): until then only its size is
// set. Once a GPU holds its copy it may let them go again (ReleasePixels), to be read anew if asked.
// A GPU backend keeps an uploaded copy per texture, found by `uid` (every texture, copies included,
// gets its own) and refreshed when `revision` changes: code that changes pixels after the texture
// may have been drawn bumps it.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t revision = 0;
    // Every texel is white and only alpha varies (a glyph atlas): a GPU may keep two bytes a texel.
    bool whiteWithAlpha = false;

    Texture() = default;
    Texture(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0) {}
    Texture(const Texture& other)
        : width(other.width),
          height(other.height),
          rgba((other.EnsurePixels(), other.rgba)),
          revision(other.revision),
          whiteWithAlpha(other.whiteWithAlpha) {}
    Texture& operator=(const Texture& other) {
        other.EnsurePixels();
        width = other.width;
        height = other.height;
        rgba = other.rgba;
        pixelSource_ = nullptr;
        whiteWithAlpha = other.whiteWithAlpha;
        ++revision;
        return *this;
    }
    Texture(Texture&& other) noexcept
        : width(other.width),
          height(other.height),
          rgba(std::move(other.rgba)),
          revision(other.revision),
          whiteWithAlpha(other.whiteWithAlpha),
          pixelSource_(std::move(other.pixelSource_)),
          readAt_(other.readAt_) {}
    Texture& operator=(Texture&& other) noexcept {
        width = other.width;
        height = other.height;
        rgba = std::move(other.rgba);
        pixelSource_ = std::move(other.pixelSource_);
        readAt_ = other.readAt_;
        whiteWithAlpha = other.whiteWithAlpha;
        ++revision;
        return *this;
    }

    // Fills `rgba` when it is first asked for; a source that fails leaves the texture without pixels.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba)>;
    void SetPixelSource(PixelSource source) {
        pixelSource_ = std::move(source);
        readAt_ = kNotRead;
    }
    // Reads pixels still waiting in their source. True when the texture has its pixels.
    bool EnsurePixels() const {
        if (pixelSource_ && readAt_ == kNotRead) {
            readAt_ = revision;
            // The pixels are a cache of the source: reading them does not change what the texture shows.
            auto& pixels = const_cast<std::vector<std::uint8_t>&>(rgba);
            if (!pixelSource_(pixels)) pixels.clear();
        }
        return !rgba.empty();
    }
    // Frees pixels that their source can give again; pixels changed since they were read, or
    // without a source, stay.
    void ReleasePixels() const {
        if (!pixelSource_ || readAt_ != revision) return;
        Opaque();  // judged while the pixels are here
        std::vector<std::uint8_t>().swap(const_cast<std::vector<std::uint8_t>&>(rgba));
        readAt_ = kNotRead;
    }

    // Every alpha is 255, so the picture can be drawn without blending. Judged once per revision
    // while its pixels are known; a picture whose pixels were never read counts as not opaque.
    bool Opaque() const {
        Judge();
        return opaqueAt_ == revision && opaque_;
    }
    // Every texel a bilinear, edge-clamped sampler can read for texture coordinates in this box has
    // alpha 255: the quad sampling it can be drawn without blending. Judged on 4x4 blocks, so a
    // box near a translucent texel may be called translucent, never the other way round.
    bool RegionOpaque(float u0, float v0, float u1, float v1) const;

    std::uint64_t uid() const { return uid_; }
    std::uint8_t* Pixel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                     4u];
    }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                     4u];
    }

private:
    static std::uint64_t NextUid() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    static constexpr std::uint64_t kNotRead = ~std::uint64_t{0};
    std::uint64_t uid_ = NextUid();
    PixelSource pixelSource_;
    // The revision the pixels were read at, or kNotRead while they wait in the source.
    mutable std::uint64_t readAt_ = kNotRead;
    mutable std::uint64_t opaqueAt_ = kNotRead;  // the revision `opaque_` was judged at
    mutable bool opaque_ = false;
    // For a picture neither all opaque nor unread: a summed-area table over 4x4 blocks counting the
    // blocks that hold a translucent texel, (blocksX + 1) by (blocksY + 1), judged with `opaque_`.
    mutable std::vector<std::uint32_t> translucentBlocks_;
    mutable int blocksX_ = 0;

    void Judge() const;
    void CountTranslucentBlocks() const;
};

}  // namespace zubo
