/*
 * Runs an engine well past its history limits and checks what the log and the sound history still
 * hold. A case builds its own engine with one audio source, steps it once, then writes a line and
 * plays a clip kWritten times. The newest entry must survive in both histories, and the oldest
 * remaining sound shows where the trimming stopped.
 */
#include "platform/AudioSource.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zubo {
namespace {

struct HistoryCase {
    const char* what;
    bool keepFullHistory;
    std::size_t logKept;     // of kWritten lines
    std::size_t soundsKept;  // of kWritten plays
};

// Several times the log limit, so trimming has to happen repeatedly, and 7 more so that the run
// does not end on a multiple of the limit. It must also exceed the sound limit, or "clip 0" would
// not be dropped in the bounded case.
constexpr std::size_t kWritten = 3 * DebugLog::kDefaultKeep + 7;

// A long run plays sounds and writes lines without end: by default the engine keeps the latest
// few thousand, the newest last; a tool that reports the whole run asks for every one.
TEST(EngineHistory, KeepsTheLatestUnlessAskedForAll) {
    const HistoryCase cases[] = {
        {"bounded", false, DebugLog::kDefaultKeep, AudioSystem::kDefaultKeep},
        {"everything", true, kWritten, kWritten},
    };
    for (const HistoryCase& c : cases) {
        EngineOptions options = Quiet();
        options.keepFullHistory = c.keepFullHistory;
        Engine engine(std::move(options));
        AudioSource* source = nullptr;
        {
            auto scope = engine.BeginConstruction();
            source = &engine.CreateObject("Speaker").AddComponent<AudioSource>();
            // Adding a component to an active object normally wakes it at once, so this is set
            // inside the construction scope. A play at waking would add an entry that the counts
            // below do not expect.
            source->SetPlayOnAwake(false);
        }
        engine.Step();
        const std::size_t linesBefore = engine.log().entries().size();
        auto clip = std::make_shared<AudioClip>();
        clip->length = 0.01f;
        for (std::size_t i = 0; i < kWritten; ++i) {
            engine.log().Log("line " + std::to_string(i));
            // One clip object is renamed for each play, so the history has to keep the name as it
            // was at that moment. Entries that looked it up later would all show the last name.
            clip->name = "clip " + std::to_string(i);
            source->PlayOneShot(clip);
        }
        const auto& lines = engine.log().entries();
        const auto& plays = engine.audio().history();
        EXPECT_EQ(lines.size(), std::min(c.logKept, kWritten + linesBefore)) << c.what;
        EXPECT_EQ(plays.size(), c.soundsKept) << c.what;
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(plays.empty());
        EXPECT_EQ(lines.back().text, "line " + std::to_string(kWritten - 1)) << c.what;
        EXPECT_EQ(plays.back().clip, "clip " + std::to_string(kWritten - 1)) << c.what;
        // Sounds are numbered from 0, so the oldest one left is kWritten minus the number kept;
        // with full history that is "clip 0".
        EXPECT_EQ(plays.front().clip, "clip " + std::to_string(kWritten - c.soundsKept)) << c.what;
        EXPECT_EQ(engine.audio().PlayCount("clip 0"), c.keepFullHistory ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace zubo
