#pragma once

#include "platform/Texture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zubo {

class DebugLog;

// The uploaded copies of the textures a renderer draws, found by the texture's uid and uploaded
// again when its revision changes. A picture that can read its pixels again lets them go once
// uploaded, so it is held once, on the GPU. Pixels are premultiplied on the way up, so blending works on
// premultiplied colour. A copy not drawn for kKeepFrames frames is deleted: a texture that is gone
// (its uid never comes back) frees its memory within about two seconds.
class GlTextureCache {
public:
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit GlTextureCache(DebugLog& log);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the 1x1 white texture that stands for "no texture". Needs the current context.
    void Init();
    // The GL texture to draw `texture` with, uploaded if needed; null, or a texture without
    // usable pixels, gives the white one.
    unsigned int Get(const Texture* texture);
    // Counts a frame and deletes what has not been drawn for too long.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }
    unsigned int white() const { return white_; }

private:
    struct Entry {
        unsigned int name = 0;
        std::uint32_t revision = 0;
        int width = 0;
        int height = 0;
        unsigned int format = 0;
        std::uint64_t lastUsed = 0;
    };

    bool Usable(const Texture& texture);
    void Upload(const Texture& texture, Entry& entry);

    DebugLog* log_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<std::uint8_t> scratch_;
    std::vector<std::uint64_t> reported_;  // uids already named in the log as unusable
    unsigned int white_ = 0;
    int maxSize_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace zubo
