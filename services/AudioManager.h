#pragma once

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class Engine;
class GameObject;

// The game's sound effects and the bird ambience, and the two switches the player controls. One for
// the whole run; a copy that arrives with a later scene removes its own object.
//
// Each effect is a player (an AudioSource) on a child object named after its field ("audioWhosh"), so the
// audio history tells which effect played. A clip the scene data left empty is taken from the resource
// ClipPath(field), "Sounds/clipWhosh"; a clip that is nowhere to be found leaves a silent player (the
// resource lookup logs it once, playing it does nothing).
class AudioManager : public Component {
public:
    static Ref<AudioManager> instance;

    // The object "AudioManager" carrying the manager, as a scene holds it.
    static GameObject& Create(Engine& engine);
    static std::string ClipPath(std::string_view clipField);
    // The resource path of every clip, in field order: what the sound-making code registers.
    static std::vector<std::string> ClipPaths();

    std::shared_ptr<const AudioClip> clipClick, clipGameOver, clipOutOfLine, clipNewBonus, clipBird1, clipBird2,
        clipButton1, clipCreateAreaBlaster, clipCreateBlaster, clipCreateBonus, clipMultipleLine, clipMystery,
        clipWhosh, clipWoodDrop, clipWoodPlace1, clipWoodPlace2, clipWoodPlace3, clipCameraClick, clipUIDecline,
        clipBigBonus, clipTouch;

    // One player per clip of the same name, made when the manager wakes.
    Ref<AudioSource> audioClick, audioGameOver, audioOutOfLine, audioNewBonus, audioBird1, audioBird2, audioButton1,
        audioCreateAreaBlaster, audioCreateBlaster, audioCreateBonus, audioMultipleLine, audioMystery, audioWhosh,
        audioWoodDrop, audioWoodPlace1, audioWoodPlace2, audioWoodPlace3, audioCameraClick, audioUIDecline,
        audioBigBonus, audioTouch;

    std::vector<Ref<AudioSource>> listBirdSound;       // bird 1, bird 2
    std::vector<Ref<AudioSource>> listWoodPlaceSound;  // placement 1, 2, 3
    int randomValue = 0;                               // the bird played last
    int count = 0;                                     // bird calls so far

    // A player on a new child object `name` of the manager.
    AudioSource& AddAudio(std::string name, std::shared_ptr<const AudioClip> clip, bool loop, bool playAwake,
                          float vol);

    // Plays only while the effects switch reads 1.
    void PlayAudio(const Ref<AudioSource>& audioSource);
    void PlayAudioButton1() { PlayAudio(audioButton1); }
    void PlayAudioWoodPlace();
    // Plays whatever the switches say.
    void PlayAudioAlways(const Ref<AudioSource>& audioSource);
    // Plays only while the background switch reads 1.
    void PlayAudioBG(const Ref<AudioSource>& audioSource);

    // The stored switches, 1 when never set.
    int CheckSoundIsOn() const;
    int CheckBGMusicIsOn() const;
    void SoundOn();
    void SoundOff();
    void ToggleSound();
    // The background switch works through the birds' volume, so their schedule never stops.
    void BgMusicOn();
    void BgMusicOff();
    void ToggleBackgroundMusic();

    // A bird call 4 s from now and then every (bird 1's clip length + 3..19) s.
    void RunBackgroundMusic();
    // The first call is bird 1; later ones bird 2 with 70 % chance, else bird 1.
    void PlayRandomBirdSound();

protected:
    void Awake() override;
    void Start() override;

private:
    void CreatePlayers();
    void SetBirdVolume(float volume);
    bool CanPlay(const Ref<AudioSource>& audioSource) const;
};

}  // namespace zubo
