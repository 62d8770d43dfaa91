#include "platform/native/GlTextureCache.h"

#include "platform/DebugLog.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace zubo {

namespace {

GLuint NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The pixel rules every backend shares: bilinear, clamped to the edge, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// c × a / 255 rounded, without a division: the uploads of a first frame are megabytes.
inline std::uint8_t Scale(unsigned c, unsigned a) {
    const unsigned t = c * a + 128u;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Texels of an upload go through a small buffer a band of rows at a time, so a large picture
// costs no second copy of itself.
constexpr std::size_t kBandBytes = std::size_t{64} * 1024;

void Premultiply(const std::uint8_t* in, std::size_t pixels, std::uint8_t* to) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, to += 4) {
        const unsigned a = in[3];
        // Most texels of a picture are wholly opaque or wholly clear.
        if (a == 255u) {
            std::memcpy(to, in, 4);
        } else if (a == 0u) {
            std::memset(to, 0, 4);
        } else {
            to[0] = Scale(in[0], a);
            to[1] = Scale(in[1], a);
            to[2] = Scale(in[2], a);
            to[3] = static_cast<std::uint8_t>(a);
        }
    }
}

// Premultiplied white is (a, a, a, a): luminance and alpha both carry the coverage.
void LuminanceAlpha(const std::uint8_t* in, std::size_t pixels, std::uint8_t* to) {
    for (std::size_t i = 0; i < pixels; ++i, in += 4, to += 2) to[0] = to[1] = in[3];
}

}  // namespace

GlTextureCache::GlTextureCache(DebugLog& log) : log_(&log) {}

GlTextureCache::~GlTextureCache() {
    for (auto& [uid, entry] : entries_) glDeleteTextures(1, &entry.name);
    if (white_ != 0) glDeleteTextures(1, &white_);
}

void GlTextureCache::Init() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    white_ = NewTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

bool GlTextureCache::Usable(const Texture& texture) {
    texture.EnsurePixels();
    const bool ok =
        texture.width > 0 && texture.height > 0 && texture.width <= maxSize_ && texture.height <= maxSize_ &&
        texture.rgba.size() == static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u;
    if (!ok && std::find(reported_.begin(), reported_.end(), texture.uid()) == reported_.end()) {
        reported_.push_back(texture.uid());
        log_->Log("GlRenderer: texture " + std::to_string(texture.uid()) + " (" + std::to_string(texture.width) + "x" +
                  std::to_string(texture.height) + ", " + std::to_string(texture.rgba.size()) +
                  " bytes) cannot be uploaded; drawn as plain colour");
    }
    return ok;
}

unsigned int GlTextureCache::Get(const Texture* texture) {
    if (!texture) return white_;
    // An upload that is up to date needs no pixels: its picture may have let them go.
    if (auto it = entries_.find(texture->uid()); it != entries_.end() && it->second.revision == texture->revision) {
        it->second.lastUsed = frame_;
        return it->second.name;
    }
    if (!Usable(*texture)) return white_;
    auto [it, fresh] = entries_.try_emplace(texture->uid());
    Entry& entry = it->second;
    if (fresh)
        entry.name = NewTexture();
    else
        glBindTexture(GL_TEXTURE_2D, entry.name);
    Upload(*texture, entry);
    // The GPU has its copy now; a picture that can be read again frees its own.
    texture->ReleasePixels();
    entry.lastUsed = frame_;
    return entry.name;
}

// Expects the entry's texture bound.
void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    const GLenum format = texture.whiteWithAlpha ? GL_LUMINANCE_ALPHA : GL_RGBA;
    const std::size_t texelBytes = texture.whiteWithAlpha ? 2u : 4u;
    if (entry.width != texture.width || entry.height != texture.height || entry.format != format)
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), texture.width, texture.height, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
    // Rows of two-byte texels need not start on four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::size_t rowTexels = static_cast<std::size_t>(texture.width);
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / (rowTexels * 4u)));
    scratch_.resize(rowTexels * texelBytes * static_cast<std::size_t>(std::min(bandRows, texture.height)));
    for (int y = 0; y < texture.height; y += bandRows) {
        const int rows = std::min(bandRows, texture.height - y);
        const std::uint8_t* from = texture.rgba.data() + rowTexels * 4u * static_cast<std::size_t>(y);
        const std::size_t texels = rowTexels * static_cast<std::size_t>(rows);
        if (texture.whiteWithAlpha)
            LuminanceAlpha(from, texels, scratch_.data());
        else
            Premultiply(from, texels, scratch_.data());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, texture.width, rows, format, GL_UNSIGNED_BYTE, scratch_.data());
    }
    entry.width = texture.width;
    entry.height = texture.height;
    entry.format = format;
    entry.revision = texture.revision;
}

void GlTextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        if (frame_ - entry.lastUsed <= kKeepFrames) return false;
        glDeleteTextures(1, &entry.name);
        return true;
    });
}

}  // namespace zubo
