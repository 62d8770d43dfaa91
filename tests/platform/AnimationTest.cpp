/*
 * Plays clips on an Animation component and advances the engine, watching events, sampled poses
 * and the playing state. A clip is given its events first and is then moved into the component,
 * after which it is started by name. The engine advances in frames of 1/60 s, so events land on
 * the first frame that reaches their time. The later tests cover callbacks that change the
 * component while it is still firing events.
 */
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

TEST(Animation, EventsFireOnceAtTheirTimeAndTheClipStopsAtItsEnd) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("pop");
    auto& anim = o.AddComponent<Animation>();
    std::vector<std::pair<std::string, float>> fired;  // event and the game time it fired at
    std::vector<float> samples;
    // The sampler receives the position in the clip in seconds. Scaling by 1 + t makes the last
    // pose easy to check: t = 1 gives a scale of 2.
    AnimationClip clip("pop", 1.0f, false, [&](GameObject& target, float t) {
        samples.push_back(t);
        target.transform().SetLocalScale({1 + t, 1 + t, 1});
    });
    // Added out of order on purpose: they fire in time order.
    clip.AddEvent(1.0f, [&] { fired.emplace_back("end", engine.clock().time()); });
    clip.AddEvent(0.0f, [&] { fired.emplace_back("start", engine.clock().time()); });
    clip.AddEvent(0.5f, [&] { fired.emplace_back("middle", engine.clock().time()); });
    anim.AddClip(std::move(clip));

    const float playedAt = engine.clock().time();
    ASSERT_TRUE(anim.Play("pop"));
    // Twice the clip's length, so an event that fired again or a clip that ran on would show.
    engine.AdvanceSeconds(2.0f);

    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].first, "start");
    EXPECT_EQ(fired[1].first, "middle");
    EXPECT_EQ(fired[2].first, "end");
    const float due[] = {0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float at = fired[i].second - playedAt;
        // The window is one frame wide: the event at 0.5 s may fire from 0.5 up to about 0.517.
        // The 1e-4 takes up rounding in the clock's float time.
        EXPECT_GE(at + 1e-4f, due[i]) << fired[i].first << " fired early";
        EXPECT_LT(at, due[i] + 1.0f / 60.0f + 1e-4f) << fired[i].first << " fired late";
    }
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(samples.back(), 1.0f) << "the last pose is the end of the clip";
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    // One pose per frame over the clip's single second; the 60 frames after its end add none.
    EXPECT_EQ(samples.size(), 60u);
}

TEST(Animation, LoopingClipFiresItsEventsEveryPass) {
    Engine engine(Quiet());
    auto& anim = engine.CreateObject("spin").AddComponent<Animation>();
    int ticks = 0;
    int ends = 0;
    AnimationClip clip("spin", 1.0f, true);
    clip.AddEvent(0.5f, [&] { ++ticks; });
    clip.AddEvent(1.0f, [&] { ++ends; });
    anim.AddClip(std::move(clip));
    anim.Play("spin");
    // Two full passes and 0.6 s of a third: the event at 0.5 is met at 0.5, 1.5 and 2.5, the one
    // at 1.0 only at 1.0 and 2.0.
    engine.AdvanceSeconds(2.6f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(anim.IsPlaying("spin"));
    EXPECT_NEAR(anim.time(), 0.6f, 1e-3f);
}

TEST(Animation, PlayStopsTheClipThatWasPlaying) {
    Engine engine(Quiet());
    auto& anim = engine.CreateObject("o").AddComponent<Animation>();
    int lateA = 0;
    float lastB = -1.0f;
    AnimationClip a("a", 1.0f);
    a.AddEvent(0.5f, [&] { ++lateA; });
    anim.AddClip(std::move(a));
    anim.AddClip(AnimationClip("b", 1.0f, false, [&](GameObject&, float t) { lastB = t; }));

    anim.Play("a");
    engine.AdvanceSeconds(0.25f);
    anim.Play("b");
    EXPECT_FALSE(anim.IsPlaying("a"));
    EXPECT_TRUE(anim.IsPlaying("b"));
    // Had "a" kept running it would now be at 0.75, past its event at 0.5. A position carried over
    // to "b" would read 0.75 as well instead of 0.5.
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(lateA, 0);
    EXPECT_NEAR(lastB, 0.5f, 1e-3f) << "b started from 0";
}

TEST(Animation, EventAtTheEndMayStartTheNextClip) {
    Engine engine(Quiet());
    auto& anim = engine.CreateObject("o").AddComponent<Animation>();
    AnimationClip intro("intro", 0.5f);
    // Play is called while the component is still finishing "intro", so the step that ends a clip
    // has to notice that another one has taken its place.
    intro.AddEvent(0.5f, [&] { anim.Play("idle"); });
    anim.AddClip(std::move(intro));
    anim.AddClip(AnimationClip("idle", 1.0f, true));
    anim.Play("intro");
    engine.AdvanceSeconds(1.0f);
    EXPECT_TRUE(anim.IsPlaying("idle")) << "the end of intro must not stop what its event started";
}

TEST(Animation, UnknownClipOnlyLogs) {
    Engine engine(Quiet());
    auto& anim = engine.CreateObject("hero").AddComponent<Animation>();
    anim.AddClip(AnimationClip("walk", 1.0f, true));
    anim.Play("walk");
    EXPECT_FALSE(anim.Play("fly"));
    EXPECT_TRUE(engine.log().Contains("no clip 'fly' on 'hero'"));
    EXPECT_TRUE(anim.IsPlaying("walk")) << "the clip playing carries on";
}

TEST(Animation, DestroyedByItsOwnEventStopsCleanly) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    auto& anim = o.AddComponent<Animation>();
    int after = 0;
    AnimationClip clip("die", 1.0f);
    // Both events are due at the same time and fire in the order they were added. The first
    // destroys the component that is running them, so the loop must stop there without touching
    // the component or the clip again.
    clip.AddEvent(0.2f, [&] { engine.DestroyImmediate(o); });
    clip.AddEvent(0.2f, [&] { ++after; });
    anim.AddClip(std::move(clip));
    anim.Play("die");
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Find("o"), nullptr);
}

}  // namespace
}  // namespace zubo
