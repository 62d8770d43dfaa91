#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Journal = std::vector<std::string>;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { tweens.SetDefaultEase(Ease::Linear); }

    GameObject& Object(const char* name = "o") { return engine.CreateObject(name); }
    long frame() { return engine.clock().frameCount(); }
    // Appends "what@frame" to the journal when called.
    Tween::Callback Note(Journal& journal, std::string what) {
        return [this, &journal, what] { journal.push_back(what + "@" + std::to_string(frame())); };
    }

    Engine engine{Quiet()};
    TweenEngine& tweens = engine.tweens();
};

TEST_F(TweenTest, OneSecondMoveIsHalfwayAtThirtyFramesAndEndsExactlyOnFrameSixty) {
    GameObject& o = Object();
    int completed = 0;
    Ref<Tween> move = tweens.Move(o.transform(), {10.0f, -4.0f, 2.0f}, 1.0f).OnComplete([&] { ++completed; });
    engine.StepFrames(30);
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(o.transform().position().y, -2.0f, 1e-3f);
    engine.StepFrames(29);
    EXPECT_LT(o.transform().position().x, 10.0f);
    EXPECT_EQ(completed, 0);
    engine.Step();
    EXPECT_EQ(o.transform().position(), Vec3(10.0f, -4.0f, 2.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move) << "a completed tween is killed by default";
    engine.StepFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksComeInLifeOrder) {
    GameObject& o = Object();
    Journal journal;
    tweens.MoveX(o.transform(), 1.0f, 2.0f / 60.0f)
        .SetDelay(1.0f / 60.0f)
        .SetLoops(2)
        .OnStart(Note(journal, "start"))
        .OnPlay(Note(journal, "play"))
        .OnUpdate(Note(journal, "update"))
        .OnStepComplete(Note(journal, "step"))
        .OnComplete(Note(journal, "complete"))
        .OnKill(Note(journal, "kill"));
    engine.StepFrames(8);
    // A loop end and the next loop fall on one frame; OnUpdate comes once a frame.
    EXPECT_EQ(journal, (Journal{"start@1", "play@1", "update@1", "update@2", "step@3", "update@3", "update@4",
                                "update@5", "step@5", "complete@5", "kill@5"}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotWhenMade) {
    GameObject& o = Object();
    Journal journal;
    tweens.MoveX(o.transform(), 10.0f, 1.0f).SetDelay(0.5f).OnStart(Note(journal, "start"));
    engine.StepFrames(10);
    o.transform().SetPosition({4.0f, 0.0f, 0.0f});  // the game moves it while the tween waits
    engine.StepFrames(19);
    EXPECT_TRUE(journal.empty()) << "no start during the delay";
    EXPECT_EQ(o.transform().position().x, 4.0f) << "nothing is written during the delay";
    engine.StepFrames(1 + 30);
    EXPECT_EQ(journal, Journal{"start@30"});
    EXPECT_NEAR(o.transform().position().x, 7.0f, 1e-3f);
    engine.StepFrames(30);
    EXPECT_EQ(o.transform().position().x, 10.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndIsTakenWhenATweenIsMade) {
    Engine fresh(Quiet());
    EXPECT_EQ(fresh.tweens().defaultEase(), Ease::OutQuad);
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    GameObject& c = Object("c");
    tweens.SetDefaultEase(Ease::OutQuad);
    tweens.MoveX(a.transform(), 1.0f, 1.0f);
    tweens.SetDefaultEase(Ease::InQuad);
    Tween& second = tweens.MoveX(b.transform(), 1.0f, 1.0f);
    tweens.MoveX(c.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.SetDefaultEase(Ease::Linear);  // changes nothing already made
    EXPECT_EQ(second.ease(), Ease::InQuad);
    engine.StepFrames(30);
    EXPECT_NEAR(a.transform().position().x, 0.75f, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(c.transform().position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdateEvenWithTimeStopped) {
    GameObject& o = Object();
    engine.clock().SetTimeScale(0.0f);
    Journal journal;
    tweens.Scale(o.transform(), 3.0f, 0.0f).OnStart(Note(journal, "start")).OnComplete(Note(journal, "complete"));
    engine.Step();
    EXPECT_EQ(o.transform().localScale(), Vec3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(journal, (Journal{"start@1", "complete@1"}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        float at36;   // 0.6 s: 0.1 s into the second loop
        float atEnd;  // after three loops of 0.5 s
    };
    const Case cases[] = {
        {LoopType::Restart, 0.2f, 1.0f},
        {LoopType::Yoyo, 0.8f, 1.0f},
        {LoopType::Incremental, 1.2f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject& o = Object();
        int steps = 0;
        int completes = 0;
        tweens.MoveX(o.transform(), 1.0f, 0.5f).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        engine.StepFrames(36);
        EXPECT_NEAR(o.transform().position().x, c.at36, 1e-3f);
        EXPECT_EQ(steps, 1);
        engine.StepFrames(54);
        EXPECT_EQ(o.transform().position().x, c.atEnd);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsOfNoLengthPlayOnceInsteadOfHanging) {
    GameObject& o = Object();
    int completes = 0;
    tweens.MoveX(o.transform(), 2.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    tweens.NewSequence().SetLoops(-1).OnComplete([&] { ++completes; });
    engine.Step();
    EXPECT_EQ(o.transform().position().x, 2.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_TRUE(engine.log().Contains("endless tween of no length"));
}

TEST_F(TweenTest, YoyoWithAnEvenLoopCountEndsWhereItStarted) {
    GameObject& o = Object();
    o.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    tweens.Scale(o.transform(), 1.3f, 0.25f).SetLoops(2, LoopType::Yoyo);
    engine.StepFrames(15);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.3f, 1.3f, 1.3f));
    engine.StepFrames(15);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenTest, ALongFrameCarriesTheRestIntoTheNextLoop) {
    GameObject& o = Object();
    int steps = 0;
    tweens.MoveX(o.transform(), 1.0f, 0.5f).SetLoops(3).OnStepComplete([&] { ++steps; });
    engine.Step(1.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ForeverKeepsGoingUntilKilled) {
    GameObject& o = Object();
    int steps = 0;
    Journal journal;
    Ref<Tween> loop = tweens.MoveX(o.transform(), 1.0f, 0.5f)
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetId("tut_anim")
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete(Note(journal, "complete"))
                          .OnKill(Note(journal, "kill"));
    engine.AdvanceSeconds(10.0f);
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(loop);
    EXPECT_TRUE(tweens.IsTweening("tut_anim"));
    engine.StepFrames(15);
    const float x = o.transform().position().x;
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    loop->Kill();
    engine.StepFrames(10);
    EXPECT_EQ(o.transform().position().x, x) << "a killed tween writes nothing";
    EXPECT_FALSE(loop);
    EXPECT_FALSE(tweens.IsTweening("tut_anim"));
    EXPECT_EQ(journal, Journal{"kill@615"});
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndAnEndlessTweenToTheEndOfItsLoop) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    Journal journal;
    Ref<Tween> once = tweens.MoveX(a.transform(), 8.0f, 2.0f)
                          .SetDelay(1.0f)
                          .OnStart(Note(journal, "a-start"))
                          .OnComplete(Note(journal, "a-complete"));
    Ref<Tween> forever = tweens.MoveX(b.transform(), 1.0f, 1.0f).SetLoops(-1).OnComplete(Note(journal, "b-complete"));
    engine.StepFrames(90);
    once->Complete();
    forever->Kill(true);
    EXPECT_EQ(a.transform().position().x, 8.0f);
    EXPECT_EQ(b.transform().position().x, 1.0f);
    EXPECT_EQ(journal, (Journal{"a-start@60", "a-complete@90", "b-complete@90"}));
    EXPECT_FALSE(once);
    EXPECT_FALSE(forever);
}

TEST_F(TweenTest, PausedTweenHoldsStillAndResumesWithOnPlay) {
    GameObject& o = Object();
    Journal journal;
    Ref<Tween> t = tweens.MoveX(o.transform(), 1.0f, 1.0f).SetId(7).OnPlay(Note(journal, "play"));
    engine.StepFrames(15);
    t->Pause();
    engine.StepFrames(100);
    EXPECT_NEAR(o.transform().position().x, 0.25f, 1e-3f);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(tweens.IsTweening(7)) << "a paused tween still counts";
    t->Play();
    engine.StepFrames(45);
    EXPECT_EQ(o.transform().position().x, 1.0f);
    EXPECT_EQ(journal, (Journal{"play@1", "play@115"}));
}

TEST_F(TweenTest, KillByIdTargetAndAll) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    SpriteRenderer& sprite = b.AddComponent<SpriteRenderer>();
    Ref<Tween> a1 = tweens.MoveX(a.transform(), 1.0f, 1.0f).SetId("shape1");
    Ref<Tween> a2 = tweens.Scale(a.transform(), 2.0f, 1.0f).SetId("shape1");
    tweens.MoveX(b.transform(), 1.0f, 1.0f).SetId("other");
    Ref<Tween> fade = tweens.Fade(sprite, 0.0f, 1.0f);
    EXPECT_TRUE(tweens.IsTweening("shape1"));
    EXPECT_FALSE(tweens.IsTweening("shape"));
    EXPECT_FALSE(tweens.IsTweening(""));
    engine.StepFrames(10);
    EXPECT_EQ(tweens.Kill("shape1"), 2);
    EXPECT_FALSE(tweens.IsTweening("shape1"));
    EXPECT_FALSE(a1);
    EXPECT_FALSE(a2);
    EXPECT_EQ(tweens.Kill("shape1"), 0);
    // A tween is bound to what it animates: the transform's object, or the component it tints.
    EXPECT_EQ(tweens.Kill(b.transform()), 1);
    EXPECT_TRUE(fade);
    EXPECT_EQ(tweens.Kill(sprite, true), 1);
    EXPECT_EQ(sprite.color().a, 0.0f) << "killed with complete lands on the end";
    tweens.MoveX(a.transform(), 1.0f, 1.0f);
    tweens.MoveX(b.transform(), 1.0f, 1.0f);
    EXPECT_EQ(tweens.KillAll(), 2);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CompletedTweenKeptAliveIsNotTweeningAndCanRestart) {
    GameObject& o = Object();
    Journal journal;
    Ref<Tween> t = tweens.MoveX(o.transform(), 2.0f, 0.5f)
                       .SetId("panel")
                       .SetAutoKill(false)
                       .OnStart(Note(journal, "start"))
                       .OnComplete(Note(journal, "complete"));
    engine.StepFrames(40);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(tweens.IsTweening("panel"));
    o.transform().SetPosition({5.0f, 0.0f, 0.0f});
    t->Restart();
    EXPECT_EQ(o.transform().position().x, 0.0f) << "restart shows the start value read the first time";
    EXPECT_TRUE(tweens.IsTweening("panel"));
    engine.StepFrames(15);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-3f);
    engine.StepFrames(15);
    EXPECT_EQ(journal, (Journal{"start@1", "complete@30", "start@41", "complete@70"}));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    GameObject& o = Object();
    o.transform().SetPosition({2.0f, 1.0f, 0.0f});
    tweens.Move(o.transform(), {3.0f, -1.0f, 0.0f}, 0.5f).SetRelative();
    engine.StepFrames(30);
    EXPECT_EQ(o.transform().position(), Vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
    GameObject& o = Object();
    tweens.MoveX(o.transform(), 4.0f, 1.0f);
    tweens.MoveY(o.transform(), -2.0f, 1.0f);
    engine.StepFrames(60);
    EXPECT_EQ(o.transform().position(), Vec3(4.0f, -2.0f, 0.0f));
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpace) {
    GameObject& parent = Object("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    parent.transform().SetPosition({100.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    tweens.LocalMoveX(child.transform(), 3.0f, 0.5f);
    tweens.Move(parent.transform(), {100.0f, 10.0f, 0.0f}, 0.5f);
    engine.StepFrames(30);
    EXPECT_EQ(child.transform().localPosition(), Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_NEAR(child.transform().position().x, 106.0f, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTheWholeTurn) {
    struct Case {
        float from;
        float to;
        RotateMode mode;
        float halfway;
    };
    const Case cases[] = {
        {0.0f, 720.0f, RotateMode::FastBeyond360, 360.0f},
        {0.0f, -450.0f, RotateMode::FastBeyond360, -225.0f},
        {350.0f, 10.0f, RotateMode::Fast, 0.0f},
        {10.0f, 350.0f, RotateMode::Fast, 360.0f},  // from 370, the same angle as 10
        {0.0f, 90.0f, RotateMode::Fast, 45.0f},
        {0.0f, 720.0f, RotateMode::Fast, 720.0f},  // already there: no spin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " mode " << static_cast<int>(c.mode));
        GameObject& o = Object();
        o.transform().SetLocalRotation(c.from);
        tweens.LocalRotate(o.transform(), c.to, 1.0f, c.mode);
        engine.StepFrames(30);
        EXPECT_NEAR(o.transform().localRotation(), c.halfway, 1e-2f);
        engine.StepFrames(30);
        EXPECT_EQ(o.transform().localRotation(), c.to);
    }
}

TEST_F(TweenTest, WorldRotateUndoesTheParentsTurn) {
    GameObject& parent = Object("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    parent.transform().SetLocalRotation(30.0f);
    tweens.Rotate(child.transform(), 90.0f, 0.5f);
    engine.StepFrames(30);
    EXPECT_NEAR(child.transform().rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(child.transform().localRotation(), 60.0f, 1e-3f);
}

TEST_F(TweenTest, PunchesSwingAndEndExactlyWhereTheyStarted) {
    struct Case {
        const char* what;
        int vibrato;
        float elasticity;
        float duration;
    };
    const Case cases[] = {
        {"position", 10, 1.0f, 0.5f}, {"position", 3, 0.0f, 1.0f},  {"scale", 10, 0.5f, 0.5f},
        {"rotation", 4, 1.0f, 2.0f},  {"rotation", 4, 0.21f, 5.0f}, {"position", 0, 1.0f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " vibrato " << c.vibrato << " elasticity " << c.elasticity);
        GameObject& o = Object();
        Transform& t = o.transform();
        t.SetLocalPosition({1.5f, -2.25f, 0.1f});
        t.SetLocalScale({0.7f, 0.7f, 1.0f});
        t.SetLocalRotation(12.5f);
        const std::string what = c.what;
        // Signed offset along the punch, each frame: how far out and how far back it swings.
        auto offset = [&] {
            if (what == "position") return t.localPosition().y - -2.25f;
            if (what == "scale") return t.localScale().x - 0.7f;
            return t.localRotation() - 12.5f;
        };
        if (what == "position") tweens.PunchPosition(t, {0.0f, 2.0f, 0.0f}, c.duration, c.vibrato, c.elasticity);
        if (what == "scale") tweens.PunchScale(t, {0.4f, 0.4f, 0.4f}, c.duration, c.vibrato, c.elasticity);
        if (what == "rotation") tweens.PunchRotation(t, 10.0f, c.duration, c.vibrato, c.elasticity);
        float most = 0.0f;
        float least = 0.0f;
        int frames = 0;
        while (tweens.activeCount() > 0 && frames < 1000) {
            engine.Step();
            ++frames;
            most = std::max(most, offset());
            least = std::min(least, offset());
        }
        EXPECT_GT(most, 0.0f) << "it swings out in the punch's direction";
        if (c.elasticity == 0.0f) {
            EXPECT_GE(least, 0.0f) << "no elasticity: never past the start";
        } else if (c.vibrato > 1) {
            EXPECT_LT(least, 0.0f) << "elastic swings go back past the start";
        }
        EXPECT_EQ(t.localPosition(), Vec3(1.5f, -2.25f, 0.1f));
        EXPECT_EQ(t.localScale(), Vec3(0.7f, 0.7f, 1.0f));
        EXPECT_EQ(t.localRotation(), 12.5f);
    }
}

TEST_F(TweenTest, FadeAndColourBlendATintable) {
    GameObject& o = Object();
    SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    tweens.Fade(sprite, 0.8f, 0.3f);
    engine.StepFrames(18);
    EXPECT_EQ(sprite.color(), Color(1.0f, 1.0f, 1.0f, 0.8f));
    tweens.ColorTo(sprite, Color(0.5f, 0.5f, 0.5f, 1.0f), 0.16f);
    engine.StepFrames(10);
    EXPECT_EQ(sprite.color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheGameIsStopped) {
    GameObject& game = Object("game");
    GameObject& real = Object("real");
    GameObject& slow = Object("slow");
    engine.clock().SetTimeScale(0.0f);
    tweens.MoveX(game.transform(), 1.0f, 1.0f);
    tweens.MoveX(real.transform(), 1.0f, 1.0f).SetUpdate(true);
    engine.StepFrames(60);
    EXPECT_EQ(game.transform().position().x, 0.0f);
    EXPECT_EQ(real.transform().position().x, 1.0f);
    engine.clock().SetTimeScale(0.5f);
    tweens.MoveX(slow.transform(), 1.0f, 1.0f);
    engine.StepFrames(60);
    EXPECT_NEAR(game.transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(slow.transform().position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject& doomed = Object("doomed");
    GameObject& painted = Object("painted");
    SpriteRenderer& sprite = painted.AddComponent<SpriteRenderer>();
    Journal journal;
    Ref<Tween> move = tweens.Move(doomed.transform(), {5.0f, 0.0f, 0.0f}, 1.0f)
                          .OnUpdate([&] { journal.push_back("update"); })
                          .OnComplete(Note(journal, "complete"))
                          .OnKill(Note(journal, "kill"));
    Ref<Tween> fade = tweens.Fade(sprite, 0.0f, 1.0f).OnComplete(Note(journal, "fade-complete"));
    float counted = 0.0f;
    Ref<Tween> owned = tweens.To(
        sprite, [&] { return counted; }, [&](float v) { counted = v; }, 100.0f, 1.0f);
    engine.StepFrames(10);
    journal.clear();
    engine.Destroy(doomed);
    engine.Destroy(sprite);
    engine.StepFrames(5);
    // Destruction waits for the end of frame 11; the frame after, the tween ends with no completion.
    EXPECT_EQ(journal, (Journal{"update", "kill@12"}));
    EXPECT_FALSE(move);
    EXPECT_FALSE(fade);
    EXPECT_FALSE(owned);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedNowByAnEarlierTweensCallbackIsNotTouched) {
    GameObject& killer = Object("killer");
    GameObject& victim = Object("victim");
    Journal journal;
    tweens.MoveX(killer.transform(), 1.0f, 0.5f).OnComplete([&] { engine.DestroyImmediate(victim); });
    // Updated after the first tween in the same frame: it must notice before writing.
    tweens.MoveX(victim.transform(), 1.0f, 2.0f)
        .OnUpdate(Note(journal, "victim-update"))
        .OnKill(Note(journal, "victim-kill"));
    engine.StepFrames(29);
    journal.clear();
    engine.StepFrames(3);
    EXPECT_EQ(journal, Journal{"victim-kill@30"});
}

TEST_F(TweenTest, VirtualFloatCountsForItsOwner) {
    GameObject& label = Object("label");
    std::vector<int> shown;
    tweens.Float(0.0f, 100.0f, 0.5f, [&](float v) { shown.push_back(static_cast<int>(std::lround(v))); })
        .SetTarget(label);
    engine.StepFrames(30);
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown.front(), 3);
    EXPECT_EQ(shown.back(), 100);
    engine.DestroyImmediate(label);
    tweens.Float(0.0f, 1.0f, 0.5f, [&](float) {}).SetTarget(label);  // its owner is already gone
    engine.StepFrames(2);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensWhileTweensUpdate) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    GameObject& c = Object("c");
    Journal journal;
    Ref<Tween> victim = tweens.MoveX(b.transform(), 1.0f, 1.0f).OnKill(Note(journal, "victim-kill"));
    Ref<Tween> made;
    tweens.MoveX(a.transform(), 1.0f, 0.25f).OnComplete([&] {
        victim->Kill();
        made = tweens.MoveX(c.transform(), 1.0f, 0.5f).OnStart(Note(journal, "made-start"));
        tweens.MoveY(c.transform(), 1.0f, 1.0f).OnUpdate([&] {
            journal.push_back("self-kill@" + std::to_string(frame()));
            tweens.Kill(c.transform());  // kills itself and its neighbour from its own callback
        });
    });
    engine.StepFrames(15);
    EXPECT_EQ(c.transform().position(), Vec3(0.0f, 0.0f, 0.0f)) << "made this frame, first update next frame";
    EXPECT_TRUE(made);
    engine.StepFrames(5);
    EXPECT_EQ(journal, (Journal{"victim-kill@15", "made-start@16", "self-kill@16"}));
    EXPECT_FALSE(made);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillingItselfOrCompletingItselfFromACallbackStopsCleanly) {
    GameObject& o = Object();
    Journal journal;
    Ref<Tween> self;
    self = tweens.MoveX(o.transform(), 1.0f, 1.0f).SetLoops(5).OnStepComplete([&] {
        journal.push_back("step@" + std::to_string(frame()));
        self->Complete();
    });
    self->OnComplete(Note(journal, "complete"));
    engine.StepFrames(70);
    // A callback is not re-entered: the loop ends its own jump passes do not call it again (with
    // thousands of loops that would be as deep a recursion).
    EXPECT_EQ(journal, (Journal{"step@60", "complete@60"}));
    EXPECT_FALSE(self);

    tweens.MoveX(o.transform(), 0.0f, 0.5f).OnComplete([&] {
        tweens.KillAll(true);  // from inside the completing tween: must not run it twice
        journal.push_back("chain-complete@" + std::to_string(frame()));
    });
    engine.StepFrames(31);
    EXPECT_EQ(journal.back(), "chain-complete@100");
}

}  // namespace
}  // namespace zubo
