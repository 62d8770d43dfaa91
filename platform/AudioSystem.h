#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/Ref.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class AudioSource;
class Clock;
class DebugLog;

// One play, as it was asked for. `volume` is the source's at the time (0 when muted); `time` is real time.
struct AudioPlay {
    std::string clip;
    std::string source;  // the object's name
    float volume = 1.0f;
    bool loop = false;
    float time = 0.0f;
};

// A sound currently playing: what a device mixes.
struct AudioVoice {
    AudioDevice::VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;
    float volumeScale = 1.0f;  // a one-shot's own factor on its source's volume
    float volume = 1.0f;       // what the device is told, before the master volume
    bool loop = false;
    bool oneShot = false;
    float startTime = 0.0f;  // real time
};

// Every sound the game plays goes through here. It keeps the latest plays (all of them when asked,
// for a tool that reports every sound) and the live voices, and drives a device when there is one. Sound runs on real
// time, so pausing the game leaves it playing.
class AudioSystem {
public:
    using VoiceId = AudioDevice::VoiceId;
    static constexpr std::size_t kDefaultKeep = 4096;

    AudioSystem(Clock& clock, DebugLog& log) : clock_(&clock), log_(&log) {}
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Null leaves the system headless. Voices already playing are not moved to the new device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }

    // Starts a voice for a source; one-shots play beside the source's main clip.
    VoiceId Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot = false,
                 float volumeScale = 1.0f);
    void Stop(VoiceId voice);
    void StopSource(const AudioSource& source);
    void StopAll();
    // Re-reads a source's volume and mute into its voices.
    void RefreshVolume(const AudioSource& source);

    bool IsPlaying(VoiceId voice);
    // Seconds into the clip; 0 once the voice has ended.
    float VoiceTime(VoiceId voice);
    // The source's main (not one-shot) voice, or null.
    const AudioVoice* MainVoice(const AudioSource& source);

    // Ends the voices whose clip ran out or whose source is gone. Every query above does this first.
    void Update();
    const std::vector<AudioVoice>& voices();
    const std::deque<AudioPlay>& history() const { return history_; }
    std::size_t PlayCount(std::string_view clip) const;
    void ClearHistory() { history_.clear(); }
    // The most plays kept in the history, the oldest going first; 0 keeps every play.
    void SetHistoryKeep(std::size_t plays);
    std::size_t historyKeep() const { return historyKeep_; }

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    static float ClipLength(const AudioClip& clip);

private:
    AudioVoice* FindVoice(VoiceId voice);
    bool HasEnded(const AudioVoice& voice) const;
    void EraseVoices(auto predicate);

    Clock* clock_;
    DebugLog* log_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioVoice> voices_;
    std::deque<AudioPlay> history_;
    std::size_t historyKeep_ = kDefaultKeep;
    float masterVolume_ = 1.0f;
    VoiceId nextVoice_ = 1;
};

}  // namespace zubo
