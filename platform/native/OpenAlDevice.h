#pragma once

#include "platform/AudioDevice.h"
#include "platform/native/OpenAlClipBuffers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class DebugLog;

// Plays the audio system's voices through OpenAL: a fixed pool of sources, one per voice, and a
// buffer per clip. OpenAL mixes on its own thread, so nothing here waits for sound. When every
// source is busy a new voice takes the one of the oldest non-looping voice; loops are never cut.
class OpenAlDevice : public AudioDevice {
public:
    static constexpr int kSources = 32;

    // Opens the named output, or the system's default when the name is empty. Null, with one log
    // line, when no output can be opened: the game then runs silent.
    static std::unique_ptr<OpenAlDevice> Open(DebugLog& log, std::string_view deviceName = {});
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    void StartVoice(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;

    // Whether OpenAL is sounding the voice right now.
    bool IsVoicePlaying(VoiceId voice) const;
    const std::string& name() const { return name_; }
    std::size_t sourceCount() const { return slots_.size(); }

    struct Handles;  // the implementation's: the OpenAL device and context

private:
    struct Slot {
        unsigned int source = 0;
        unsigned int buffer = 0;
        VoiceId voice = 0;  // 0 when free
        bool loop = false;
        std::uint64_t started = 0;
    };

    OpenAlDevice(DebugLog& log, std::unique_ptr<Handles> handles, std::string name);
    void MakeSources();
    Slot* Find(VoiceId voice);
    const Slot* Find(VoiceId voice) const;
    Slot* TakeSlot();
    bool Finished(const Slot& slot) const;
    static void Release(Slot& slot);

    DebugLog* log_;
    std::unique_ptr<Handles> handles_;
    std::string name_;
    std::vector<Slot> slots_;
    OpenAlClipBuffers buffers_;
    std::uint64_t starts_ = 0;
    bool reportedFull_ = false;
};

}  // namespace zubo
