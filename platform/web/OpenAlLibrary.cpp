// The browser's OpenAL (Emscripten's, over Web Audio) is linked into the program: the pointers of
// OpenAlLibrary.h are its own functions, so the desktop's device and buffers run unchanged.
// The pointer types first: the browser's headers lack them.
#include "platform/web/OpenAlPointers.h"

#include "platform/native/OpenAlLibrary.h"

namespace zubo {

namespace openal {

LPALCOPENDEVICE alcOpenDevice = ::alcOpenDevice;
LPALCCLOSEDEVICE alcCloseDevice = ::alcCloseDevice;
LPALCCREATECONTEXT alcCreateContext = ::alcCreateContext;
LPALCDESTROYCONTEXT alcDestroyContext = ::alcDestroyContext;
LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = ::alcMakeContextCurrent;
LPALCGETSTRING alcGetString = ::alcGetString;
LPALGETERROR alGetError = ::alGetError;
LPALGENSOURCES alGenSources = ::alGenSources;
LPALDELETESOURCES alDeleteSources = ::alDeleteSources;
LPALSOURCEI alSourcei = ::alSourcei;
LPALSOURCEF alSourcef = ::alSourcef;
LPALSOURCE3F alSource3f = ::alSource3f;
LPALGETSOURCEI alGetSourcei = ::alGetSourcei;
LPALSOURCEPLAY alSourcePlay = ::alSourcePlay;
LPALSOURCESTOP alSourceStop = ::alSourceStop;
LPALLISTENERF alListenerf = ::alListenerf;
LPALGENBUFFERS alGenBuffers = ::alGenBuffers;
LPALDELETEBUFFERS alDeleteBuffers = ::alDeleteBuffers;
LPALBUFFERDATA alBufferData = ::alBufferData;

}  // namespace openal

bool OpenAlLibrary::Load(std::string& error) {
    error.clear();
    return true;
}

}  // namespace zubo
