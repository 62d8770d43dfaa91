/*
 * Pins down how coroutines owned by components are started, resumed, nested and ended. A component
 * starts a routine, which runs at once up to its first wait; the engine resumes it later, either
 * in a routine phase that follows Update or at the end of a frame. The bodies report through
 * journal lines, flags and counters passed by pointer, and through a local whose destructor counts
 * destroyed frames. The counters of destroyed frames are declared before the engine, since the
 * engine's own destructor may still destroy waiting routines and write to them.
 */
#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Journal = std::vector<std::string>;

// A component that does whatever the test gives it in Update.
class Host : public Component {
public:
    // May be empty, and may be replaced or cleared by the function itself while it runs.
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        // Calling an empty std::function throws, and many hosts here are given nothing to do.
        if (onUpdate) onUpdate(*this);
    }
};

// A local whose destructor proves that a routine's frame was destroyed.
struct Tracker {
    // Not owned. It must outlive the routine's frame, and for a routine that is still waiting at
    // the end of a test that means outliving the engine.
    int* destroyed;
    ~Tracker() { ++*destroyed; }
};

// Builds a journal entry such as "update f3": the text, then the frame count at the moment of the
// call.
std::string At(Engine* e, const std::string& what) { return what + " f" + std::to_string(e->clock().frameCount()); }

// Routine bodies take everything by value or pointer: a coroutine keeps its parameters in its frame.
Routine WaitAndMark(RoutineWait wait, bool* done) {
    // A named parameter is an lvalue, so the move hands the wait over as an rvalue, like the
    // temporaries that other bodies await directly.
    co_await std::move(wait);
    *done = true;
}

// Each output is written only when the body reaches that point, so a `resumed` that still has the
// caller's -1 means the wait has not ended.
Routine WaitAndRecordFrame(Engine* e, RoutineWait wait, long* began, long* resumed) {
    *began = e->clock().frameCount();
    co_await std::move(wait);
    *resumed = e->clock().frameCount();
}

TEST(Routine, GameTimeWaitPausesAtTimeScaleZeroRealTimeWaitDoesNot) {
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    bool game = false;
    bool real = false;
    engine.clock().SetTimeScale(0.0f);
    host.StartRoutine(WaitAndMark(WaitSeconds(0.1f), &game));
    host.StartRoutine(WaitAndMark(WaitRealSeconds(0.1f), &real));
    // Sixty frames pass but no game time does: the real-time wait ends, while the other routine
    // stays counted as running.
    engine.AdvanceSeconds(1.0f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    EXPECT_EQ(engine.routines().runningCount(), 1u);
    engine.clock().SetTimeScale(1.0f);
    // None of the 0.1 s was used up during the pause, so it is all waited for here: six frames of
    // 1/60 s.
    engine.AdvanceSeconds(0.1f);
    EXPECT_TRUE(game);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// A wait of s game seconds that began at game time t resumes in the routine phase of the first
// later frame whose game time is at least t + s.
TEST(Routine, WaitSecondsResumesOnTheFirstFrameThatReachesTheDeadline) {
    struct Case {
        float seconds;
        float timeScale;
        int framesBefore;  // stepped before the routine starts
        bool fromUpdate;   // started in Update of the next frame rather than between frames
        long framesAfter;  // the frame it resumes on, counted from the frame the wait began
    };
    // At 60 frames per second 0.5 s takes 30 frames at full speed and 60 at half speed, 0.3 s
    // takes 18 and 0.2 s takes 12. A wait of 0 s still costs one frame, even when it starts in
    // Update, ahead of that frame's routine phase.
    const Case cases[] = {
        {0.5f, 1.0f, 0, false, 30},     {0.5f, 1.0f, 7, true, 30},  {1.0f / 60.0f, 1.0f, 0, false, 1},
        {0.0f, 1.0f, 3, true, 1},       {0.5f, 0.5f, 0, false, 60}, {0.3f, 1.0f, 11, false, 18},
        {0.2f, 1.0f, 36000, false, 12},  // ten minutes in, float game time alone is too coarse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, scale " << c.timeScale << ", after " << c.framesBefore);
        Engine engine(Quiet());
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        engine.clock().SetTimeScale(c.timeScale);
        engine.StepFrames(c.framesBefore);
        long began = -1;
        long resumed = -1;
        auto start = [&](Host& h) {
            h.StartRoutine(WaitAndRecordFrame(&engine, WaitSeconds(c.seconds), &began, &resumed));
        };
        if (c.fromUpdate) {
            host.onUpdate = [&](Host& h) {
                start(h);
                // Has to come last: it destroys the lambda that is running, and the captured
                // references go with it. Clearing it keeps later frames from starting the routine
                // again.
                h.onUpdate = nullptr;
            };
        } else {
            start(host);
        }
        // Stops one frame short of the deadline. A start in Update needs an extra step, the frame
        // in which the wait begins; a start between frames already has that frame behind it. The
        // first case steps 29 frames here and resumes on the 30th, while the second steps 30, of
        // which the first only begins the wait.
        engine.StepFrames(static_cast<int>(c.framesAfter) + (c.fromUpdate ? 0 : -1));
        EXPECT_EQ(resumed, -1) << "one frame early";
        engine.Step();
        EXPECT_EQ(resumed - began, c.framesAfter);
    }
}

// An EndOfFrame wait that begins in Update or in the routine phase ends in the same frame, but one
// that begins at the end of a frame lasts until the next frame's end. That is why the last two
// lines in the test below are "end f2" and "end f3".
Routine Phases(Engine* e, Journal* j) {
    j->push_back(At(e, "start"));
    co_await EndOfFrame();
    j->push_back(At(e, "end"));
    co_await NextFrame();
    j->push_back(At(e, "next"));
    co_await EndOfFrame();
    j->push_back(At(e, "end"));
    co_await EndOfFrame();
    j->push_back(At(e, "end"));
}

TEST(Routine, NextFrameAndEndOfFrameRunAroundUpdate) {
    Journal journal;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    host.onUpdate = [&](Host& h) {
        journal.push_back(At(&engine, "update"));
        // The count is 0 until the first step and has already risen when Update runs, so the first
        // Update sees 1.
        if (engine.clock().frameCount() == 1) h.StartRoutine(Phases(&engine, &journal));
    };
    engine.StepFrames(4);
    EXPECT_EQ(journal, (Journal{"update f1", "start f1", "end f1", "update f2", "next f2", "end f2", "update f3",
                                "end f3", "update f4"}));
    // Between frames, this frame's end has passed: the next frame's is meant.
    journal.clear();
    // Otherwise Update would put lines of its own into the second journal.
    host.onUpdate = nullptr;
    host.StartRoutine(Phases(&engine, &journal));
    engine.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"start f4", "end f5"}));
}

// Ticks in three successive frames. The callback runs once, straight after the first tick is
// written and so in the middle of the routine phase; an empty one is skipped.
Routine Ticker(Engine* e, Journal* j, std::string tag, std::function<void()> onSecondFrame) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame();
        j->push_back(At(e, tag));
        if (i == 0 && onSecondFrame) onSecondFrame();
    }
}

TEST(Routine, RoutinesResumeInStartOrderAndOncePerFrame) {
    Journal journal;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    host.StartRoutine(Ticker(&engine, &journal, "a", nullptr));
    // b starts d on another component while the phase runs; d must not resume in that phase too.
    host.StartRoutine(
        Ticker(&engine, &journal, "b", [&] { other.StartRoutine(Ticker(&engine, &journal, "d", nullptr)); }));
    other.StartRoutine(Ticker(&engine, &journal, "c", nullptr));
    engine.StepFrames(2);
    // Start order counts across components. b's tick in frame 1 starts d, whose first wait
    // therefore ends in frame 2, and d comes after c because it was started later.
    EXPECT_EQ(journal, (Journal{"a f1", "b f1", "c f1", "a f2", "b f2", "c f2", "d f2"}));
}

// The condition counts its own calls, so a test can tell how often it was asked. It captures
// pointers because the test changes the flag and resets the count from outside while the routine
// waits.
Routine UntilThen(Engine* e, Journal* j, const bool* flag, int* checks) {
    co_await WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    j->push_back(At(e, "met"));
}

TEST(Routine, WaitUntilIsCheckedFromTheNextFrameOn) {
    Journal journal;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    bool flag = true;
    int checks = 0;
    host.StartRoutine(UntilThen(&engine, &journal, &flag, &checks));
    EXPECT_EQ(checks, 0) << "not checked in the frame the wait began";
    engine.Step();
    EXPECT_EQ(journal, Journal{"met f1"});

    flag = false;
    checks = 0;
    journal.clear();
    host.StartRoutine(UntilThen(&engine, &journal, &flag, &checks));
    engine.StepFrames(3);
    EXPECT_EQ(checks, 3);
    flag = true;
    // The three frames f2 to f4 asked in vain. The fourth check, in f5, finds the flag set and
    // ends the wait, and the last frame asks nothing more.
    engine.StepFrames(2);
    EXPECT_EQ(journal, Journal{"met f5"});
    EXPECT_EQ(checks, 4);
}

// The two waits keep the child alive until the second frame after its start, so a routine ended
// within the first still has this frame and its parent's to destroy.
Routine Child(Engine* e, Journal* j, int* destroyed) {
    Tracker t{destroyed};
    j->push_back(At(e, "child start"));
    co_await NextFrame();
    co_await NextFrame();
    j->push_back(At(e, "child end"));
}

// Writes "parent" and, through the child, "child start" before anything waits. The test that ends
// routines from outside relies on the journal holding just those two lines.
Routine Parent(Engine* e, Journal* j, int* destroyed) {
    Tracker t{destroyed};
    j->push_back(At(e, "parent"));
    co_await Child(e, j, destroyed);
    j->push_back(At(e, "parent again"));
    co_await NextFrame();
    j->push_back(At(e, "parent end"));
}

TEST(Routine, AwaitedRoutineRunsAsAChildAndResumesItsParent) {
    Journal journal;
    int destroyed = 0;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    const RoutineHandle h = host.StartRoutine(Parent(&engine, &journal, &destroyed));
    EXPECT_EQ(journal, (Journal{"parent f0", "child start f0"}));
    EXPECT_EQ(engine.routines().runningCount(), 1u) << "the child is part of its parent";
    engine.StepFrames(2);
    EXPECT_EQ(destroyed, 1) << "the child's frame goes when it returns";
    EXPECT_TRUE(engine.routines().IsRunning(h));
    engine.Step();
    EXPECT_EQ(journal, (Journal{"parent f0", "child start f0", "child end f2", "parent again f2", "parent end f3"}));
    EXPECT_FALSE(engine.routines().IsRunning(h));
    EXPECT_EQ(destroyed, 2);
}

// Ending a routine from outside destroys its frame and its child's, locals and all.
TEST(Routine, RoutineEndsWithItsOwner) {
    // Some of these act at once and one only while the next frame is stepped. The checks come
    // after one step, when each of them must have taken effect.
    const std::vector<std::pair<const char*, std::function<void(Engine&, GameObject&, Host&)>>> endings = {
        {"DestroyImmediate", [](Engine& e, GameObject& o, Host&) { e.DestroyImmediate(o); }},
        {"Destroy", [](Engine& e, GameObject& o, Host&) { e.Destroy(o); }},
        {"destroy component", [](Engine& e, GameObject&, Host& h) { e.DestroyImmediate(h); }},
        {"deactivate", [](Engine&, GameObject& o, Host&) { o.SetActive(false); }},
        {"deactivate parent", [](Engine&, GameObject& o, Host&) { o.parent()->SetActive(false); }},
        {"StopRoutine", [](Engine&, GameObject&, Host& h) { h.StopAllRoutines(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Journal journal;
        int destroyed = 0;
        Engine engine(Quiet());
        GameObject& parent = engine.CreateObject("parent");
        GameObject& object = engine.CreateObject("host", &parent);
        Host& host = object.AddComponent<Host>();
        const RoutineHandle h = host.StartRoutine(Parent(&engine, &journal, &destroyed));
        end(engine, object, host);  // the child still waits a frame when a Destroy takes effect
        engine.Step();
        EXPECT_EQ(destroyed, 2);
        EXPECT_FALSE(engine.routines().IsRunning(h));
        EXPECT_EQ(engine.routines().runningCount(), 0u);
        engine.StepFrames(3);
        EXPECT_EQ(journal.size(), 2u) << "nothing after the wait ran";
    }
}

TEST(Routine, ReactivatedObjectDoesNotResumeOldRoutines) {
    bool done = false;
    Engine engine(Quiet());
    GameObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    host.StartRoutine(WaitAndMark(NextFrame(), &done));
    object.SetActive(false);
    // Both switches happen between two frames, so no step ever sees the object inactive. The
    // routine must still be gone, because it is deactivation itself that ends it.
    object.SetActive(true);
    engine.StepFrames(2);
    EXPECT_FALSE(done);
    object.SetActive(false);
    // A start on an inactive object is refused: it leaves a line in the log and no running
    // routine.
    host.StartRoutine(WaitAndMark(NextFrame(), &done));
    EXPECT_TRUE(engine.log().Contains("StartRoutine"));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// With `first` the owner dies while StartRoutine is still running the body, otherwise in the
// routine phase one frame later. With `nested` a child does the destroying, and the outer body's
// last increment is not reached, because the child's next suspension ends the whole routine. So
// `after` ends at 1 in each case.
Routine DestroyOwner(Engine* e, GameObject* owner, bool first, bool nested, int* destroyed, int* after) {
    Tracker t{destroyed};
    if (!first) co_await NextFrame();
    if (nested) {
        co_await DestroyOwner(e, owner, true, false, destroyed, after);
    } else {
        e->DestroyImmediate(*owner);
        ++*after;  // still running: the frame stays until it suspends
    }
    co_await NextFrame();
    ++*after;
}

TEST(Routine, RoutineMayDestroyItsOwnObject) {
    struct Case {
        bool first;   // while StartRoutine runs it
        bool nested;  // from a child routine
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " nested " << c.nested);
        int destroyed = 0;
        int after = 0;
        Engine engine(Quiet());
        GameObject& object = engine.CreateObject("host");
        // The component may already be destroyed when StartRoutine returns, so no reference to it
        // is kept for later use.
        object.AddComponent<Host>().StartRoutine(DestroyOwner(&engine, &object, c.first, c.nested, &destroyed, &after));
        engine.StepFrames(3);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(destroyed, c.nested ? 2 : 1);
        EXPECT_EQ(engine.routines().runningCount(), 0u);
    }
}

Routine StopSelf(Host* host, const RoutineHandle* self, int* destroyed, int* after) {
    Tracker t{destroyed};
    // The handle is filled in only after StartRoutine has returned. This wait makes sure that it
    // is valid before the body reads it through the pointer.
    co_await NextFrame();
    host->StopRoutine(*self);
    // Reached, because stopping does not cut the body short; the increment after the next wait is
    // not.
    ++*after;
    co_await NextFrame();
    ++*after;
}

TEST(Routine, RoutineMayStopItself) {
    int destroyed = 0;
    int after = 0;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    RoutineHandle self;
    self = host.StartRoutine(StopSelf(&host, &self, &destroyed, &after));
    engine.StepFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(engine.routines().IsRunning(self));
}

// Where a child stops the routine it runs in: at its next suspension, whichever it is, the
// routine ends and neither the child nor its parent goes on.
enum class StopThen { Wait, Return, AwaitChild };

// The counter shows whether the body ran at all. When a child awaits this after the stop, it must
// not even start.
Routine Grandchild(int* after) {
    ++*after;
    co_return;
}

Routine StoppingChild(Host* host, const RoutineHandle* root, StopThen then, int* destroyed, int* after) {
    Tracker t{destroyed};
    co_await NextFrame();
    // The root handle stands for the parent and this child together, so the stop covers both
    // frames.
    host->StopRoutine(*root);
    switch (then) {
        case StopThen::Wait: co_await NextFrame(); break;
        // Skips the increment below, so in this case only a parent that wrongly went on could
        // raise the counter.
        case StopThen::Return: co_return;
        case StopThen::AwaitChild: co_await Grandchild(after); break;
    }
    ++*after;
}

Routine ParentOfStoppingChild(Host* host, const RoutineHandle* root, StopThen then, int* destroyed, int* after) {
    Tracker t{destroyed};
    co_await StoppingChild(host, root, then, destroyed, after);
    ++*after;
    co_await NextFrame();
    ++*after;
}

TEST(Routine, ChildMayStopTheRoutineItRunsIn) {
    for (const StopThen then : {StopThen::Wait, StopThen::Return, StopThen::AwaitChild}) {
        SCOPED_TRACE(static_cast<int>(then));
        int destroyed = 0;
        int after = 0;
        Engine engine(Quiet());
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        RoutineHandle root;
        root = host.StartRoutine(ParentOfStoppingChild(&host, &root, then, &destroyed, &after));
        engine.Step();
        EXPECT_FALSE(engine.routines().IsRunning(root));
        EXPECT_EQ(destroyed, 2) << "both frames go when the child suspends";
        engine.StepFrames(3);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(engine.routines().runningCount(), 0u);
    }
}

// Goes down to depth 0 through nested awaits, and only that level waits. Starting the routine
// therefore passes through the whole chain once, and resuming it passes back through every level.
Routine Nested(Engine* e, int depth, long* deepestResumed, int* returned) {
    if (depth > 0) {
        co_await Nested(e, depth - 1, deepestResumed, returned);
    } else {
        co_await NextFrame();
        *deepestResumed = e->clock().frameCount();
    }
    ++*returned;
}

// Finishes without suspending, so the parent's loop goes on within the same call.
Routine ReturnAtOnce(int* returned) {
    ++*returned;
    co_return;
}

Routine OneAfterAnother(int count, int* returned) {
    for (int i = 0; i < count; ++i) co_await ReturnAtOnce(returned);
}

// Starting a child and going back to a finished child's parent must not grow the machine stack
// (which a chain this long would overflow), nor take any frame of its own.
TEST(Routine, LongChainsOfChildrenRunInConstantStack) {
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    constexpr int kDepth = 10000;
    long deepestResumed = -1;
    int nestedReturned = 0;
    const RoutineHandle nested = host.StartRoutine(Nested(&engine, kDepth, &deepestResumed, &nestedReturned));
    EXPECT_EQ(nestedReturned, 0);
    // The nested chain holds 10001 frames at once; this one creates and finishes 200000 children
    // in turn. Together they cover a deep chain and a long loop, either of which would use up the
    // stack if each step left something on it.
    constexpr int kCount = 200000;
    int sequentialReturned = 0;
    const RoutineHandle sequential = host.StartRoutine(OneAfterAnother(kCount, &sequentialReturned));
    EXPECT_EQ(sequentialReturned, kCount) << "children that never wait all run within the start";
    EXPECT_FALSE(engine.routines().IsRunning(sequential));
    engine.Step();
    EXPECT_EQ(deepestResumed, 1);
    EXPECT_EQ(nestedReturned, kDepth + 1) << "every level returned in the frame the deepest resumed";
    EXPECT_FALSE(engine.routines().IsRunning(nested));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST(Routine, StopRoutineStopsOnlyThatRoutineOfThatComponent) {
    bool a = false;
    bool b = false;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    const RoutineHandle ha = host.StartRoutine(WaitAndMark(NextFrame(), &a));
    const RoutineHandle hb = host.StartRoutine(WaitAndMark(NextFrame(), &b));
    // A component can stop only its own routines: this call leaves a log line, and the routine
    // behind `ha` still finishes.
    other.StopRoutine(ha);
    EXPECT_TRUE(engine.log().Contains("StopRoutine"));
    host.StopRoutine(hb);
    engine.Step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    // A finished routine's slot is reused; its old handle names nothing.
    bool c = false;
    const RoutineHandle hc = host.StartRoutine(WaitAndMark(NextFrame(), &c));
    // Both handles are stale, one through finishing and one through being stopped. A handle that
    // held only a slot number could hit the new routine here.
    host.StopRoutine(ha);
    host.StopRoutine(hb);
    EXPECT_TRUE(engine.routines().IsRunning(hc));
}

TEST(Routine, RoutinesStillWaitingAreFreedWithTheEngine) {
    int destroyed = 0;
    {
        Journal journal;
        Engine engine(Quiet());
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        // The object is exempt from scene unloading, so the engine's own teardown has to free the
        // routine.
        engine.DontDestroyOnLoad(host.gameObject());
        host.StartRoutine(Parent(&engine, &journal, &destroyed));
        // One step leaves the child in its second wait, so both frames are still alive when the
        // engine goes.
        engine.Step();
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace zubo
