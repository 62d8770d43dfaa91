/*
 * Opens the OpenAL library at run time and fills the function pointers that the device and clip
 * buffer code call as if they were linked. Load runs LoadAll once per process and keeps its
 * outcome, an empty string for success or a reason, for every later caller. Load must have
 * returned true before any of these pointers is called, as some may be null until then.
 */
#include "platform/native/OpenAlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace zubo {

namespace openal {

// Each pointer bears the name of the library function it is filled from, so a new one needs a
// definition here, a declaration in the header and a Resolve line in LoadAll.
LPALCOPENDEVICE alcOpenDevice = nullptr;
LPALCCLOSEDEVICE alcCloseDevice = nullptr;
LPALCCREATECONTEXT alcCreateContext = nullptr;
LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
LPALCGETSTRING alcGetString = nullptr;
LPALGETERROR alGetError = nullptr;
LPALGENSOURCES alGenSources = nullptr;
LPALDELETESOURCES alDeleteSources = nullptr;
LPALSOURCEI alSourcei = nullptr;
LPALSOURCEF alSourcef = nullptr;
LPALSOURCE3F alSource3f = nullptr;
LPALGETSOURCEI alGetSourcei = nullptr;
LPALSOURCEPLAY alSourcePlay = nullptr;
LPALSOURCESTOP alSourceStop = nullptr;
LPALLISTENERF alListenerf = nullptr;
LPALGENBUFFERS alGenBuffers = nullptr;
LPALDELETEBUFFERS alDeleteBuffers = nullptr;
LPALBUFFERDATA alBufferData = nullptr;

}  // namespace openal

namespace {

constexpr const char* kLibrary = "libopenal.so.1";

// The pointer's own type sets the cast. Only the first name not found is kept: if alGenSources and
// alBufferData are both absent, alGenSources is reported.
template <typename Function>
bool Resolve(void* library, const char* name, Function& into, std::string& missing) {
    into = reinterpret_cast<Function>(::dlsym(library, name));
    if (!into && missing.empty()) missing = name;
    return into != nullptr;
}

std::string LoadAll() {
    // Kept open for the life of the process: sources may play until the very end.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror can return null, which must not reach the string.
        const char* why = ::dlerror();
        return std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown reason");
    }
    using namespace openal;
    std::string missing;
    // The results are ignored because `missing` gathers the failure; the remaining lookups still
    // run after one fails.
    Resolve(library, "alcOpenDevice", alcOpenDevice, missing);
    Resolve(library, "alcCloseDevice", alcCloseDevice, missing);
    Resolve(library, "alcCreateContext", alcCreateContext, missing);
    Resolve(library, "alcDestroyContext", alcDestroyContext, missing);
    Resolve(library, "alcMakeContextCurrent", alcMakeContextCurrent, missing);
    Resolve(library, "alcGetString", alcGetString, missing);
    Resolve(library, "alGetError", alGetError, missing);
    Resolve(library, "alGenSources", alGenSources, missing);
    Resolve(library, "alDeleteSources", alDeleteSources, missing);
    Resolve(library, "alSourcei", alSourcei, missing);
    Resolve(library, "alSourcef", alSourcef, missing);
    Resolve(library, "alSource3f", alSource3f, missing);
    Resolve(library, "alGetSourcei", alGetSourcei, missing);
    Resolve(library, "alSourcePlay", alSourcePlay, missing);
    Resolve(library, "alSourceStop", alSourceStop, missing);
    Resolve(library, "alListenerf", alListenerf, missing);
    Resolve(library, "alGenBuffers", alGenBuffers, missing);
    Resolve(library, "alDeleteBuffers", alDeleteBuffers, missing);
    Resolve(library, "alBufferData", alBufferData, missing);
    return missing.empty() ? std::string() : std::string(kLibrary) + " lacks " + missing;
}

}  // namespace

bool OpenAlLibrary::Load(std::string& error) {
    static std::once_flag once;
    static std::string problem;
    // Threads that arrive during the first load wait for it to finish. A failure is remembered
    // too, so later calls give the same reason without trying again.
    std::call_once(once, [] { problem = LoadAll(); });
    error = problem;
    return problem.empty();
}

}  // namespace zubo
