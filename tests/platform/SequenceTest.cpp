/*
 * Tests how a sequence lays tweens, intervals and callbacks on one timeline and plays them back. A
 * test builds its entries through the engine's TweenEngine, steps the engine by hand, then
 * compares positions, counters or a journal of strings that the callbacks append to. Short frames,
 * sixty to the second, put events on known frame numbers, while one long step packs many events
 * into a single frame, where they must still follow the timeline. Entries go in before the first
 * step, because a sequence that has started refuses more.
 */
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

using Journal = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
protected:
    // With linear easing a tween's value is its plain fraction of time, so the expected positions
    // can be worked out by hand.
    SequenceTest() { tweens.SetDefaultEase(Ease::Linear); }

    GameObject& Object(const char* name = "o") { return engine.CreateObject(name); }
    long frame() { return engine.clock().frameCount(); }
    // The returned callback reads the frame number when it fires, not when it is made. It holds
    // the journal by reference, so the journal must still exist at every firing. Tests that
    // compare order alone pass false for withFrame.
    Tween::Callback Note(Journal& journal, std::string what, bool withFrame = true) {
        return [this, &journal, what, withFrame] {
            journal.push_back(withFrame ? what + "@" + std::to_string(frame()) : what);
        };
    }

    // Has to stay above tweens: members are initialised in declaration order, and the reference
    // below is bound through this engine.
    Engine engine{Quiet()};
    TweenEngine& tweens = engine.tweens();
};

// Strips "@frame" so that runs with different frame lengths compare by order alone.
Journal Names(const Journal& journal) {
    Journal names;
    for (const std::string& line : journal) names.push_back(line.substr(0, line.find('@')));
    return names;
}

// Plays one timeline in frames of 1/60 s and then in a single step of 5 s, longer than the whole 2
// s. The names must come in the same order both times. Each round has its own engine, so its frame
// count starts afresh.
TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksHappenInTimeOrderAtAnyFrameLength) {
    for (float frameLength : {1.0f / 60.0f, 5.0f}) {
        SCOPED_TRACE(frameLength);
        Engine e(Quiet());
        TweenEngine& tw = e.tweens();
        tw.SetDefaultEase(Ease::Linear);
        Journal journal;
        auto note = [&](std::string what) {
            return [&journal, &e, what] { journal.push_back(what + "@" + std::to_string(e.clock().frameCount())); };
        };
        GameObject* objects[4];
        for (GameObject*& o : objects) o = &e.CreateObject("o");
        auto move = [&](int i, float duration, const char* name) -> Tween& {
            return tw.MoveX(objects[i]->transform(), 1.0f, duration)
                .OnStart(note(std::string(name) + "-start"))
                .OnComplete(note(std::string(name) + "-end"));
        };
        Sequence& seq = tw.NewSequence();
        seq.OnStart(note("seq-start")).OnComplete(note("seq-end"));
        seq.Append(move(0, 0.5f, "A"));         // 0 .. 0.5
        seq.Join(move(1, 0.25f, "B"));          // 0 .. 0.25
        seq.AppendInterval(0.25f);              // to 0.75
        seq.AppendCallback(note("cb1"));        // 0.75
        seq.Append(move(2, 0.5f, "C"));         // 0.75 .. 1.25
        seq.InsertCallback(0.1f, note("cb0"));  // 0.1
        seq.Insert(1.0f, move(3, 0.5f, "D"));   // 1.0 .. 1.5
        // Moves the entries already placed: cb0 goes from 0.1 to 0.6 s and C from 0.75 to 1.25 s.
        // The sequence's own start does not move, so seq-start falls on frame 1 while A-start
        // waits until frame 30.
        seq.PrependInterval(0.5f);              // everything 0.5 later; 2.0 in all
        EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
        EXPECT_EQ(tw.activeCount(), 1u) << "the sequence owns its tweens";
        while (tw.activeCount() > 0 && e.clock().frameCount() < 1000) e.Step(frameLength);
        const Journal order = {"seq-start", "A-start", "B-start", "cb0",   "B-end", "A-end",
                               "cb1",       "C-start", "D-start", "C-end", "D-end", "seq-end"};
        EXPECT_EQ(Names(journal), order);
        // Frame numbers are checked at the short length alone. B ends at 0.5 + 0.25 = 0.75 s,
        // frame 45, and D runs from 1.5 to 2.0 s, frames 90 to 120.
        if (frameLength < 1.0f) {
            EXPECT_EQ(journal,
                      (Journal{"seq-start@1", "A-start@30", "B-start@30", "cb0@36", "B-end@45", "A-end@60", "cb1@75",
                               "C-start@75", "D-start@90", "C-end@105", "D-end@120", "seq-end@120"}));
        }
        for (GameObject* o : objects) EXPECT_EQ(o->transform().position().x, 1.0f);
    }
}

TEST_F(SequenceTest, AFrameThatPassesOneTweensEndCarriesTheRestIntoTheNext) {
    GameObject& o = Object();
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(o.transform(), 1.0f, 0.5f));
    seq.Append(tweens.MoveX(o.transform(), 2.0f, 0.5f));
    // The first tween uses 0.5 s of this step. The 0.1 s left over is a fifth of the second tween,
    // which goes from 1 to 2, hence 1.2.
    engine.Step(0.6f);
    EXPECT_NEAR(o.transform().position().x, 1.2f, 1e-5f);
}

// The first tween takes 0.25 s of delay and three loops of 0.5 s, so it ends at 1.75 s and the
// second brings the total to 2.25 s. Its loops end at 0.75, 1.25 and 1.75 s, which puts the
// callback at 0.9 s between the first two, even when one long step passes them all.
TEST_F(SequenceTest, ATweensDelayAndLoopsTakeRoomAndItsLoopEndsComeInTurn) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    Journal journal;
    Sequence& seq = tweens.NewSequence();
    // The tapping hand: a 0.5 s step repeated three times, something done at the end of each.
    seq.Append(tweens.MoveX(a.transform(), 1.0f, 0.5f)
                   .SetLoops(3)
                   .SetDelay(0.25f)
                   .OnStart(Note(journal, "start", false))
                   .OnStepComplete(Note(journal, "step", false)));
    seq.InsertCallback(0.9f, Note(journal, "cb", false));
    seq.Append(tweens.MoveX(b.transform(), 1.0f, 0.5f).OnStart(Note(journal, "next", false)));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.25f);
    engine.Step(0.2f);
    EXPECT_TRUE(journal.empty()) << "still in the first tween's delay";
    engine.Step(5.0f);
    EXPECT_EQ(journal, (Journal{"start", "step", "cb", "step", "step", "next"}));
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenItsTurnComes) {
    // A banner slides in, jumps back to the left from a callback, and slides in again.
    GameObject& banner = Object();
    banner.transform().SetPosition({-10.0f, 0.0f, 0.0f});
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(banner.transform(), 0.0f, 0.3f));
    seq.AppendCallback([&] { banner.transform().SetPosition({-10.0f, 0.0f, 0.0f}); });
    seq.Append(tweens.MoveX(banner.transform(), 0.0f, 0.3f));
    // 27 frames are 0.45 s, so the second slide is 0.15 s old and halfway from -10 to 0. Had it
    // taken its start before the callback moved the banner back, it would have nowhere to go.
    engine.StepFrames(27);
    EXPECT_NEAR(banner.transform().position().x, -5.0f, 1e-3f);
    engine.StepFrames(9);
    EXPECT_EQ(banner.transform().position().x, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheTweensAndStartThemAgain) {
    // The hint hand: fade in, move, fade out, over and over.
    GameObject& hand = Object("hand");
    SpriteRenderer& sprite = hand.AddComponent<SpriteRenderer>();
    sprite.SetColor(Color::White().WithAlpha(0.0f));
    hand.transform().SetPosition({1.0f, 2.0f, -9.0f});
    Journal journal;
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.Fade(sprite, 1.0f, 1.0f).OnStart(Note(journal, "fade-in")));
    seq.Append(tweens.Move(hand.transform(), {5.0f, 2.0f, -9.0f}, 1.5f));
    seq.Append(tweens.Fade(sprite, 0.0f, 0.5f));
    seq.SetLoops(-1).SetId("hand_anim").OnStepComplete(Note(journal, "loop")).OnKill(Note(journal, "kill"));
    // Kept so that the test can see the sequence go: the reference turns false once the kill by id
    // has ended it.
    Ref<Tween> ref = seq;
    engine.StepFrames(165);  // halfway through the fade out
    EXPECT_EQ(hand.transform().position(), Vec3(5.0f, 2.0f, -9.0f));
    EXPECT_NEAR(sprite.color().a, 0.5f, 1e-3f);
    // 210 frames make 3.5 s. The fade in is at half again, and the move, due 1 s into the loop,
    // has not begun, so the hand can be back at x 1 only through the rewind.
    engine.StepFrames(45);  // 0.5 s into the second loop
    EXPECT_EQ(hand.transform().position(), Vec3(1.0f, 2.0f, -9.0f)) << "back at the start for the second loop";
    EXPECT_NEAR(sprite.color().a, 0.5f, 1e-3f);
    engine.StepFrames(360);
    // A loop ends at 3 s, on frame 180, and the next begins at once: the rest of that frame is its.
    EXPECT_EQ(journal,
              (Journal{"fade-in@1", "loop@180", "fade-in@180", "loop@360", "fade-in@360", "loop@540", "fade-in@540"}));
    EXPECT_TRUE(tweens.IsTweening("hand_anim"));
    EXPECT_EQ(tweens.Kill("hand_anim"), 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "kill@570");
}

// A yoyo runs its even loops backwards. Callbacks and child completions fire in loops one and
// three, so each counter ends at 2 after three loops of 1 s.
TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwardsWithoutCallbacks) {
    GameObject& o = Object();
    int secondCompleted = 0;
    int callbacks = 0;
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(o.transform(), 1.0f, 0.5f));
    seq.AppendCallback([&] { ++callbacks; });
    seq.Append(tweens.MoveX(o.transform(), 3.0f, 0.5f).OnComplete([&] { ++secondCompleted; }));
    seq.SetLoops(3, LoopType::Yoyo);
    // Timeline 0.75 is halfway through the second tween, which goes from 1 to 3, so x is 2.
    engine.StepFrames(75);  // 0.25 s into the way back: timeline at 0.75
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-3f);
    engine.StepFrames(45);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-5f) << "back at the start (the third loop just began)";
    engine.StepFrames(60);
    EXPECT_EQ(o.transform().position().x, 3.0f);
    EXPECT_EQ(secondCompleted, 2) << "forward loops only";
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, ASequencesEaseBendsItsWholeTimelineAndDefaultsToLinear) {
    // A default other than linear shows that a sequence does not take it up: InQuad(0.5) is 0.25,
    // and the plain object would then stand at 0.25 instead of 0.5.
    tweens.SetDefaultEase(Ease::InQuad);
    GameObject& plain = Object("plain");
    GameObject& eased = Object("eased");
    Sequence& a = tweens.NewSequence();
    a.Append(tweens.MoveX(plain.transform(), 1.0f, 1.0f).SetEase(Ease::Linear));
    Sequence& b = tweens.NewSequence();
    b.Append(tweens.MoveX(eased.transform(), 1.0f, 0.5f).SetEase(Ease::Linear));
    b.Append(tweens.MoveX(eased.transform(), 2.0f, 0.5f).SetEase(Ease::Linear));
    // Bends the whole 1 s timeline. At half time it stands at 0.75, which is halfway through the
    // second tween, so x is 1.5.
    b.SetEase(Ease::OutQuad);
    engine.StepFrames(30);
    EXPECT_NEAR(plain.transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(eased.transform().position().x, 1.5f, 1e-3f) << "timeline at OutQuad(0.5) = 0.75";
    engine.StepFrames(30);
    EXPECT_EQ(eased.transform().position().x, 2.0f);
}

// On the outer timeline i0, i1 and i2 fall at 0.05, 0.25 and 0.45 s, with o1 and o2 at 0.15 and
// 0.35 s between them. Playing the inner sequence to its end in one go would put i1 and i2 ahead
// of o1. At 0.45 s i2 precedes o3, which was appended after the inner sequence.
TEST_F(SequenceTest, NestedSequenceKeepsTimeOrderWithItsParentInALongFrame) {
    Journal journal;
    Sequence& inner = tweens.NewSequence();
    inner.AppendCallback(Note(journal, "i0", false));
    inner.AppendInterval(0.2f);
    inner.AppendCallback(Note(journal, "i1", false));
    inner.AppendInterval(0.2f);
    inner.AppendCallback(Note(journal, "i2", false));
    Sequence& outer = tweens.NewSequence();
    outer.AppendInterval(0.05f);
    outer.Append(inner);  // 0.05 .. 0.45
    outer.InsertCallback(0.15f, Note(journal, "o1", false));
    outer.InsertCallback(0.35f, Note(journal, "o2", false));
    outer.AppendCallback(Note(journal, "o3", false));
    outer.OnComplete(Note(journal, "done", false));
    engine.Step(3.0f);
    EXPECT_EQ(journal, (Journal{"i0", "o1", "i1", "o2", "i2", "o3", "done"}));
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftInOrder) {
    Journal journal;
    GameObject& o = Object();
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(o.transform(), 1.0f, 1.0f).OnComplete(Note(journal, "move", false)));
    seq.AppendCallback(Note(journal, "cb", false));
    seq.Append(tweens.MoveY(o.transform(), 1.0f, 1.0f).OnStart(Note(journal, "second", false)));
    seq.OnComplete(Note(journal, "done", false));
    engine.StepFrames(10);
    // Takes effect within the call: the journal and both positions are checked with no further
    // step. The second tween, not yet begun, still reports its start.
    seq.Complete();
    EXPECT_EQ(journal, (Journal{"move", "cb", "second", "done"}));
    EXPECT_EQ(o.transform().position(), Vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(SequenceTest, LostTargetEndsTheWholeSequenceQuietly) {
    GameObject& cell = Object("cell");
    GameObject& other = Object("other");
    Journal journal;
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(other.transform(), 1.0f, 1.0f));
    seq.Join(tweens.Scale(cell.transform(), 0.84f, 0.5f).OnKill(Note(journal, "cell-kill")));
    seq.AppendCallback(Note(journal, "cb"));
    seq.OnComplete(Note(journal, "complete")).OnKill(Note(journal, "seq-kill"));
    engine.StepFrames(10);
    // Destroyed between frames 10 and 11, so the loss shows on frame 11. Only the kill callbacks
    // run, and the tween on the surviving object ends with the rest.
    engine.DestroyImmediate(cell);
    engine.StepFrames(100);
    EXPECT_EQ(journal, (Journal{"cell-kill@11", "seq-kill@11"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsItThere) {
    GameObject& o = Object();
    Journal journal;
    Sequence& seq = tweens.NewSequence();
    // Taken before the callbacks are added, because the killer callback reaches the sequence
    // through it.
    Ref<Tween> ref = seq;
    seq.AppendCallback(Note(journal, "first", false));
    seq.AppendCallback([&] {
        journal.push_back("killer");
        ref->Kill();
        // ... and starts a fresh one, which runs from the next frame.
        tweens.NewSequence().AppendCallback(Note(journal, "fresh"));
    });
    seq.AppendCallback(Note(journal, "never", false));
    // Never gets its turn, yet it belongs to the sequence and so its kill callback still runs when
    // the sequence is killed.
    seq.Append(tweens.MoveX(o.transform(), 1.0f, 1.0f).OnKill(Note(journal, "child-kill", false)));
    engine.StepFrames(3);
    EXPECT_EQ(journal, (Journal{"first", "killer", "child-kill", "fresh@2"}));
    EXPECT_EQ(o.transform().position().x, 0.0f);
}

TEST_F(SequenceTest, RefusesWhatCannotGoIn) {
    GameObject& o = Object();
    Tween& running = tweens.MoveX(o.transform(), 1.0f, 1.0f);
    Sequence& seq = tweens.NewSequence();
    Tween& member = tweens.MoveY(o.transform(), 1.0f, 0.5f);
    seq.Append(member);
    // One frame sets both the lone tween and seq going, which is what makes the later calls
    // refusable.
    engine.Step();
    Sequence& other = tweens.NewSequence();
    other.Append(running);  // already advancing on its own
    other.Append(member);   // already in a sequence
    other.Append(other);
    EXPECT_EQ(other.entryCount(), 0u);
    seq.AppendInterval(3.0f);  // seq has started
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_TRUE(engine.log().Contains("cannot take more entries"));
    // With the step above this makes 60 frames, or 1 s: just enough for the lone tween, while the
    // member finished at 0.5 s inside seq.
    engine.StepFrames(59);
    EXPECT_EQ(o.transform().position(), Vec3(1.0f, 1.0f, 0.0f)) << "refused tweens go on by themselves";
}

TEST_F(SequenceTest, EndlessTweenInsideASequencePlaysOnce) {
    GameObject& o = Object();
    Sequence& seq = tweens.NewSequence();
    seq.Append(tweens.MoveX(o.transform(), 1.0f, 0.5f).SetLoops(-1));
    seq.AppendCallback([] {});
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    // The single play takes 30 frames. One more leaves room for the sequence to finish and drop
    // out of the active count.
    engine.StepFrames(31);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_TRUE(engine.log().Contains("endless tween inside a sequence"));
}

}  // namespace
}  // namespace zubo
