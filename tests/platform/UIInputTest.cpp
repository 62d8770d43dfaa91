/*
 * Checks canvas scaling, rectangle layout and pointer routing by building small scenes in an
 * Engine, then comparing screen rectangles, hit results and logs of names. Elements are placed in
 * canvas units from the screen centre while input and expected rectangles are in screen pixels, so
 * the fixture's tests convert between the two. Pointer events are queued first and handled by
 * engine.Step(), which makes a press and its release two separate frames. Listeners append names
 * to vectors, and the order of those names shows who was hit. The scale tests and the last test
 * build their own engines instead of using the fixture.
 */
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/UIRect.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Allows a hundredth of a screen pixel per edge, enough for float rounding in the scale. The
// checks are non-fatal, so one failure reports every edge that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-2f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-2f);
}

// The default 1080 x 1920 screen against the 576 x 1024 reference: 1.875 screen pixels per unit.
class UIInput : public ::testing::Test {
protected:
    UIInput() : engine(Quiet()) {
        GameObject& c = engine.CreateObject("Canvas");
        canvas = &c.AddComponent<Canvas>();
    }

    // A centred element at a canvas position (reference pixels from the screen centre).
    GameObject& Element(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        // A null parent puts the element directly on the fixture's canvas. Creation order matters
        // to callers, since a later sibling is drawn over, and hit before, an earlier one.
        GameObject& o = engine.CreateObject(name, parent ? parent : &canvas->gameObject());
        UIRect& r = o.AddComponent<UIRect>();
        r.size = size;
        r.SetAnchoredPosition(at);
        return o;
    }
    // The button's operation name and the text it logs are both the object's name. The lambda
    // copies the name because the parameter is a reference that may end with this call, long
    // before a click.
    Button& MakeButton(const std::string& name, Vec2 at, Vec2 size = {100, 100}, GameObject* parent = nullptr) {
        Button& b = Element(name, at, size, parent).AddComponent<Button>();
        b.AddListener(name, [this, name] { clicks.push_back(name); });
        return b;
    }
    // Input takes screen pixels, so canvas points go through here first: {0, 300} becomes 540
    // across and 960 + 300 * 1.875 = 1522.5 up.
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    // Press and release get a step each, so a tap always spans two frames and state set by the
    // press has to survive into the next one.
    void Tap(Vec2 canvasPoint) {
        engine.input().QueuePointerDown(Screen(canvasPoint));
        engine.Step();
        engine.input().QueuePointerUp(Screen(canvasPoint));
        engine.Step();
    }

    std::vector<std::string> clicks;  // before the engine, as the listeners write to it
    // Written by trigger listeners, so it too must stay declared before the engine: members are
    // destroyed in reverse order, and the engine has to go first.
    std::vector<std::string> journal;
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST(CanvasScale, BlendsWidthAndHeightLogarithmically) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    // The 1152 x 1024 screen is 2 times the reference width and 1 time its height. Halfway between
    // their logarithms is 2^0.5, about 1.414, where a plain average would give 1.5. Likewise 576 x
    // 4096 has ratios 1 and 4, giving 2 and not 2.5. Match 0 takes the width ratio alone, match 1
    // the height ratio.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.875f}, {{576, 1024}, 0.5f, 1.0f},  {{1152, 1024}, 0.5f, std::sqrt(2.0f)},
        {{1152, 1024}, 0.0f, 2.0f},   {{1152, 1024}, 1.0f, 1.0f}, {{576, 4096}, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        // The screen size is part of the options, so every case needs an engine of its own.
        EngineOptions o = Quiet();
        o.screenSize = c.screen;
        Engine engine(std::move(o));
        Canvas& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The canvas object carries that scale, so its children are laid out in reference pixels.
        canvas.Refresh();
        EXPECT_NEAR(canvas.transform().lossyScale().x, c.expected, 1e-5f);
    }
}

// The whole reference on any screen: the canvas matches it on one axis and has room to spare on
// the other, so a layout made for it never leaves the screen.
TEST(CanvasScale, FitWholeHoldsTheReferenceOnEveryScreenShape) {
    struct Case {
        Vec2 screen;
        float expected;
        Vec2 canvas;
    };
    // The smaller of the two ratios wins. For 1080 x 2520 they are 1.875 and about 2.46, so the
    // scale is 1.875 and the canvas is 2520 / 1.875 = 1344 units high. For 288 x 1024 they are 0.5
    // and 1, which gives 1024 / 0.5 = 2048 units of height. Neither canvas side ever falls below
    // the reference.
    const Case cases[] = {
        {{1080, 1920}, 1.875f, {576, 1024}},  // the reference's own shape
        {{1080, 2520}, 1.875f, {576, 1344}},  // taller
        {{1536, 2048}, 2.0f, {768, 1024}},    // wider
        {{800, 600}, 600.0f / 1024.0f, {800.0f * 1024.0f / 600.0f, 1024}},
        {{288, 1024}, 0.5f, {576, 2048}},
    };
    for (const Case& c : cases) {
        EngineOptions o = Quiet();
        o.screenSize = c.screen;
        Engine engine(std::move(o));
        Canvas& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
        canvas.scaleMode = Canvas::ScaleMode::FitWhole;
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
        EXPECT_NEAR(canvas.canvasSize().x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(canvas.canvasSize().y, c.canvas.y, 1e-2f);
    }
}

TEST_F(UIInput, CanvasOriginIsTheScreenCentre) {
    GameObject& e = Element("e", {0, 0}, {100, 40});
    // Half of 100 units is 50 * 1.875 = 93.75 pixels to each side, and half of 40 is 37.5 pixels
    // up and down.
    ExpectRect(e.GetComponent<UIRect>()->ScreenRect(), {{540 - 93.75f, 960 - 37.5f}, {540 + 93.75f, 960 + 37.5f}});
    const Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({-120, 300}));
    EXPECT_NEAR(back.x, -120, 1e-3f);
    EXPECT_NEAR(back.y, 300, 1e-3f);
    EXPECT_EQ(Input::ScreenToCanvas(*canvas, {540, 960}), Vec2(0, 0));
}

TEST_F(UIInput, AnchorsStickToTheTopAndFillAcrossScreenChanges) {
    UIRect& bar = engine.CreateObject("bar", &canvas->gameObject()).AddComponent<UIRect>();
    // Anchors that differ on x stretch the bar across its parent, and size.x is added to that
    // span, so 0 means exactly full width. On y both anchors lie on the top edge, and size.y is
    // then the plain height. With the pivot at the bar's own top it hangs down 100 * 1.875 = 187.5
    // pixels.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.size = {0, 100};
    bar.SetAnchoredPosition({0, 0});
    UIRect& fill = engine.CreateObject("fill", &canvas->gameObject()).AddComponent<UIRect>();
    fill.SetAnchors({0, 0}, {1, 1});
    fill.size = {0, 0};
    fill.SetAnchoredPosition({0, 0});
    ExpectRect(bar.ScreenRect(), {{0, 1920 - 187.5f}, {1080, 1920}});
    ExpectRect(fill.ScreenRect(), {{0, 0}, {1080, 1920}});

    engine.screen().SetSize({1000, 1000});
    engine.Step();
    // Reading the scale from the canvas keeps the expectation independent of how width and height
    // are blended. Only the bar's height depends on it; the stretched sides must meet the new
    // screen edges whatever the scale is.
    const float k = canvas->scaleFactor();
    ExpectRect(bar.ScreenRect(), {{0, 1000 - 100 * k}, {1000, 1000}});
    ExpectRect(fill.ScreenRect(), {{0, 0}, {1000, 1000}});
    // The offset from the anchor is still zero, even though the top edge now lies at another
    // distance from the centre.
    EXPECT_NEAR(bar.anchoredPosition().y, 0, 1e-3f);
}

TEST_F(UIInput, TransformStaysTheTruthForPosition) {
    GameObject& e = Element("e", {0, 0}, {100, 100});
    UIRect& r = *e.GetComponent<UIRect>();
    r.SetAnchors({0.5f, 1}, {0.5f, 1});  // keeps the anchored position: the element jumps to the top
    EXPECT_NEAR(r.ScreenRect().center().y, 1920, 1e-2f);
    // A tween moves localPosition; the layout leaves that alone from frame to frame.
    const Vec3 p = e.transform().localPosition();
    e.transform().SetLocalPosition({p.x + 40, p.y - 200, p.z});
    // The second frame shows that the layout does not pull the element back once it has seen the
    // move. Both offsets are read back from the transform relative to the top anchor: 40 right and
    // 200 down, or 75 and 375 pixels.
    engine.StepFrames(2);
    EXPECT_NEAR(r.anchoredPosition().x, 40, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition().y, -200, 1e-3f);
    EXPECT_NEAR(r.ScreenRect().center().x, 540 + 40 * 1.875f, 1e-2f);
    EXPECT_NEAR(r.ScreenRect().center().y, 1920 - 200 * 1.875f, 1e-2f);
}

// The hit order is kept between frames; what changes it without creating or destroying anything
// must still be followed.
TEST_F(UIInput, TheHitFollowsChangesThatMakeOrDestroyNothing) {
    // All three buttons share the centre, so each tap names whichever is on top. The popup's order
    // 5 puts Ok first, disabling that canvas uncovers Over, the later sibling, and moving Over to
    // index 0 leaves Low drawn last.
    MakeButton("Low", {0, 0});
    GameObject& top = engine.CreateObject("Popup");
    Canvas& popup = top.AddComponent<Canvas>();
    popup.sortingOrder = 5;
    Element("Ok", {0, 0}, {100, 100}, &top).AddComponent<Button>().AddListener("Ok", [this] {
        clicks.push_back("Ok");
    });
    MakeButton("Over", {0, 0});
    Tap({0, 0});
    popup.SetEnabled(false);
    Tap({0, 0});
    engine.Find("Canvas/Over")->SetSiblingIndex(0);
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Over", "Low"}));
}

// A canvas lays out again only when its own part of the scene changed: an element brought in from
// another canvas must still follow its new parent.
TEST_F(UIInput, AnElementMovedInFromAnotherCanvasFollowsItsNewParent) {
    GameObject& panel = Element("panel", {0, 0}, {200, 200});
    // The steps between the changes let both canvases finish their layout, so the later resize has
    // to be noticed on its own and is not covered by a first layout that was due anyway.
    engine.Step();
    GameObject& other = engine.CreateObject("Other");
    other.AddComponent<Canvas>();
    GameObject& corner = Element("corner", {0, 0}, {20, 20}, &other);
    corner.GetComponent<UIRect>()->SetAnchors({1, 1}, {1, 1});
    engine.Step();
    corner.SetParent(&panel, false);
    engine.Step();
    // Measuring a difference keeps the test free of where exactly the corner lands when it changes
    // parent.
    const Vec2 before = corner.GetComponent<UIRect>()->ScreenRect().center();
    panel.GetComponent<UIRect>()->size = {400, 300};
    engine.Step();
    const Vec2 after = corner.GetComponent<UIRect>()->ScreenRect().center();
    // The panel's top-right corner went 100 right and 50 up.
    EXPECT_NEAR(after.x - before.x, 100 * 1.875f, 1e-2f);
    EXPECT_NEAR(after.y - before.y, 50 * 1.875f, 1e-2f);
}

TEST_F(UIInput, ChildKeepsItsAnchorWhenTheParentIsResized) {
    GameObject& panel = Element("panel", {0, 0}, {200, 200});
    GameObject& corner = Element("corner", {0, 0}, {20, 20}, &panel);
    corner.GetComponent<UIRect>()->SetAnchors({1, 1}, {1, 1});
    // Resized before any step has run. The corner's centre sits on the panel's top-right corner,
    // now half of 400 x 300 from the middle, so it belongs at 540 + 375 and 960 + 281.25.
    panel.GetComponent<UIRect>()->size = {400, 300};
    engine.Step();
    const Rect r = corner.GetComponent<UIRect>()->ScreenRect();
    EXPECT_NEAR(r.center().x, 540 + 200 * 1.875f, 1e-2f);
    EXPECT_NEAR(r.center().y, 960 + 150 * 1.875f, 1e-2f);
}

TEST_F(UIInput, ButtonOverTheWorldTakesThePress) {
    std::vector<std::string> world;
    // Logs world presses and releases in the order they arrive. It only borrows the vector, which
    // belongs to the test body.
    struct Recorder : Component, PointerHandler {
        explicit Recorder(std::vector<std::string>* j) : log(j) {}
        void OnPointerDown() override { log->push_back("down"); }
        void OnPointerUp() override { log->push_back("up"); }
        std::vector<std::string>* log;
    };
    GameObject& cam = engine.CreateObject("cam");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    GameObject& piece = engine.CreateObject("piece");
    piece.AddComponent<BoxCollider2D>().size = {4, 4};
    piece.AddComponent<Recorder>(&world);

    MakeButton("Play", {0, 0});
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_TRUE(world.empty());
    // The button reaches 50 units up from the centre, so 200 misses it, while the 4 x 4 collider
    // still covers that point.
    Tap({0, 200});  // beside the button, still over the piece
    EXPECT_EQ(world, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks.size(), 1u);
    // Drawn behind the world, the canvas is scenery: the piece over its button takes the press.
    canvas->behindWorld = true;
    Tap({0, 0});
    EXPECT_EQ(clicks.size(), 1u);
    // Two entries from the earlier tap plus a down and an up from this one.
    EXPECT_EQ(world.size(), 4u);
}

TEST_F(UIInput, ClickNeedsTheReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
        bool interactableAtRelease;
        std::vector<std::string> expected;
    };
    // A spans 50 units around the centre and B covers x from 150 to 250, so they never overlap,
    // and {0, 300} is clear of both.
    const Case cases[] = {
        {"released over it", {10, 10}, true, {"A"}},
        {"released outside", {0, 300}, true, {}},
        {"released over another button", {200, 0}, true, {}},
        {"made non-interactable while held", {10, 10}, false, {}},
    };
    Button& a = MakeButton("A", {0, 0});
    MakeButton("B", {200, 0});
    for (const Case& c : cases) {
        clicks.clear();
        // Set again for each case, so the outcome does not depend on which case ran before.
        a.interactable = true;
        engine.input().QueuePointerDown(Screen({0, 0}));
        engine.Step();
        a.interactable = c.interactableAtRelease;
        // Takes the pointer off A while it is held. The first case comes back to {10, 10} and
        // still clicks, so leaving the button does not cancel the press; only the place of release
        // counts.
        engine.input().QueuePointerMove(Screen({0, 250}));
        engine.Step();
        engine.input().QueuePointerUp(Screen(c.releaseAt));
        engine.Step();
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
    clicks.clear();
    engine.input().QueuePointerDown(Screen({0, 300}));
    engine.Step();
    engine.input().QueuePointerUp(Screen({0, 0}));
    engine.Step();
    EXPECT_TRUE(clicks.empty()) << "pressed elsewhere, released over it";
}

TEST_F(UIInput, RaycastTargetWithoutHandlerBlocks) {
    MakeButton("Under", {0, 0});
    // Has a rectangle but no button, and at 576 x 1024 it covers the whole canvas. The raycast
    // returns the overlay itself, so the tap stops there and does not fall through to the button
    // below.
    GameObject& overlay = Element("Dim", {0, 0}, {576, 1024});  // a later sibling: drawn over
    Tap({0, 0});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(engine.input().RaycastUI(Screen({0, 0})), &overlay);
    overlay.GetComponent<UIRect>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
    // Restored so that the last tap gets through only because the overlay is inactive. It adds the
    // second click.
    overlay.GetComponent<UIRect>()->raycastTarget = true;
    overlay.SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UIInput, ClickBubblesToTheNearestHandlerAbove) {
    Button& b = MakeButton("Buy", {0, 0}, {300, 100});
    // Neither Label nor Icon handles clicks. The raycast reports Icon, the topmost hit, and the
    // click then climbs from Icon through Label to the button two levels up.
    GameObject& label = Element("Label", {0, 0}, {280, 80}, &b.gameObject());
    Element("Icon", {0, 0}, {20, 20}, &label);
    EXPECT_EQ(engine.input().RaycastUI(Screen({0, 0}))->name(), "Icon");
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
}

TEST_F(UIInput, TriggerEntriesAndSelection) {
    GameObject& cell = Element("Cell", {0, 0}, {100, 100});
    EventTrigger& t = cell.AddComponent<EventTrigger>();
    // Each lambda stores its own string copy, named n, because C++17 does not let a lambda capture
    // a structured binding directly.
    for (auto [type, name] :
         {std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::PointerUp, "up"},
          std::pair{EventTriggerType::PointerClick, "click"}, std::pair{EventTriggerType::Select, "select"}})
        t.AddListener(type, name, [this, n = std::string(name)] { journal.push_back(n); });
    Button& locked = MakeButton("Locked", {0, 300});
    locked.interactable = false;
    MakeButton("Open", {0, -300});

    Tap({0, 0});
    // Selection happens on the press, so "select" comes before "up". The click comes last, after
    // the release.
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "select", "up", "click"}));
    EXPECT_EQ(engine.input().currentSelected().get(), &cell);
    journal.clear();
    Tap({0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"})) << "already selected";

    Tap({0, 300});
    EXPECT_FALSE(engine.input().currentSelected()) << "a locked button neither selects nor keeps the old selection";
    EXPECT_TRUE(clicks.empty());
    Tap({0, -300});
    EXPECT_EQ(engine.input().currentSelected()->name(), "Open");
    // Cell ends at x = 50 and the buttons sit 300 above and below, so this point is on screen but
    // over nothing. Pressing empty space clears the selection.
    Tap({250, 0});  // nothing there
    EXPECT_FALSE(engine.input().currentSelected());
}

TEST_F(UIInput, DestroyedButtonDoesNotClick) {
    Button& b = MakeButton("Gone", {0, 0});
    engine.input().QueuePointerDown(Screen({0, 0}));
    engine.Step();
    // Destroyed between press and release, after which b must not be used. Both buttons log
    // "Gone", so a click on either would show up in clicks.
    engine.DestroyImmediate(b.gameObject());
    MakeButton("Gone", {0, 0});  // a new one in its place did not take the press
    engine.input().QueuePointerUp(Screen({0, 0}));
    engine.Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIInput, HigherCanvasOrderIsHitFirstAndListedFirst) {
    // Draw order on the low canvas: A, A's child, B; later is on top.
    Button& a = MakeButton("A", {0, 0}, {300, 300});
    // A second listener beside the one MakeButton adds, so several buttons can be looked up by one
    // common operation name. The empty body leaves nothing in clicks, but the first listener would
    // still log a hit on a lower button.
    a.AddListener("Shared", [] {});
    MakeButton("AChild", {0, 0}, {50, 50}, &a.gameObject()).AddListener("Shared", [] {});
    MakeButton("B", {0, 0}, {200, 200}).AddListener("Shared", [] {});
    MakeButton("Hidden", {0, 0}).AddListener("Shared", [] {});
    engine.Find("Canvas/Hidden")->SetActive(false);

    GameObject& top = engine.CreateObject("Popup");
    Canvas& popup = top.AddComponent<Canvas>();
    popup.sortingOrder = 5;
    GameObject& ok = engine.CreateObject("Ok", &top);
    ok.AddComponent<UIRect>().size = {100, 100};
    ok.AddComponent<Button>().AddListener("Shared", [this] { clicks.push_back("Ok"); });

    std::vector<std::string> names;
    for (Button* b : engine.input().ButtonsWithOperation("Shared")) names.push_back(b->gameObject().name());
    // The list runs from topmost to lowest, the reverse of draw order: the popup's button, then B,
    // then A's child over A. Hidden has the operation too but is inactive, so it is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Ok", "B", "AChild", "A"}));
    Tap({0, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));

    // Created later yet drawn under: the order decides, not the creation.
    popup.sortingOrder = -1;
    names.clear();
    for (Button* b : engine.input().ButtonsWithOperation("Shared")) names.push_back(b->gameObject().name());
    EXPECT_EQ(names.front(), "B");
    EXPECT_EQ(names.back(), "Ok");
    EXPECT_TRUE(engine.input().ButtonsWithOperation("Missing").empty());
}

TEST(ButtonOperations, NamedListenersRunInOrder) {
    Engine engine(Quiet());
    Button& b = engine.CreateObject("b").AddComponent<Button>();
    std::vector<int> order;
    b.AddListener("Restart", [&] { order.push_back(1); });
    // The third listener must still run although the second empties the list, so a click may not
    // walk the live list while listeners can change it.
    b.AddListener("Close", [&] {
        order.push_back(2);
        b.RemoveAllListeners();  // changing the list mid-click finishes this click as it began
    });
    b.AddListener("Restart", [&] { order.push_back(3); });
    EXPECT_TRUE(b.HasOperation("Close"));
    EXPECT_FALSE(b.HasOperation("Open"));
    // One entry per listener in the order added, so a name used twice appears twice.
    EXPECT_EQ(b.operationNames(), (std::vector<std::string>{"Restart", "Close", "Restart"}));
    b.interactable = false;
    b.Click();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "code may click a locked button";
    // The removal did take effect: the listeners ran to the end of that click, but none are left
    // for the next.
    EXPECT_TRUE(b.onClick.empty());
}

}  // namespace
}  // namespace zubo
