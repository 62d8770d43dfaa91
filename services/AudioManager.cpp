/*
 * Makes one child audio source per sound and plays them under two preferences, one for effects and
 * one for music, both on until stored otherwise. Awake builds the sources from a table that ties
 * each clip field to its player field. Start then schedules the bird calls that serve as
 * background music, which needs the bird list Awake filled. Switching the music off mutes the
 * birds and leaves their schedule running.
 */
#include "services/AudioManager.h"

#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "resources/AssetPaths.h"
#include "services/KeepFirstInstance.h"
#include "services/PlayerPrefsKey.h"

#include <array>

namespace zubo {
namespace {

// Names and member pointers for one sound, so a single loop can load every clip and fill every
// player.
struct PlayerField {
    const char* clipName;
    const char* playerName;
    std::shared_ptr<const AudioClip> AudioManager::*clip;
    Ref<AudioSource> AudioManager::*player;
};

// For Click this gives "clipClick", "audioClick" and pointers to the members clipClick and
// audioClick, so an entry compiles only if both members exist.
#define ZUBO_AUDIO_FIELD(name) \
    PlayerField { "clip" #name, "audio" #name, &AudioManager::clip##name, &AudioManager::audio##name }

// In declaration order: the players are made in this order.
const std::array<PlayerField, 21> kFields = {
    ZUBO_AUDIO_FIELD(Click),         ZUBO_AUDIO_FIELD(GameOver),
    ZUBO_AUDIO_FIELD(OutOfLine),     ZUBO_AUDIO_FIELD(NewBonus),
    ZUBO_AUDIO_FIELD(Bird1),         ZUBO_AUDIO_FIELD(Bird2),
    ZUBO_AUDIO_FIELD(Button1),       ZUBO_AUDIO_FIELD(CreateAreaBlaster),
    ZUBO_AUDIO_FIELD(CreateBlaster), ZUBO_AUDIO_FIELD(CreateBonus),
    ZUBO_AUDIO_FIELD(MultipleLine),  ZUBO_AUDIO_FIELD(Mystery),
    ZUBO_AUDIO_FIELD(Whosh),         ZUBO_AUDIO_FIELD(WoodDrop),
    ZUBO_AUDIO_FIELD(WoodPlace1),    ZUBO_AUDIO_FIELD(WoodPlace2),
    ZUBO_AUDIO_FIELD(WoodPlace3),    ZUBO_AUDIO_FIELD(CameraClick),
    ZUBO_AUDIO_FIELD(UIDecline),     ZUBO_AUDIO_FIELD(BigBonus),
    ZUBO_AUDIO_FIELD(Touch),
};

#undef ZUBO_AUDIO_FIELD

constexpr const char* kBirdCall = "PlayRandomBirdSound";
constexpr float kFirstBirdDelay = 4.0f;

}  // namespace

Ref<AudioManager> AudioManager::instance;

GameObject& AudioManager::Create(Engine& engine) { return MakeServiceObject<AudioManager>(engine, "AudioManager"); }

std::string AudioManager::ClipPath(std::string_view clipField) { return AssetPaths::Clip(clipField); }

std::vector<std::string> AudioManager::ClipPaths() {
    std::vector<std::string> paths;
    paths.reserve(std::size(kFields));
    for (const PlayerField& f : kFields) paths.push_back(ClipPath(f.clipName));
    return paths;
}

void AudioManager::Awake() {
    // A duplicate leaves before it creates any players.
    if (!KeepFirstInstance(instance, *this)) return;
    CreatePlayers();
}

void AudioManager::Start() {
    RunBackgroundMusic();
    // Applies the stored setting to the bird volumes. The value is written back too, so anything
    // stored other than 1 counts as off and becomes 0.
    if (CheckBGMusicIsOn() == 1)
        BgMusicOn();
    else
        BgMusicOff();
    if (CheckSoundIsOn() == 1)
        SoundOn();
    else
        SoundOff();
}

void AudioManager::CreatePlayers() {
    for (const PlayerField& f : kFields) {
        auto& clip = this->*f.clip;
        // A clip that is already set is kept; only an empty field is looked up by its path.
        if (!clip) clip = engine().resources().FindClip(ClipPath(f.clipName));
        this->*f.player = AddAudio(f.playerName, clip, false, false, 1.0f);
    }
    // Filled after the loop because the lists copy the references, which are empty until the
    // players exist.
    listBirdSound = {audioBird1, audioBird2};
    listWoodPlaceSound = {audioWoodPlace1, audioWoodPlace2, audioWoodPlace3};
}

AudioSource& AudioManager::AddAudio(std::string name, std::shared_ptr<const AudioClip> clip, bool loop, bool playAwake,
                                    float vol) {
    // Inside a construction the source wakes with its settings, so play-on-start sees the clip.
    auto scope = engine().BeginConstruction();
    GameObject& holder = engine().CreateObject(std::move(name), &gameObject());
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(loop);
    source.SetPlayOnAwake(playAwake);
    source.SetVolume(vol);
    return source;
}

bool AudioManager::CanPlay(const Ref<AudioSource>& audioSource) const {
    // A player without a clip was reported when it was made; asking it to play is not news.
    return audioSource && audioSource->clip();
}

void AudioManager::PlayAudio(const Ref<AudioSource>& audioSource) {
    if (CheckSoundIsOn() == 1 && CanPlay(audioSource)) audioSource->Play();
}

void AudioManager::PlayAudioWoodPlace() {
    // Without this an empty list would leave no index to draw.
    if (listWoodPlaceSound.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(listWoodPlaceSound.size()));
    PlayAudio(listWoodPlaceSound[static_cast<std::size_t>(pick)]);
}

// Skips the sound setting. The bird calls come through here, as their volume already follows the
// music setting.
void AudioManager::PlayAudioAlways(const Ref<AudioSource>& audioSource) {
    if (CanPlay(audioSource)) audioSource->Play();
}

void AudioManager::PlayAudioBG(const Ref<AudioSource>& audioSource) {
    if (CheckBGMusicIsOn() == 1 && CanPlay(audioSource)) audioSource->Play();
}

int AudioManager::CheckSoundIsOn() const { return engine().preferences().GetInt(PlayerPrefsKey::KEY_SOUND, 1); }

int AudioManager::CheckBGMusicIsOn() const { return engine().preferences().GetInt(PlayerPrefsKey::KEY_MUSIC, 1); }

// Only stores the choice. PlayAudio reads it at each call, so a sound that is already playing runs
// on.
void AudioManager::SoundOn() { engine().preferences().SetInt(PlayerPrefsKey::KEY_SOUND, 1); }

void AudioManager::SoundOff() { engine().preferences().SetInt(PlayerPrefsKey::KEY_SOUND, 0); }

void AudioManager::ToggleSound() {
    if (CheckSoundIsOn() == 1)
        SoundOff();
    else
        SoundOn();
}

void AudioManager::SetBirdVolume(float volume) {
    for (const Ref<AudioSource>& bird : listBirdSound)
        if (bird) bird->SetVolume(volume);
}

// The bird schedule keeps running while muted, so raising the volume is enough to bring the calls
// back.
void AudioManager::BgMusicOn() {
    SetBirdVolume(1.0f);
    engine().preferences().SetInt(PlayerPrefsKey::KEY_MUSIC, 1);
}

void AudioManager::BgMusicOff() {
    SetBirdVolume(0.0f);
    engine().preferences().SetInt(PlayerPrefsKey::KEY_MUSIC, 0);
}

void AudioManager::ToggleBackgroundMusic() {
    if (CheckBGMusicIsOn() == 1)
        BgMusicOff();
    else
        BgMusicOn();
}

void AudioManager::RunBackgroundMusic() {
    // One schedule for the run: a second start must not double the birds.
    CancelInvoke(kBirdCall);
    // The upper bound is left out, so the pause is 3 to 19 whole seconds. It is drawn once and
    // holds for the whole schedule.
    const int pause = engine().random().Range(3, 20);
    float length = 0.0f;
    // Measures the bird currently chosen. An index outside the list, or a bird without a clip,
    // leaves the length at 0 and the pause alone sets the rhythm.
    if (randomValue >= 0 && static_cast<std::size_t>(randomValue) < listBirdSound.size()) {
        const Ref<AudioSource>& bird = listBirdSound[static_cast<std::size_t>(randomValue)];
        if (bird && bird->clip()) length = AudioSystem::ClipLength(*bird->clip());
    }
    // The clip's length is added so the pause counts from its end: a 2.5 second clip and a pause
    // of 7 give calls at 4, 13.5 and 23 seconds.
    InvokeRepeating(kBirdCall, kFirstBirdDelay, length + static_cast<float>(pause), [this] { PlayRandomBirdSound(); });
}

void AudioManager::PlayRandomBirdSound() {
    // The index below is 0 or 1, so both birds have to be in the list.
    if (listBirdSound.size() < 2) return;
    // The first call plays the bird the field already names, the one whose length was measured if
    // nothing changed it since. Later calls draw 0 to 999: 300 and up, 700 of the 1000 values,
    // pick the second bird, the other 300 the first.
    if (count > 0) randomValue = engine().random().Range(0, 1000) > 299 ? 1 : 0;
    PlayAudioAlways(listBirdSound[static_cast<std::size_t>(randomValue)]);
    ++count;
}

}  // namespace zubo
