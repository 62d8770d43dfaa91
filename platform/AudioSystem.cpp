/*
 * Keeps the list of live voices, timed by the unscaled clock, and passes their starts, volumes and
 * stops to a device if there is one. Play adds a voice, and removals go through EraseVoices so the
 * device gets a matching stop. A voice's end is computed from its start time and clip length, not
 * reported by the device, so headless runs behave alike. Queries about live voices call Update
 * first, and the pointers they return last only until the list changes.
 */
#include "platform/AudioSystem.h"

#include "platform/AudioSource.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace zubo {

// A positive length wins; otherwise 22050 samples at 44100 per second give 0.5 seconds. A rate of
// zero or less skips the division.
float AudioSystem::ClipLength(const AudioClip& clip) {
    if (clip.length > 0.0f || clip.sampleRate <= 0) return clip.length;
    return static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = std::move(device);
    if (!device_) return;
    device_->SetMasterVolume(masterVolume_);
    // A device that comes late (the window opens it after the first frame) still plays what is
    // sounding: loops, and sounds that have not ended yet, from their start.
    for (const AudioVoice& v : voices_) device_->StartVoice(v.id, v.clip, v.volume, v.loop);
}

AudioSystem::VoiceId AudioSystem::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop,
                                       bool oneShot, float volumeScale) {
    if (!clip) {
        log_->Log("AudioSystem: no clip to play on '" + source.gameObject().name() + "'");
        // Ids count up from 1, so 0 can mean that no voice was started.
        return 0;
    }
    AudioVoice voice;
    voice.id = nextVoice_++;
    voice.source = Ref<AudioSource>(source);
    voice.volumeScale = volumeScale;
    // A source at 0.5 with a scale of 0.5 gives 0.25. The scale is also stored by itself so
    // RefreshVolume can redo this product; a muted source still gets a voice, at 0.
    voice.volume = source.effectiveVolume() * volumeScale;
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.startTime = clock_->unscaledTime();
    history_.push_back({clip->name, source.gameObject().name(), voice.volume, loop, voice.startTime});
    if (historyKeep_ != 0 && history_.size() > historyKeep_) history_.pop_front();
    // Must come before the clip is moved into the voice below.
    if (device_) device_->StartVoice(voice.id, clip, voice.volume, loop);
    voice.clip = std::move(clip);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioSystem::EraseVoices(auto predicate) {
    // The device hears of every end, natural or not, so it can free the voice.
    std::erase_if(voices_, [&](const AudioVoice& v) {
        // The predicate runs once for each voice, so the stop sent from inside it is not repeated.
        if (!predicate(v)) return false;
        if (device_) device_->StopVoice(v.id);
        return true;
    });
}

void AudioSystem::Stop(VoiceId voice) {
    EraseVoices([voice](const AudioVoice& v) { return v.id == voice; });
}

void AudioSystem::StopSource(const AudioSource& source) {
    // By identity, not through the Ref: a source stops its voices from OnDestroy while it is being retired.
    EraseVoices([&source](const AudioVoice& v) { return v.source.id() == source.id(); });
}

void AudioSystem::StopAll() {
    EraseVoices([](const AudioVoice&) { return true; });
}

void AudioSystem::RefreshVolume(const AudioSource& source) {
    for (AudioVoice& v : voices_) {
        if (v.source.id() != source.id()) continue;
        v.volume = source.effectiveVolume() * v.volumeScale;
        if (device_) device_->SetVoiceVolume(v.id, v.volume);
    }
}

bool AudioSystem::HasEnded(const AudioVoice& voice) const {
    if (!voice.source) return true;
    // A 2-second clip started at 10 ends once the clock reads 12. A loop ends only by a stop or
    // with its source.
    return !voice.loop && clock_->unscaledTime() - voice.startTime >= ClipLength(*voice.clip);
}

void AudioSystem::Update() {
    EraseVoices([this](const AudioVoice& v) { return HasEnded(v); });
}

AudioVoice* AudioSystem::FindVoice(VoiceId voice) {
    Update();
    const auto it =
        std::find_if(voices_.begin(), voices_.end(), [voice](const AudioVoice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioSystem::IsPlaying(VoiceId voice) { return FindVoice(voice) != nullptr; }

float AudioSystem::VoiceTime(VoiceId voice) {
    const AudioVoice* v = FindVoice(voice);
    if (!v) return 0.0f;
    const float elapsed = clock_->unscaledTime() - v->startTime;
    const float length = ClipLength(*v->clip);
    // Five seconds into a 2-second loop the position is 1. The length check avoids fmod by zero,
    // which would give NaN.
    return v->loop && length > 0.0f ? std::fmod(elapsed, length) : elapsed;
}

const AudioVoice* AudioSystem::MainVoice(const AudioSource& source) {
    Update();
    for (const AudioVoice& v : voices_)
        if (!v.oneShot && v.source.id() == source.id()) return &v;
    return nullptr;
}

const std::vector<AudioVoice>& AudioSystem::voices() {
    Update();
    return voices_;
}

void AudioSystem::SetHistoryKeep(std::size_t plays) {
    historyKeep_ = plays;
    while (historyKeep_ != 0 && history_.size() > historyKeep_) history_.pop_front();
}

// Counts by clip name among the plays still kept, so trimmed or cleared ones are missing.
std::size_t AudioSystem::PlayCount(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(history_.begin(), history_.end(), [clip](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioSystem::SetMasterVolume(float volume) {
    // Stored even without a device, since SetDevice hands it to the next one.
    masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->SetMasterVolume(masterVolume_);
}

}  // namespace zubo
