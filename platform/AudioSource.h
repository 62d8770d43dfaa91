#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

#include <memory>

namespace zubo {

// Plays sounds from a scene object through the engine's audio system. Disabling or destroying
// the source stops what it plays.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings, not the playing state: it plays on awake again.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Plays the clip the first time the source becomes active.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

    // Starts the clip from the beginning, replacing the one playing.
    void Play();
    // Plays a clip once beside the main one; Stop ends it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    // Whether the main clip plays; a one-shot does not count.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it does not play.
    float time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool awakePlayDone_ = false;
};

}  // namespace zubo
