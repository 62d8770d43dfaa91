/*
 * Drives the sound manager on a quiet engine and judges it by the engine's play history, the
 * stored switches and the players' volumes. Clips are registered first, then Make creates the
 * manager and its players, and the first engine step starts it, which applies the stored switches
 * and begins the bird schedule. Tests that leave out that step see the manager before its start
 * has touched anything. Two preferences steer it: one for effects, one for the background, which
 * covers the birds.
 */
#include "platform/Engine.h"
#include "services/AudioManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Differs from the 0.5 s of the other clips, so the pause check can tell that bird 1's own length
// is what is added.
constexpr float kBird1Length = 2.0f;

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() : engine(Quiet()) {}

    // Every clip, 0.5 s long and named after its field, except those left out.
    void RegisterClips(const std::vector<std::string>& leaveOut = {}) {
        for (const std::string& path : AudioManager::ClipPaths()) {
            // Takes what follows the first slash: "Sounds/clipMystery" gives "clipMystery".
            // Without a slash, find returns npos, and npos + 1 wraps to 0, so the whole path is
            // kept.
            const std::string field = path.substr(path.find('/') + 1);
            if (std::find(leaveOut.begin(), leaveOut.end(), field) != leaveOut.end()) continue;
            auto clip = std::make_shared<AudioClip>();
            clip->name = field;
            clip->length = field == "clipBird1" ? kBird1Length : 0.5f;
            engine.resources().RegisterClip(path, clip);
        }
    }
    // Call RegisterClips before this where a test needs sounds, since the players get their clips
    // while being made. The manager belongs to the engine; the reference is good only as long as
    // the engine keeps the object.
    AudioManager& Make() { return *AudioManager::Create(engine).GetComponent<AudioManager>(); }
    // Plays of one player object, in order.
    std::vector<AudioPlay> PlaysOf(const std::string& source) {
        // The history mixes the plays of all players, so filtering by source keeps a bird call
        // from being counted as an effect.
        std::vector<AudioPlay> out;
        for (const AudioPlay& p : engine.audio().history())
            if (p.source == source) out.push_back(p);
        return out;
    }

    Engine engine;
};

TEST_F(AudioManagerTest, EachPlayerIsAChildNamedAfterItsField) {
    RegisterClips();
    AudioManager& audio = Make();
    const GameObject& root = audio.gameObject();
    // Children 0 to 20; the two checks below pin the first and the last, so a player added or
    // moved shows up here.
    ASSERT_EQ(root.childCount(), 21u);
    EXPECT_EQ(root.child(0)->name(), "audioClick") << "players are made in field order";
    EXPECT_EQ(root.child(20)->name(), "audioTouch");
    ASSERT_TRUE(audio.audioWhosh);
    EXPECT_EQ(&audio.audioWhosh->gameObject(), root.FindChild("audioWhosh"));
    EXPECT_EQ(audio.audioWhosh->clip()->name, "clipWhosh");
    EXPECT_FALSE(audio.audioWhosh->loop());
    EXPECT_FALSE(audio.audioWhosh->playOnAwake());
    EXPECT_EQ(audio.listBirdSound, (std::vector<Ref<AudioSource>>{audio.audioBird1, audio.audioBird2}));
    EXPECT_EQ(audio.listWoodPlaceSound,
              (std::vector<Ref<AudioSource>>{audio.audioWoodPlace1, audio.audioWoodPlace2, audio.audioWoodPlace3}));
    engine.Step();
    audio.PlayAudio(audio.audioWhosh);
    audio.PlayAudioButton1();
    const auto& history = engine.audio().history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].source, "audioWhosh");
    EXPECT_EQ(history[0].clip, "clipWhosh");
    EXPECT_EQ(history[1].source, "audioButton1");
}

TEST_F(AudioManagerTest, MissingClipLeavesASilentPlayerReportedOnce) {
    RegisterClips({"clipMystery"});
    AudioManager& audio = Make();
    engine.Step();
    ASSERT_TRUE(audio.audioMystery);
    EXPECT_EQ(audio.audioMystery->clip(), nullptr);
    // Taken after making and starting, when the missing clip has already been reported. Playing
    // the silent player twice must add no further line.
    const std::size_t linesAfterMaking = engine.log().lines().size();
    EXPECT_TRUE(engine.log().Contains("Sounds/clipMystery"));
    audio.PlayAudio(audio.audioMystery);
    audio.PlayAudioAlways(audio.audioMystery);
    EXPECT_TRUE(engine.audio().history().empty());
    EXPECT_EQ(engine.log().lines().size(), linesAfterMaking);
    audio.PlayAudio(Ref<AudioSource>());  // a player that is gone
    EXPECT_TRUE(engine.audio().history().empty());
}

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileTheSwitchReadsOne) {
    RegisterClips();
    struct Case {
        int stored;
        bool plays;
        int afterToggle;
    };
    // Only 1 counts as on. Toggling 1 gives 0, and toggling any of the other stored values gives
    // 1, so 2 and -1 behave like 0.
    const Case cases[] = {{1, true, 0}, {0, false, 1}, {2, false, 1}, {-1, false, 1}};
    AudioManager& audio = Make();  // not started: the stored value stays as the case puts it
    for (const Case& c : cases) {
        // Without this the plays of earlier cases would add to the counts below.
        engine.audio().ClearHistory();
        engine.preferences().SetInt("zubo_sound", c.stored);
        audio.PlayAudio(audio.audioWoodDrop);
        audio.PlayAudioButton1();
        audio.PlayAudioWoodPlace();
        EXPECT_EQ(engine.audio().history().size(), c.plays ? 3u : 0u) << c.stored;
        audio.PlayAudioAlways(audio.audioWhosh);
        EXPECT_EQ(PlaysOf("audioWhosh").size(), 1u) << "plays whatever the switch says";
        audio.ToggleSound();
        EXPECT_EQ(engine.preferences().GetInt("zubo_sound", -9), c.afterToggle) << c.stored;
    }
}

TEST_F(AudioManagerTest, StartAppliesTheStoredSwitches) {
    RegisterClips();
    struct Case {
        int sound;
        int music;
        int soundAfter;
        int musicAfter;
        float birdVolume;
    };
    // At start a stored value other than 1 is written back as 0, so 2 and 5 both end as 0.
    // Toggling differs: it would turn that 2 into 1.
    const Case cases[] = {{1, 1, 1, 1, 1.0f}, {0, 0, 0, 0, 0.0f}, {2, 5, 0, 0, 0.0f}};
    for (const Case& c : cases) {
        // A new engine for each case, because the switches are applied at start and have to be
        // stored before the first step.
        Engine e(Quiet());
        e.preferences().SetInt("zubo_sound", c.sound);
        e.preferences().SetInt("zubo_bg_music", c.music);
        AudioManager& audio = *AudioManager::Create(e).GetComponent<AudioManager>();
        e.Step();
        EXPECT_EQ(e.preferences().GetInt("zubo_sound", -9), c.soundAfter) << c.sound;
        EXPECT_EQ(e.preferences().GetInt("zubo_bg_music", -9), c.musicAfter) << c.music;
        EXPECT_EQ(audio.audioBird1->volume(), c.birdVolume);
        EXPECT_EQ(audio.audioBird2->volume(), c.birdVolume);
        EXPECT_EQ(audio.audioWhosh->volume(), 1.0f) << "only the birds follow the background switch";
    }
}

TEST_F(AudioManagerTest, BirdsCallOnTheirScheduleWhateverTheEffectsSwitch) {
    RegisterClips();
    engine.preferences().SetInt("zubo_sound", 0);
    Make();
    engine.Step();
    // Stops just short of 4 s; the next 0.2 s carries the clock to 4.1 s, past the first call.
    engine.AdvanceSeconds(3.9f);
    EXPECT_TRUE(PlaysOf("audioBird1").empty());
    engine.AdvanceSeconds(0.2f);
    const auto first = PlaysOf("audioBird1");
    ASSERT_EQ(first.size(), 1u) << "the first call is bird 1, 4 s after the start";
    EXPECT_EQ(first[0].volume, 1.0f);
    // The longest gap between two calls is 2 + 19 = 21 s. Waiting 21.5 s more brings the clock to
    // 25.6 s, past the latest moment for the second call, 4 + 21 = 25 s.
    engine.AdvanceSeconds(2.0f + 19.5f);
    std::vector<AudioPlay> calls;
    for (const AudioPlay& p : engine.audio().history())
        if (p.source == "audioBird1" || p.source == "audioBird2") calls.push_back(p);
    ASSERT_EQ(calls.size(), 2u);
    // The pause between calls is bird 1's length plus a whole number of seconds from 3 to 19.
    const float pause = calls[1].time - calls[0].time - kBird1Length;
    // Calls happen on engine frames, so the gap can miss a whole second slightly; the tolerance
    // allows for that.
    EXPECT_NEAR(pause, std::round(pause), 0.02f);
    EXPECT_GE(std::round(pause), 3.0f);
    EXPECT_LE(std::round(pause), 19.0f);
}

TEST_F(AudioManagerTest, BackgroundSwitchMutesTheBirdsWithoutStoppingTheirSchedule) {
    RegisterClips();
    AudioManager& audio = Make();
    engine.Step();
    // The schedule is already running after the step above, so this must only change the volume.
    // The first call still comes at 4 s, and is recorded with volume 0.
    audio.ToggleBackgroundMusic();
    EXPECT_EQ(engine.preferences().GetInt("zubo_bg_music", -9), 0);
    engine.AdvanceSeconds(4.1f);
    ASSERT_EQ(engine.audio().history().size(), 1u);
    EXPECT_EQ(engine.audio().history()[0].volume, 0.0f) << "the call happens, unheard";
    audio.ToggleBackgroundMusic();
    EXPECT_EQ(engine.preferences().GetInt("zubo_bg_music", -9), 1);
    engine.AdvanceSeconds(kBird1Length + 19.5f);
    ASSERT_EQ(engine.audio().history().size(), 2u) << "no second schedule started";
    EXPECT_EQ(engine.audio().history()[1].volume, 1.0f);
}

TEST_F(AudioManagerTest, LaterBirdCallsAreBirdTwoSevenTimesInTen) {
    RegisterClips();
    AudioManager& audio = Make();
    // The first call is bird 1 without a draw, so it is made apart from the counted ones. It is
    // also why count ends at 2001.
    audio.PlayRandomBirdSound();
    EXPECT_EQ(PlaysOf("audioBird1").size(), 1u);
    EXPECT_EQ(audio.randomValue, 0);
    constexpr int kCalls = 2000;
    for (int i = 0; i < kCalls; ++i) audio.PlayRandomBirdSound();
    EXPECT_EQ(audio.count, kCalls + 1);
    const double share = static_cast<double>(PlaysOf("audioBird2").size()) / kCalls;
    // With 2000 draws at 0.7 the share's standard deviation is about 0.01, so 0.04 allows roughly
    // four of them.
    EXPECT_NEAR(share, 0.70, 0.04);
    EXPECT_EQ(audio.randomValue, engine.audio().history().back().source == "audioBird2" ? 1 : 0);
}

TEST_F(AudioManagerTest, WoodPlacementPicksEachOfTheThree) {
    RegisterClips();
    AudioManager& audio = Make();
    engine.Step();
    // About 20 plays each are expected from 60 draws, so more than 5 leaves wide room for chance.
    for (int i = 0; i < 60; ++i) audio.PlayAudioWoodPlace();
    std::map<std::string, int> bySource;
    for (const AudioPlay& p : engine.audio().history()) ++bySource[p.source];
    // Checked before the loop below, because operator[] there would add an entry for a name that
    // never played and make the size 3.
    EXPECT_EQ(bySource.size(), 3u);
    for (const char* name : {"audioWoodPlace1", "audioWoodPlace2", "audioWoodPlace3"})
        EXPECT_GT(bySource[name], 5) << name;
}

TEST_F(AudioManagerTest, PlayAudioBGFollowsTheBackgroundSwitch) {
    RegisterClips();
    AudioManager& audio = Make();
    engine.Step();
    // The effects switch stays on here, so the silence that follows can only come from the
    // background switch.
    audio.BgMusicOff();
    audio.PlayAudioBG(audio.audioTouch);
    EXPECT_TRUE(PlaysOf("audioTouch").empty());
    audio.BgMusicOn();
    audio.PlayAudioBG(audio.audioTouch);
    EXPECT_EQ(PlaysOf("audioTouch").size(), 1u);
}

}  // namespace
}  // namespace zubo
