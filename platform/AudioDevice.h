#pragma once

#include "platform/AudioClip.h"

#include <cstdint>
#include <memory>

namespace zubo {

// What a native sound backend implements. The audio system decides what plays and tells the device;
// voice ids are the system's. A non-looping voice the device finishes by itself is still stopped
// explicitly afterwards, so the device may free it then.
class AudioDevice {
public:
    using VoiceId = std::uint32_t;

    virtual ~AudioDevice() = default;
    virtual void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace zubo
