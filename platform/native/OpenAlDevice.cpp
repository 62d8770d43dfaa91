/*
 * Plays voices on a fixed pool of OpenAL sources. Open loads the library, opens the device, makes
 * a context current and only then creates the sources, since source calls act on the current
 * context. StartVoice gets a buffer from the clip cache, takes a slot and starts its source; the
 * other voice calls look the slot up by voice id. A slot keeps its voice and buffer after the
 * sound runs out, until it is reused or stopped, and the clip cache consults those slots before
 * deleting a buffer.
 */
#include "platform/native/OpenAlDevice.h"

#include "platform/DebugLog.h"
#include "platform/native/OpenAlLibrary.h"

#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>

namespace zubo {

using namespace openal;

struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

namespace {

// OpenAL refuses a negative gain, so negatives become 0, and NaN becomes silence. There is no
// upper limit here: -0.5 gives 0, 1.5 stays 1.5.
float Gain(float volume) { return std::isnan(volume) ? 0.0f : std::max(volume, 0.0f); }

// No effect sends: the game uses no effects, and OpenAL Soft keeps a send's filters and gains in
// each of its 256 voices, about a megabyte in all. The page's OpenAL has no such attribute.
const ALCint* ContextAttributes() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    // One key, its value 0, and the 0 that ends the list. Static, so the returned pointer stays
    // valid.
    static const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    return attributes;
#endif
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(DebugLog& log, std::string_view deviceName) {
    std::string missing;
    if (!OpenAlLibrary::Load(missing)) {
        log.Log("OpenAlDevice: " + missing + "; the game runs silent");
        return nullptr;
    }
    const std::string asked(deviceName);
    auto handles = std::make_unique<Handles>();
    // A null name asks OpenAL for the default output.
    handles->device = alcOpenDevice(asked.empty() ? nullptr : asked.c_str());
    if (!handles->device) {
        log.Log("OpenAlDevice: no sound output" + (asked.empty() ? std::string() : " named '" + asked + "'") +
                " can be opened; the game runs silent");
        return nullptr;
    }
    handles->context = alcCreateContext(handles->device, ContextAttributes());
    // A context may exist and still fail to become current, so the failure path destroys it if it
    // was made, then closes the device.
    if (!handles->context || alcMakeContextCurrent(handles->context) != ALC_TRUE) {
        log.Log("OpenAlDevice: the sound output opened but gave no context; the game runs silent");
        if (handles->context) alcDestroyContext(handles->context);
        alcCloseDevice(handles->device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(handles->device, ALC_DEVICE_SPECIFIER);
    std::unique_ptr<OpenAlDevice> opened(new OpenAlDevice(log, std::move(handles), name ? name : ""));
    opened->MakeSources();
    return opened;
}

OpenAlDevice::OpenAlDevice(DebugLog& log, std::unique_ptr<Handles> handles, std::string name)
    : log_(&log), handles_(std::move(handles)), name_(std::move(name)) {}

OpenAlDevice::~OpenAlDevice() {
    // Sources first: a buffer a source holds cannot be deleted.
    for (Slot& slot : slots_) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    slots_.clear();
    buffers_.Clear();
    // OpenAL wants a context released before it is destroyed, and a device closed only after its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles_->context);
    alcCloseDevice(handles_->device);
}

void OpenAlDevice::MakeSources() {
    // Clears an older error, so the check after the first alGenSources sees only that call's
    // result. The first failure ends the loop and the pool keeps the sources made so far, possibly
    // none.
    alGetError();
    for (int i = 0; i < kSources; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        // Every voice is heard as it is, neither placed nor faded by distance.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        slots_.push_back({source});
    }
    if (slots_.size() < static_cast<std::size_t>(kSources))
        log_->Log("OpenAlDevice: only " + std::to_string(slots_.size()) + " voices can play at once");
}

OpenAlDevice::Slot* OpenAlDevice::Find(VoiceId voice) {
    // Free slots carry voice 0, so a search for 0 would wrongly find one of them.
    if (voice == 0) return nullptr;
    const auto it = std::find_if(slots_.begin(), slots_.end(), [voice](const Slot& s) { return s.voice == voice; });
    return it == slots_.end() ? nullptr : &*it;
}

const OpenAlDevice::Slot* OpenAlDevice::Find(VoiceId voice) const {
    return const_cast<OpenAlDevice*>(this)->Find(voice);
}

// True for a free slot or a voice whose sound has run out. A loop doesn't end by itself, so it
// counts as unfinished without asking OpenAL.
bool OpenAlDevice::Finished(const Slot& slot) const {
    if (slot.voice == 0) return true;
    if (slot.loop) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

// The stop comes first because OpenAL refuses to change the buffer of a playing source. Detaching
// the buffer is what later allows it to be deleted.
void OpenAlDevice::Release(Slot& slot) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.buffer = 0;
    slot.voice = 0;
    slot.loop = false;
}

// A free source, else one whose clip ran out before the system said so, else the oldest
// non-looping voice's.
OpenAlDevice::Slot* OpenAlDevice::TakeSlot() {
    Slot* oldest = nullptr;
    for (Slot& slot : slots_) {
        if (Finished(slot)) return &slot;
        // A lower start number means an earlier start. With busy slots started at 5, 3 (looping)
        // and 7, the one at 5 is taken; if all loop, the result is null.
        if (!slot.loop && (!oldest || slot.started < oldest->started)) oldest = &slot;
    }
    return oldest;
}

void OpenAlDevice::StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // Keeps a voice id in at most one slot. It comes before the buffer check, so restarting a
    // voice with an unplayable clip still silences the old sound.
    if (Slot* playing = Find(voice)) Release(*playing);
    const unsigned int buffer = buffers_.BufferFor(clip);
    if (buffer == 0) return;
    Slot* slot = TakeSlot();
    if (!slot) {
        if (!reportedFull_) log_->Log("OpenAlDevice: every voice loops; a new sound is dropped");
        reportedFull_ = true;
        return;
    }
    // The slot may still hold a finished voice's buffer or be sounding the oldest voice; either is
    // cleared before the new buffer goes on.
    Release(*slot);
    slot->voice = voice;
    slot->buffer = buffer;
    slot->loop = loop;
    slot->started = ++starts_;
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot->source, AL_GAIN, Gain(volume));
    alSourcePlay(slot->source);
    // Done once the slot records its new buffer, so that one counts as in use. A buffer replaced
    // just above can be deleted here if its clip is gone.
    buffers_.DropFreed([this](unsigned int b) {
        return std::any_of(slots_.begin(), slots_.end(), [b](const Slot& s) { return s.buffer == b; });
    });
}

void OpenAlDevice::StopVoice(VoiceId voice) {
    if (Slot* slot = Find(voice)) Release(*slot);
}

void OpenAlDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (Slot* slot = Find(voice)) alSourcef(slot->source, AL_GAIN, Gain(volume));
}

void OpenAlDevice::SetMasterVolume(float volume) { alListenerf(AL_GAIN, Gain(volume)); }

// A voice that ran out can still have its slot, so finding it is not enough and OpenAL is asked
// for the state.
bool OpenAlDevice::IsVoicePlaying(VoiceId voice) const {
    const Slot* slot = Find(voice);
    if (!slot) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace zubo
