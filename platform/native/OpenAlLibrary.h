#pragma once

// The OpenAL headers come with AL_NO_PROTOTYPES (set by the build): the functions below are
// pointers this class fills, so the same calls read as plain OpenAL.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace zubo {

// OpenAL, loaded when sound is first wanted instead of linked. A program linked with it carries
// its dependencies (ALSA, sndio, ...) in the search scope of every library loaded after it, and the
// GL driver's loading, at every start, grew slower by several milliseconds for it.
class OpenAlLibrary {
public:
    // Loads the library once; false (with the reason) when it is not installed or lacks a function.
    static bool Load(std::string& error);
};

namespace openal {

extern LPALCOPENDEVICE alcOpenDevice;
extern LPALCCLOSEDEVICE alcCloseDevice;
extern LPALCCREATECONTEXT alcCreateContext;
extern LPALCDESTROYCONTEXT alcDestroyContext;
extern LPALCMAKECONTEXTCURRENT alcMakeContextCurrent;
extern LPALCGETSTRING alcGetString;
extern LPALGETERROR alGetError;
extern LPALGENSOURCES alGenSources;
extern LPALDELETESOURCES alDeleteSources;
extern LPALSOURCEI alSourcei;
extern LPALSOURCEF alSourcef;
extern LPALSOURCE3F alSource3f;
extern LPALGETSOURCEI alGetSourcei;
extern LPALSOURCEPLAY alSourcePlay;
extern LPALSOURCESTOP alSourceStop;
extern LPALLISTENERF alListenerf;
extern LPALGENBUFFERS alGenBuffers;
extern LPALDELETEBUFFERS alDeleteBuffers;
extern LPALBUFFERDATA alBufferData;

}  // namespace openal

}  // namespace zubo
