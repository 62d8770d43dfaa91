#include "platform/Engine.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zubo {
namespace {

class Host : public Component {
public:
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// A call due at game time t happens in the delayed-calls phase of the first frame whose game time is at least t.
TEST(DelayedCalls, InvokeCallsOnceOnTheFrameThatReachesTheDelay) {
    struct Case {
        float delay;
        float timeScale;
        bool fromUpdate;  // asked for in Update of frame 1 rather than before it
        long frame;       // the frame of the call
    };
    const Case cases[] = {
        {0.5f, 1.0f, false, 30}, {0.5f, 1.0f, true, 31},         {0.0f, 1.0f, true, 1},
        {0.0f, 1.0f, false, 1},  {1.0f / 60.0f, 1.0f, false, 1}, {0.25f, 0.5f, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s, scale " << c.timeScale << ", from Update " << c.fromUpdate);
        std::vector<long> calls;
        Engine engine(Quiet());
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        engine.clock().SetTimeScale(c.timeScale);
        auto invoke = [&](Host& h) { h.Invoke("go", c.delay, [&] { calls.push_back(engine.clock().frameCount()); }); };
        if (c.fromUpdate) {
            host.onUpdate = [&](Host& h) {
                invoke(h);
                h.onUpdate = nullptr;
            };
        } else {
            invoke(host);
        }
        engine.StepFrames(80);
        EXPECT_EQ(calls, std::vector<long>{c.frame});
        EXPECT_FALSE(host.IsInvoking("go"));
    }
}

TEST(DelayedCalls, CancelInvokeCancelsThatNameOfThatComponent) {
    std::vector<const char*> calls;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    host.Invoke("a", 0.1f, [&] { calls.push_back("a1"); });
    host.InvokeRepeating("a", 0.1f, 0.1f, [&] { calls.push_back("a2"); });
    host.Invoke("b", 0.1f, [&] { calls.push_back("b"); });
    other.Invoke("a", 0.1f, [&] { calls.push_back("other a"); });
    EXPECT_TRUE(host.IsInvoking("a"));
    host.CancelInvoke("a");
    EXPECT_FALSE(host.IsInvoking("a"));
    EXPECT_TRUE(host.IsInvoking("b"));
    EXPECT_TRUE(other.IsInvoking("a"));
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(calls, (std::vector<const char*>{"b", "other a"}));

    host.InvokeRepeating("c", 0.0f, 0.1f, [&] { calls.push_back("c"); });
    host.Invoke("d", 0.0f, [&] { calls.push_back("d"); });
    host.CancelInvoke();
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(calls.size(), 2u);
}

// Frames of 0.1 s against a rate of 0.25 s: a schedule taken from the time of each call would drift
// to 0.3, 0.6, 0.9, ... and make fewer calls.
TEST(DelayedCalls, RepeatingCallsKeepToTheirSchedule) {
    std::vector<long> frames;
    Engine engine(Quiet());
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    host.InvokeRepeating("tick", 0.25f, 0.25f, [&] { frames.push_back(engine.clock().frameCount()); });
    for (int i = 0; i < 20; ++i) engine.Step(0.1f);
    EXPECT_EQ(frames, (std::vector<long>{3, 5, 8, 10, 13, 15, 18, 20}));
    EXPECT_TRUE(host.IsInvoking("tick"));

    // A long frame covering four periods: one call per frame until the schedule is caught up.
    frames.clear();
    engine.Step(1.0f);
    for (int i = 0; i < 5; ++i) engine.Step(0.01f);
    EXPECT_EQ(frames, (std::vector<long>{21, 22, 23, 24}));
}

TEST(DelayedCalls, CallbacksMayCancelInvokeAndDestroy) {
    std::vector<const char*> calls;
    Engine engine(Quiet());
    GameObject& object = engine.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    bool invokingInside = false;
    int ticks = 0;
    host.InvokeRepeating("tick", 0.0f, 0.1f, [&] {
        invokingInside = host.IsInvoking("tick");
        if (++ticks == 3) host.CancelInvoke("tick");
    });
    host.Invoke("once", 0.0f, [&] {
        calls.push_back(host.IsInvoking("once") ? "once, still pending" : "once");
        // Added during the phase: waits for the next frame even at no delay.
        host.Invoke("again", 0.0f, [&] { calls.push_back(engine.clock().frameCount() == 2 ? "again f2" : "again"); });
    });
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(invokingInside) << "a repeating call is pending while it runs";
    EXPECT_EQ(calls, (std::vector<const char*>{"once", "again f2"}));

    // A call that destroys its owner: the owner's other calls never happen again, not even those
    // due later in the same frame.
    host.InvokeRepeating("repeat", 0.1f, 0.1f, [&] { calls.push_back("repeat"); });
    host.Invoke("destroy", 0.1f, [&] {
        calls.push_back("destroy");
        engine.DestroyImmediate(object);
    });
    host.Invoke("late", 0.1f, [&] { calls.push_back("late"); });
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(calls, (std::vector<const char*>{"once", "again f2", "repeat", "destroy"}));
    EXPECT_EQ(engine.delayedCalls().pendingCount(), 0u);
}

TEST(DelayedCalls, CallsOfADestroyedOwnerNeverHappenAndAnInactiveOneStillCalls) {
    std::vector<const char*> calls;
    Engine engine(Quiet());
    GameObject& destroyed = engine.CreateObject("destroyed");
    GameObject& immediate = engine.CreateObject("immediate");
    GameObject& inactive = engine.CreateObject("inactive");
    destroyed.AddComponent<Host>().Invoke("x", 0.5f, [&] { calls.push_back("destroyed"); });
    immediate.AddComponent<Host>().InvokeRepeating("x", 0.0f, 0.1f, [&] { calls.push_back("immediate"); });
    inactive.AddComponent<Host>().Invoke("x", 0.5f, [&] { calls.push_back("inactive"); });
    inactive.SetActive(false);
    engine.Destroy(destroyed);
    engine.DestroyImmediate(immediate);
    engine.AdvanceSeconds(1.0f);
    EXPECT_EQ(calls, std::vector<const char*>{"inactive"});
}

}  // namespace
}  // namespace zubo
