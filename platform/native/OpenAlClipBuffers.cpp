/*
 * Uploads a clip's samples to an OpenAL buffer on first request and returns that same buffer on
 * later ones. A buffer whose clip is gone moves from the map to the orphan list, and is deleted
 * once the caller's test finds no source holding it. The OpenAL functions must be loaded and a
 * context current before a clip is asked for.
 */
#include "platform/native/OpenAlClipBuffers.h"

#include "platform/native/OpenAlLibrary.h"

#include <algorithm>
#include <cmath>

namespace zubo {

using namespace openal;

namespace {}  // namespace

void OpenAlClipBuffers::Clear() {
    for (auto& [clip, entry] : entries_) alDeleteBuffers(1, &entry.buffer);
    if (!orphans_.empty()) alDeleteBuffers(static_cast<ALsizei>(orphans_.size()), orphans_.data());
    entries_.clear();
    orphans_.clear();
}

unsigned int OpenAlClipBuffers::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->sampleRate <= 0) return 0;
    auto it = entries_.find(clip.get());
    if (it != entries_.end()) {
        // A failed match means the address now belongs to another clip. The old buffer is
        // orphaned, not deleted, as a source may still hold it.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        orphans_.push_back(it->second.buffer);
        entries_.erase(it);
    }
    if (!clip->EnsureSamples()) return 0;
    alGetError();  // so the check below sees only this upload's error
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    entries_.emplace(clip.get(), Entry{clip, buffer});
    // The buffer has its copy now; a clip that can read its samples again frees its own.
    clip->ReleaseSamples();
    return buffer;
}

void OpenAlClipBuffers::DropFreed(const std::function<bool(unsigned int)>& inUse) {
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.clip.expired()) return false;
        orphans_.push_back(item.second.buffer);
        return true;
    });
    // Runs second, so buffers orphaned just above can go in the same call.
    std::erase_if(orphans_, [&inUse](unsigned int buffer) {
        if (inUse(buffer)) return false;
        alDeleteBuffers(1, &buffer);
        return true;
    });
}

}  // namespace zubo
