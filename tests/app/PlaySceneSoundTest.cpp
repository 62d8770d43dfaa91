#include "app/HeadlessSession.h"
#include "app/TempFolder.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zubo {

// The app's own set-up gives the audio player its sounds: a new game is heard.
TEST(PlaySceneSound, AGameStartPlaysTheNewBonusClip) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    for (int i = 0; i < 3; ++i) engine.Step();
    const auto& history = engine.audio().history();
    const auto play =
        std::find_if(history.begin(), history.end(), [](const AudioPlay& p) { return p.source == "audioNewBonus"; });
    ASSERT_NE(play, history.end());
    EXPECT_EQ(play->clip, "clipNewBonus");
    EXPECT_GT(play->volume, 0.0f);
}

}  // namespace zubo
