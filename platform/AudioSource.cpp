/*
 * Turns a component's settings and its enabling, disabling and destruction into calls on the
 * engine's audio system. The voices live there, so the source looks up its main voice whenever it
 * needs to know what is playing.
 */
#include "platform/AudioSource.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetVolume(float volume) {
    // NaN needs its own case because clamp would pass it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    engine().audio().RefreshVolume(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    engine().audio().RefreshVolume(*this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    engine().log().Log(std::string("AudioSource: cannot ") + what + " on inactive '" + gameObject().name() + "'");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioSystem& audio = engine().audio();
    // Ending the old main voice first keeps at most one per source, while one-shots play on.
    if (const AudioVoice* current = audio.MainVoice(*this)) audio.Stop(current->id);
    audio.Play(*this, clip_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    engine().audio().Play(*this, std::move(clip), false, true, volumeScale);
}

void AudioSource::Stop() { engine().audio().StopSource(*this); }

bool AudioSource::isPlaying() const { return engine().audio().MainVoice(*this) != nullptr; }

float AudioSource::time() const {
    AudioSystem& audio = engine().audio();
    const AudioVoice* v = audio.MainVoice(*this);
    return v ? audio.VoiceTime(v->id) : 0.0f;
}

void AudioSource::OnEnable() {
    if (awakePlayDone_) return;
    // Set even when there is nothing to play, so a clip assigned later is not started by the next
    // enabling.
    awakePlayDone_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace zubo
