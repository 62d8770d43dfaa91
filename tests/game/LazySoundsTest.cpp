#include "platform/AudioSystem.h"
#include "resources/LazySounds.h"
#include "resources/SoundBank.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

using Clock = LazySounds::Clock;

// The clips handed out at once are silent and end at once, then become, in place, the bank's.
TEST(LazySounds, HandsOutSilentClipsThatBecomeTheBanksInPlace) {
    LazySounds lazy;
    const SoundBank::ClipMap handedOut = lazy.Clips();
    const SoundBank::ClipMap made = SoundBank::Synthesize();
    ASSERT_EQ(handedOut.size(), made.size());
    for (const auto& [name, clip] : handedOut) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(made.contains(name));
        EXPECT_EQ(clip->name, name);
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_EQ(AudioSystem::ClipLength(*clip), 0.0f) << "played before it is made, it is over at once";
    }

    // A deadline already past still makes one clip a call, so making ahead always ends.
    int calls = 1;
    while (lazy.MakeAhead(Clock::now() - std::chrono::seconds(1))) ++calls;
    EXPECT_EQ(calls, static_cast<int>(made.size()));
    EXPECT_FALSE(lazy.MakeAhead(Clock::now() + std::chrono::seconds(1)));

    for (const auto& [name, clip] : lazy.Clips()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip, handedOut.at(name)) << "the same clip the players hold";
        EXPECT_EQ(clip->samples, made.at(name)->samples);
        EXPECT_EQ(clip->sampleRate, made.at(name)->sampleRate);
        EXPECT_EQ(clip->length, made.at(name)->length);
    }
}

}  // namespace
}  // namespace zubo
