/*
 * Plays sounds through AudioSource components and checks the audio system's voices, its history of
 * plays and the calls it makes on a device. A play adds a history entry and a voice whether or not
 * a device is attached, and voices end by the engine's unscaled time. Tests that care about the
 * device attach a RecordingDevice and compare its journal, where the order of calls matters. Voice
 * ids count up with each play, which is how journal lines are matched to sounds.
 */
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Only a name and a length are filled in: the engine's clock decides when a clip ends, so no sound
// data is needed.
std::shared_ptr<const AudioClip> Clip(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

// Writes what the audio system asks of a device into a journal that outlives the engine.
class RecordingDevice : public AudioDevice {
public:
    explicit RecordingDevice(std::vector<std::string>& journal) : journal_(&journal) {}
    void StartVoice(VoiceId v, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        // std::to_string writes a float with six decimals, hence "0.500000" in the expected
        // journals.
        journal_->push_back("start " + std::to_string(v) + " " + clip->name + " " + std::to_string(volume) +
                            (loop ? " loop" : ""));
    }
    void StopVoice(VoiceId v) override { journal_->push_back("stop " + std::to_string(v)); }
    void SetVoiceVolume(VoiceId v, float volume) override {
        journal_->push_back("volume " + std::to_string(v) + " " + std::to_string(volume));
    }
    void SetMasterVolume(float volume) override { journal_->push_back("master " + std::to_string(volume)); }

private:
    std::vector<std::string>* journal_;
};

AudioSource& MakeSource(Engine& engine, const char* name, std::shared_ptr<const AudioClip> clip) {
    // While this scope is open the new source does not start by itself, so play on awake can be
    // switched off and the clip set first. The scope closes when the function returns; the engine
    // keeps the object, so the reference stays good.
    auto scope = engine.BeginConstruction();
    auto& source = engine.CreateObject(name).AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    return source;
}

TEST(AudioSource, PlayIsRecordedAndEndsAfterTheClipInRealTime) {
    Engine engine(Quiet());
    AudioSource& source = MakeSource(engine, "Speaker", Clip("beep", 0.5f));
    source.SetVolume(0.8f);
    // Moves the clock off zero, so the start time checked in the history below cannot match by
    // accident.
    engine.StepFrames(3);
    engine.clock().SetTimeScale(0.0f);  // a paused game still hears its sounds end
    source.Play();

    const auto& history = engine.audio().history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].clip, "beep");
    EXPECT_EQ(history[0].source, "Speaker");
    EXPECT_FLOAT_EQ(history[0].volume, 0.8f);
    EXPECT_FALSE(history[0].loop);
    EXPECT_FLOAT_EQ(history[0].time, engine.clock().unscaledTime());

    engine.AdvanceSeconds(0.4f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-3f);
    // 0.4 + 0.15 = 0.55 s, just past the clip's 0.5 s.
    engine.AdvanceSeconds(0.15f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(engine.audio().voices().empty());
}

TEST(AudioSource, LoopPlaysUntilStopped) {
    Engine engine(Quiet());
    AudioSource& source = MakeSource(engine, "Music", Clip("theme", 1.0f));
    source.SetLoop(true);
    source.Play();
    // Three full passes and a quarter of the fourth.
    engine.AdvanceSeconds(3.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-3f) << "the position wraps with the clip";
    EXPECT_TRUE(engine.audio().history()[0].loop);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, PlayAgainRestartsWithOneVoice) {
    Engine engine(Quiet());
    AudioSource& source = MakeSource(engine, "Speaker", Clip("beep", 1.0f));
    source.Play();
    engine.AdvanceSeconds(0.5f);
    source.Play();
    EXPECT_EQ(engine.audio().voices().size(), 1u);
    EXPECT_EQ(engine.audio().PlayCount("beep"), 2u);
    // Now 1.25 s after the first play and 0.75 s after the second. A voice still timed from the
    // first play would have ended at 1.0.
    engine.AdvanceSeconds(0.75f);
    EXPECT_TRUE(source.isPlaying()) << "the second play runs its full length";
}

// The window opens the sound card after its first frame: a game's opening sound, started before,
// still plays, and what already ended does not.
TEST(AudioSystem, ADeviceThatComesLatePlaysWhatIsStillSounding) {
    // Declared before the engine so that it is destroyed after it: the engine owns the device that
    // writes here.
    std::vector<std::string> journal;
    Engine engine(Quiet());
    AudioSource& hum = MakeSource(engine, "Hum", Clip("hum", 1.0f));
    AudioSource& tick = MakeSource(engine, "Tick", Clip("tick", 0.05f));
    AudioSource& jingle = MakeSource(engine, "Jingle", Clip("jingle", 1.0f));
    hum.SetLoop(true);
    hum.Play();
    tick.Play();
    // Outlasts the tick's 0.05 s but not the hum, which loops.
    engine.AdvanceSeconds(0.1f);
    jingle.SetVolume(0.5f);
    jingle.Play();

    // Attaching sends the master volume first and then a start for each voice still alive, under
    // the id it already had. The jingle is voice 3 because the finished tick used up 2.
    engine.audio().SetDevice(std::make_unique<RecordingDevice>(journal));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"master 1.000000", "start 1 hum 1.000000 loop", "start 3 jingle 0.500000"}));
}

TEST(AudioSource, DestroyedOrDisabledSourceStopsItsVoices) {
    std::vector<std::string> journal;
    Engine engine(Quiet());
    engine.audio().SetDevice(std::make_unique<RecordingDevice>(journal));
    AudioSource& a = MakeSource(engine, "A", Clip("hum", 10.0f));
    AudioSource& b = MakeSource(engine, "B", Clip("buzz", 10.0f));
    a.SetLoop(true);
    a.Play();
    b.Play();
    // A one-shot gets a voice of its own beside the source's main one, so "buzz" keeps playing.
    b.PlayOneShot(Clip("click", 10.0f), 0.5f);
    ASSERT_EQ(engine.audio().voices().size(), 3u);

    // Destroy only takes effect during the next step, whereas switching an object off, further
    // down, stops its voices at once.
    engine.Destroy(a.gameObject());
    engine.Step();
    ASSERT_EQ(engine.audio().voices().size(), 2u);
    for (const AudioVoice& v : engine.audio().voices()) EXPECT_EQ(v.source.get(), &b);

    b.gameObject().SetActive(false);
    EXPECT_TRUE(engine.audio().voices().empty());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"master 1.000000", "start 1 hum 1.000000 loop", "start 2 buzz 1.000000",
                                        "start 3 click 0.500000", "stop 1", "stop 2", "stop 3"}));
}

TEST(AudioSource, VolumeAndMuteReachTheDevice) {
    std::vector<std::string> journal;
    Engine engine(Quiet());
    engine.audio().SetDevice(std::make_unique<RecordingDevice>(journal));
    AudioSource& source = MakeSource(engine, "S", Clip("beep", 5.0f));
    source.SetVolume(0.5f);
    source.Play();
    // Muting sends volume 0 to the device and leaves the source's own volume alone. The volume set
    // next is clamped from 2 to 1 and stays silent until the unmute, which sends 1.000000 as entry
    // 4.
    source.SetMute(true);
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    source.SetMute(false);
    // Started at the source's volume times its own, 1.0 * 0.5. The mute that follows must reach
    // both voices, giving entries 6 and 7.
    source.PlayOneShot(Clip("tick", 1.0f), 0.5f);
    source.SetMute(true);
    source.Play();  // muted plays are recorded silent
    EXPECT_FLOAT_EQ(engine.audio().history().back().volume, 0.0f);
    EXPECT_EQ(journal[2], "volume 1 0.000000");
    EXPECT_EQ(journal[4], "volume 1 1.000000");
    EXPECT_EQ(journal[5], "start 2 tick 0.500000");
    EXPECT_EQ(journal[6], "volume 1 0.000000");
    EXPECT_EQ(journal[7], "volume 2 0.000000");
}

TEST(AudioSource, PlayOnAwakeOnceAndAgainInAClone) {
    Engine engine(Quiet());
    GameObject* holder = nullptr;
    {
        auto scope = engine.BeginConstruction();
        holder = &engine.CreateObject("Jingle");
        // Play on awake is left at its default here, so the clip starts when the scope closes. By
        // then the clip is set, which it would not be if the source woke inside AddComponent.
        holder->AddComponent<AudioSource>().SetClip(Clip("jingle", 2.0f));
        EXPECT_TRUE(engine.audio().history().empty()) << "waits until the object is built";
    }
    EXPECT_EQ(engine.audio().PlayCount("jingle"), 1u);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(engine.audio().PlayCount("jingle"), 1u) << "only the first activation plays";

    // The clone has not been activated before, so it plays even though the original has already
    // used up its one automatic start.
    GameObject& copy = engine.Instantiate(*holder);
    EXPECT_EQ(engine.audio().PlayCount("jingle"), 2u);
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(engine.audio().history().back().source, "Jingle(Clone)");
}

TEST(AudioSource, PlayOnAnInactiveSourceOnlyLogs) {
    Engine engine(Quiet());
    AudioSource& source = MakeSource(engine, "Off", Clip("beep", 1.0f));
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_TRUE(engine.audio().history().empty());
    EXPECT_TRUE(engine.log().Contains("cannot play"));
}

TEST(AudioSystem, MasterVolumeIsClampedAndSentToTheDevice) {
    std::vector<std::string> journal;
    Engine engine(Quiet());
    // Set while there is no device: the value is kept and becomes the first call on the one
    // attached next. The later -3 is clamped before it is sent, so the device gets 0.
    engine.audio().SetMasterVolume(0.25f);
    engine.audio().SetDevice(std::make_unique<RecordingDevice>(journal));
    engine.audio().SetMasterVolume(-3.0f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"master 0.250000", "master 0.000000"}));
}

}  // namespace
}  // namespace zubo
