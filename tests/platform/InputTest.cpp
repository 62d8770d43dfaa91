/*
 * Checks how queued pointer, button and key events become input state and handler calls. Queued
 * events take effect when the engine runs its next frame, so a test queues, steps, and then reads
 * the journal or the button queries. The WorldInput fixture sets up a camera and makes boxes that
 * carry a collider and a PointerRecorder. It turns world positions into screen points through that
 * camera, and the recorders of a test share one journal, whose order shows who was called and
 * when. The InputKeys tests need no scene and use a bare engine.
 */
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PointerHandler.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Writes "tag:event" for every pointer event it gets.
class PointerRecorder : public Component, public PointerHandler {
public:
    // The journal is borrowed, not owned, so it has to outlive the component.
    PointerRecorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown() override { Note("down"); }
    void OnPointerDrag() override { Note("drag"); }
    void OnPointerUp() override { Note("up"); }
    void OnPointerClick() override { Note("click"); }

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// The default screen is 1080 x 1920; a camera of size 5 sees 5.625 x 10 world units.
class WorldInput : public ::testing::Test {
protected:
    // The camera looks on from z -10, so the boxes at depths from -1 to 2 lie in front of it and a
    // smaller z is nearer.
    WorldInput() : engine(Quiet()) {
        GameObject& c = engine.CreateObject("Main Camera");
        c.transform().SetLocalPosition({0, 0, -10});
        camera = &c.AddComponent<Camera>();
    }

    // The name doubles as the recorder's tag, so a box called "piece" writes entries such as
    // "piece:down".
    GameObject& Box(const std::string& name, Vec3 position, Vec2 size = {1, 1}) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetLocalPosition(position);
        o.AddComponent<BoxCollider2D>().size = size;
        o.AddComponent<PointerRecorder>(&journal, name);
        return o;
    }
    // Converts with the camera and screen as they are at the call, so move or resize them before
    // queueing a press.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(Vec3(world)); }
    // This only queues the press; handlers hear of it during the next Step.
    void PressAt(Vec2 world) { engine.input().QueuePointerDown(Screen(world)); }
    void ReleaseAt(Vec2 world) { engine.input().QueuePointerUp(Screen(world)); }
    void MoveTo(Vec2 world) { engine.input().QueuePointerMove(Screen(world)); }

    std::vector<std::string> journal;  // before the engine: it outlives every component
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(WorldInput, CameraMapsKnownScreenPoints) {
    camera->transform().SetLocalPosition({2, 3, -10});
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    struct Case {
        Vec2 screen;
        Vec3 world;
    };
    // Half the view's width is 5 * 1080 / 1920 = 2.8125 units, hence the left and right edges
    // below.
    const Case cases[] = {
        {{540, 960}, {2, 3, -10}},             // centre = camera position
        {{540, 1920}, {2, 8, -10}},            // top edge = y + orthographicSize
        {{0, 0}, {2 - 2.8125f, -2, -10}},      // bottom-left
        {{1080, 960}, {2 + 2.8125f, 3, -10}},  // right edge = x + size * aspect
    };
    for (const Case& c : cases) {
        const Vec3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        // The result carries the camera's own z of -10, so code that places an object there has to
        // choose its depth itself.
        EXPECT_EQ(w.z, c.world.z);
    }
    camera->orthographicSize = 2.5f;
    // The new size counts at once, without a frame in between: the top edge is now 3 + 2.5 = 5.5.
    EXPECT_NEAR(camera->ScreenToWorldPoint({540, 1920}).y, 5.5f, 1e-4f);
}

TEST_F(WorldInput, CameraConversionsRoundTrip) {
    camera->transform().SetLocalPosition({-1.5f, 4, -10});
    camera->orthographicSize = 7;
    engine.screen().SetSize({800, 600});
    for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-3.25f, 9.5f, 2}, Vec3{10, -10, 0}}) {
        const Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        // Only x and y are compared, because the world point's depth does not survive the trip
        // through the screen.
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    for (const Vec2 screen : {Vec2{0, 0}, Vec2{800, 600}, Vec2{123, 456}}) {
        const Vec2 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        // Screen values reach 800, where floats are spaced more widely than near 10, so the
        // tolerance is looser than for world units.
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
}

TEST_F(WorldInput, MainCameraFollowsEnableAndReadsAbsentWhenDestroyed) {
    EXPECT_EQ(Camera::Main(), camera);
    GameObject& side = engine.CreateObject("side");
    side.AddComponent<Camera>().isMain = false;
    // The flag was cleared only after the camera had been added, so switching it off and on makes
    // it go through enabling again as a camera that is not main.
    side.GetComponent<Camera>()->SetEnabled(false);
    side.GetComponent<Camera>()->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), camera) << "a camera that is not main never takes over";

    GameObject& second = engine.CreateObject("second");
    Camera& other = second.AddComponent<Camera>();
    // Of two enabled main cameras the one enabled last is used.
    EXPECT_EQ(Camera::Main(), &other);
    other.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), camera) << "an enabled main camera takes over";

    engine.Destroy(camera->gameObject());
    // Destroy is followed by a frame before the check. By then "second" is disabled and "side" is
    // not main, so no camera is left to take over.
    engine.Step();
    EXPECT_FALSE(Camera::main);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(WorldInput, ColliderFollowsPositionScaleAndOffset) {
    GameObject& o = Box("o", {1, 1, 0});
    o.transform().SetLocalScale({2, 3, 1});
    BoxCollider2D& box = *o.GetComponent<BoxCollider2D>();
    // The offset is scaled with the object: 1 + 0.5 * 2 puts the centre at x 2, so the box spans 1
    // to 3 in x and -0.5 to 2.5 in y. The points below lie 0.1 inside or outside these edges.
    box.offset = {0.5f, 0};
    // Centre (2, 1), size 2 x 3.
    EXPECT_TRUE(box.OverlapPoint({2.9f, 2.4f}));
    EXPECT_TRUE(box.OverlapPoint({1.1f, -0.4f}));
    EXPECT_FALSE(box.OverlapPoint({0.9f, 1}));
    EXPECT_FALSE(box.OverlapPoint({2, 2.6f}));
    box.SetEnabled(false);
    EXPECT_FALSE(box.OverlapPoint({2, 1}));
}

TEST_F(WorldInput, NearestColliderTakesThePressAndTiesGoToTheLater) {
    struct Case {
        float firstZ, secondZ;
        const char* expected;
    };
    // The last case has no negative depth, so it shows that the two depths are compared with each
    // other and not with zero.
    for (const Case c : {Case{0, 0, "second"}, Case{-1, 0, "first"}, Case{0, -1, "second"}, Case{2, 1, "second"}}) {
        journal.clear();
        Ref<GameObject> a(Box("first", {0, 0, c.firstZ}, {2, 2}));
        Ref<GameObject> b(Box("second", {0.5f, 0, c.secondZ}, {2, 2}));
        // The boxes span -1 to 1 and -0.5 to 1.5 in x, so 0.2 lies in both and only depth or age
        // can decide.
        PressAt({0.2f, 0});
        engine.Step();
        ReleaseAt({0.2f, 0});
        engine.Step();
        EXPECT_EQ(journal, (std::vector<std::string>{std::string(c.expected) + ":down", std::string(c.expected) + ":up",
                                                     std::string(c.expected) + ":click"}))
            << c.firstZ << " vs " << c.secondZ;
        // Both go at once, so the next case's press meets only its own two boxes.
        engine.DestroyImmediate(*a);
        engine.DestroyImmediate(*b);
    }
}

TEST_F(WorldInput, DisabledOrInactiveCollidersAreNotHit) {
    GameObject& below = Box("below", {0, 0, 1});
    GameObject& off = Box("off", {0, 0, 0});
    GameObject& hidden = Box("hidden", {0, 0, -1});
    off.GetComponent<BoxCollider2D>()->SetEnabled(false);
    hidden.SetActive(false);
    // The two boxes in front are switched off in different ways, one by its collider and one by
    // its whole object, and the ray must pass both. The query answers directly, with no frame run.
    EXPECT_EQ(engine.input().RaycastWorld(Screen({0, 0})), &below);
}

TEST_F(WorldInput, HolderGetsEveryHeldFrameAndTheReleaseAnywhere) {
    Box("piece", {0, 0, 0});
    Box("other", {2, 3, 0});
    PressAt({0, 0});
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"piece:down"})) << "no drag on the press frame";
    EXPECT_TRUE(engine.input().GetMouseButtonDown(0));
    EXPECT_TRUE(engine.input().GetMouseButton(0));
    EXPECT_EQ(engine.input().pressTarget(), engine.Find("piece"));

    MoveTo({2, 3});  // onto the other box
    engine.Step();
    EXPECT_FALSE(engine.input().GetMouseButtonDown(0));
    engine.StepFrames(2);  // held without moving
    // One drag for the frame of the move and one for each of the two frames without movement.
    EXPECT_EQ(Count(journal, "piece:drag"), 3);

    ReleaseAt({2, 3});
    engine.Step();
    EXPECT_TRUE(engine.input().GetMouseButtonUp(0));
    EXPECT_FALSE(engine.input().GetMouseButton(0));
    EXPECT_EQ(journal.back(), "piece:up") << "released away from it: no click";
    // The count is still 3, as the release frame brings an up but no drag.
    EXPECT_EQ(Count(journal, "piece:drag"), 3);
    EXPECT_EQ(Count(journal, "other:down") + Count(journal, "other:up") + Count(journal, "other:drag"), 0);
    engine.Step();
    EXPECT_FALSE(engine.input().GetMouseButtonUp(0));
    // The press target is dropped by the frame after the release at the latest.
    EXPECT_EQ(engine.input().pressTarget(), nullptr);
}

TEST_F(WorldInput, DragSeesTheFramesMovesAppliedFirst) {
    struct Follower : Component, PointerHandler {
        std::vector<Vec2> seen;
        void OnPointerDrag() override { seen.push_back(engine().input().mousePosition()); }
    };
    GameObject& o = Box("piece", {0, 0, 0});
    Follower& f = o.AddComponent<Follower>();
    engine.input().QueuePointerDown({540, 960});
    engine.Step();
    engine.input().QueuePointerMove({600, 900});
    // Two moves in one frame give a single drag, and the handler already reads the last position,
    // (700, 800).
    engine.input().QueuePointerMove({700, 800});
    engine.Step();
    EXPECT_EQ(f.seen, (std::vector<Vec2>{{700, 800}}));
}

TEST_F(WorldInput, DestroyedHolderGetsNothingAndNothingElseDoes) {
    Ref<GameObject> piece(Box("piece", {0, 0, 0}));
    PressAt({0, 0});
    engine.Step();
    engine.DestroyImmediate(*piece);
    // A press belongs to the object that took it, so a box that turns up under the pointer gets
    // neither drags nor the release.
    Box("newcomer", {0, 0, 0});  // under the pointer now
    engine.StepFrames(2);
    ReleaseAt({0, 0});
    engine.Step();
    EXPECT_FALSE(piece);
    EXPECT_EQ(journal, (std::vector<std::string>{"piece:down"}));
}

TEST_F(WorldInput, HandlerDestroyingItsObjectStopsTheRest) {
    struct Destroyer : Component, PointerHandler {
        // Destroys the object while its handlers are still being called, so the caller must not go
        // on to the next one on that object.
        void OnPointerDown() override { engine().DestroyImmediate(gameObject()); }
    };
    GameObject& o = engine.CreateObject("o");
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<Destroyer>();
    // Added after the Destroyer and so called after it, since handlers run in the order they were
    // added; any entry would mean a call on a destroyed component.
    o.AddComponent<PointerRecorder>(&journal, "o");
    PressAt({0, 0});
    engine.Step();
    ReleaseAt({0, 0});
    engine.Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorldInput, EveryEnabledHandlerOnTheObjectIsCalled) {
    GameObject& o = Box("a", {0, 0, 0});
    o.AddComponent<PointerRecorder>(&journal, "b");
    o.AddComponent<PointerRecorder>(&journal, "off").SetEnabled(false);
    PressAt({0, 0});
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down", "b:down"}));
}

TEST_F(WorldInput, WithoutAMainCameraTheWorldIsNotReachedAndItIsLogged) {
    Box("piece", {0, 0, 0});
    camera->SetEnabled(false);
    // Given in pixels, the centre of the screen, where the box would be hit if the camera were
    // enabled.
    engine.input().QueuePointerDown({540, 960});
    engine.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(engine.log().Contains("no main camera"));
}

TEST(InputKeys, BackKeyLastsOneFrame) {
    Engine engine(Quiet());
    engine.input().QueueBackKey();
    EXPECT_FALSE(engine.input().backKeyDown()) << "applied at the next frame";
    engine.Step();
    EXPECT_TRUE(engine.input().backKeyDown());
    engine.Step();
    EXPECT_FALSE(engine.input().backKeyDown());
}

TEST(InputKeys, SecondaryButtonState) {
    Engine engine(Quiet());
    Input& in = engine.input();
    in.QueueSecondaryButton(true);
    engine.Step();
    EXPECT_TRUE(in.GetMouseButton(1));
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.QueueSecondaryButton(true);  // a repeat is no new press
    engine.Step();
    EXPECT_TRUE(in.GetMouseButton(1));
    // The button is still held, but the down query is true only in the frame where its state
    // changes.
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    in.QueueSecondaryButton(false);
    engine.Step();
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_TRUE(in.GetMouseButtonUp(1));
    engine.Step();
    EXPECT_FALSE(in.GetMouseButtonUp(1));
    EXPECT_FALSE(in.GetMouseButton(2));
}

TEST(InputKeys, PressAndReleaseInOneFrameBothCount) {
    Engine engine(Quiet());
    Input& in = engine.input();
    in.QueuePointerDown({10, 20});
    in.QueuePointerUp({30, 40});
    engine.Step();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // Both edges are reported for the same frame although the button ends up released, so a quick
    // tap is not lost to code that asks once a frame. The position is that of the later event.
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), Vec2(30, 40));
}

}  // namespace
}  // namespace zubo
