#include "platform/native/GlTextureCache.h"

#include "platform/DebugLog.h"

#include <GLES2/gl2.h>

#include <algorithm>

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

void Premultiply(const std::vector<std::uint8_t>& straight, std::vector<std::uint8_t>& out) {
    out.resize(straight.size());
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        for (std::size_t c = 0; c < 3; ++c) out[i + c] = static_cast<std::uint8_t>((straight[i + c] * a + 127u) / 255u);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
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
    const bool ok = texture.width > 0 && texture.height > 0 && texture.width <= maxSize_ && texture.height <= maxSize_ &&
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
    if (!texture || !Usable(*texture)) return white_;
    auto [it, fresh] = entries_.try_emplace(texture->uid());
    Entry& entry = it->second;
    if (fresh) {
        entry.name = NewTexture();
        Upload(*texture, entry);
    } else if (entry.revision != texture->revision) {
        glBindTexture(GL_TEXTURE_2D, entry.name);
        Upload(*texture, entry);
    }
    entry.lastUsed = frame_;
    return entry.name;
}

// Expects the entry's texture bound.
void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    Premultiply(texture.rgba, scratch_);
    if (entry.width == texture.width && entry.height == texture.height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    entry.width = texture.width;
    entry.height = texture.height;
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
