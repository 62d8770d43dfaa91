#pragma once

#include "platform/AudioClip.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zubo {

// One OpenAL buffer per clip, 16-bit mono, made on the clip's first play. Clips are found by
// address; the weak pointer beside it tells a clip that is still alive from a new one that came
// to the same address after the first was freed.
class OpenAlClipBuffers {
public:
    OpenAlClipBuffers() = default;
    ~OpenAlClipBuffers() { Clear(); }
    OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
    OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

    // 0 for a clip with no samples to play.
    unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // Deletes the buffers of freed clips that no source holds any more.
    void DropFreed(const std::function<bool(unsigned int buffer)>& inUse);
    // Deletes every buffer; no source may hold one.
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        unsigned int buffer = 0;
    };
    std::unordered_map<const AudioClip*, Entry> entries_;
    // Buffers whose clip went while a source still played them, deleted once it stops.
    std::vector<unsigned int> orphans_;
};

}  // namespace zubo
