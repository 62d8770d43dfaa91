#pragma once

// The browser's OpenAL headers declare the functions but not the pointer types the desktop's
// OpenAlLibrary.h names; the web build includes this first into the sources that use it.
#include <AL/al.h>
#include <AL/alc.h>

typedef ALCdevice* (*LPALCOPENDEVICE)(const ALCchar*);
typedef ALCboolean (*LPALCCLOSEDEVICE)(ALCdevice*);
typedef ALCcontext* (*LPALCCREATECONTEXT)(ALCdevice*, const ALCint*);
typedef void (*LPALCDESTROYCONTEXT)(ALCcontext*);
typedef ALCboolean (*LPALCMAKECONTEXTCURRENT)(ALCcontext*);
typedef const ALCchar* (*LPALCGETSTRING)(ALCdevice*, ALCenum);
typedef ALenum (*LPALGETERROR)(void);
typedef void (*LPALGENSOURCES)(ALsizei, ALuint*);
typedef void (*LPALDELETESOURCES)(ALsizei, const ALuint*);
typedef void (*LPALSOURCEI)(ALuint, ALenum, ALint);
typedef void (*LPALSOURCEF)(ALuint, ALenum, ALfloat);
typedef void (*LPALSOURCE3F)(ALuint, ALenum, ALfloat, ALfloat, ALfloat);
typedef void (*LPALGETSOURCEI)(ALuint, ALenum, ALint*);
typedef void (*LPALSOURCEPLAY)(ALuint);
typedef void (*LPALSOURCESTOP)(ALuint);
typedef void (*LPALLISTENERF)(ALenum, ALfloat);
typedef void (*LPALGENBUFFERS)(ALsizei, ALuint*);
typedef void (*LPALDELETEBUFFERS)(ALsizei, const ALuint*);
typedef void (*LPALBUFFERDATA)(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei);
