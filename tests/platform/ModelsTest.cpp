/*
 * Checks the values that the drawing and UI components report, with no picture drawn: world
 * bounds, colours, sorting order, mask ranges, fill and group alpha. A test builds a quiet engine
 * of its own where it needs one, creates objects, adds components to them and reads results back
 * through getters, so no state passes between tests. The references held by a test point into
 * objects made through its engine, so they are used only while that engine is in scope. Sorting
 * layers are a plain table handed to the mask when it is asked about a renderer, which lets the
 * mask be tested without a scene.
 */
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zubo {
namespace {

// World size is pixels divided by pixels per unit, so 100 x 50 pixels at the default 100 make a
// sprite of 1 x 0.5 units. The fields are filled in first, and the result is then shared as const.
std::shared_ptr<const Sprite> MakeSprite(Vec2 pixels, Vec2 pivot, float ppu = 100.0f) {
    auto s = std::make_shared<Sprite>();
    s->name = "box";
    s->pixelSize = pixels;
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    return s;
}

// One row of the bounds table. The parent gets only parentScale; position, scale, rotation and
// flip go to its child, which carries the renderer. The last two fields, center and size, are the
// expected world values.
struct BoundsCase {
    const char* what;
    Vec2 pixels;
    Vec2 pivot;
    float pixelsPerUnit;
    SpriteDrawMode mode;
    Vec2 drawSize;  // ignored in simple mode
    Vec3 localPosition;
    Vec3 localScale;
    Vec3 parentScale;
    float rotation;
    bool flipX;
    Vec2 center;
    Vec2 size;
};

// The pivot is the point of the sprite that sits at the object's position, so the centre moves
// away from it by (0.5 - pivot) times the size. For the scaled corner pivot, 1 x 0.5 units times
// (2, 3) gives 2 x 1.5, and half of that puts the centre at (1, 0.75). For the tiled row, the
// pivot on the right edge puts the centre 0.5 left of x = 1, and the parent's scale of 2 turns
// that 0.5 into 1.
TEST(SpriteRenderer, BoundsFollowPivotScaleAndDrawMode) {
    const BoundsCase cases[] = {
        {"centred, simple ignores size",
         {100, 50},
         {0.5f, 0.5f},
         100,
         SpriteDrawMode::Simple,
         {9, 9},
         {2, 3},
         {1, 1, 1},
         {1, 1, 1},
         0,
         false,
         {2, 3},
         {1, 0.5f}},
        {"corner pivot, scaled",
         {100, 50},
         {0, 0},
         100,
         SpriteDrawMode::Simple,
         {},
         {0, 0},
         {2, 3, 1},
         {1, 1, 1},
         0,
         false,
         {1, 0.75f},
         {2, 1.5f}},
        {"pixels per unit",
         {64, 32},
         {0.5f, 0.5f},
         32,
         SpriteDrawMode::Simple,
         {},
         {0, 0},
         {1, 1, 1},
         {1, 1, 1},
         0,
         false,
         {0, 0},
         {2, 1}},
        {"sliced uses size, bottom pivot",
         {100, 50},
         {0.5f, 0},
         100,
         SpriteDrawMode::Sliced,
         {4, 2},
         {1, 1},
         {1, 1, 1},
         {1, 1, 1},
         0,
         false,
         {1, 2},
         {4, 2}},
        {"tiled under a scaled parent",
         {100, 50},
         {1, 0.5f},
         100,
         SpriteDrawMode::Tiled,
         {1, 0.5f},
         {1, 0},
         {1, 1, 1},
         {2, 2, 1},
         0,
         false,
         {1, 0},
         {2, 1}},
        {"flip mirrors about the pivot",
         {100, 100},
         {0, 0.5f},
         100,
         SpriteDrawMode::Simple,
         {},
         {0, 0},
         {1, 1, 1},
         {1, 1, 1},
         0,
         true,
         {-0.5f, 0},
         {1, 1}},
        {"quarter turn swaps the sides",
         {100, 50},
         {0.5f, 0.5f},
         100,
         SpriteDrawMode::Simple,
         {},
         {0, 0},
         {1, 1, 1},
         {1, 1, 1},
         90,
         false,
         {0, 0},
         {0.5f, 1}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each row keeps one row's objects and settings out of the next.
        Engine engine(Quiet());
        GameObject& parent = engine.CreateObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& o = engine.CreateObject("o", &parent);
        o.transform().SetLocalPosition(c.localPosition);
        o.transform().SetLocalScale(c.localScale);
        o.transform().SetLocalRotation(c.rotation);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(MakeSprite(c.pixels, c.pivot, c.pixelsPerUnit));
        r.SetDrawMode(c.mode);
        // The size goes in after the mode because switching the mode can itself set a starting
        // size, and the row's value has to be the last one written. In simple mode it must have no
        // effect: the first row passes 9 x 9 and still expects 1 x 0.5.
        r.SetSize(c.drawSize);
        r.SetFlipX(c.flipX);
        const Bounds b = r.bounds();
        // The comparison allows a small error since scaling and above all the 90 degree turn,
        // which makes 1 x 0.5 into 0.5 x 1, go through float arithmetic.
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
        EXPECT_NEAR(b.size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.size.y, c.size.y, 1e-4f);
    }
}

// With no sprite there is no extent to report, yet the bounds still follow the object: the centre
// is its world x and y, not the origin, and the size is zero.
TEST(SpriteRenderer, WithoutSpriteBoundsAreAPointAtThePosition) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    o.transform().SetPosition({3, -1, 0});
    const Bounds b = o.AddComponent<SpriteRenderer>().bounds();
    EXPECT_EQ(b.center, (Vec2{3, -1}));
    EXPECT_EQ(b.size, (Vec2{}));
}

// No size is set here, so the sliced renderer has to take it from the sprite: 300 x 200 pixels at
// 100 per unit give 3 x 2. Without this a renderer switched to slicing would not keep the sprite's
// extent.
TEST(SpriteRenderer, SwitchingToSlicedStartsFromTheSpriteSize) {
    Engine engine(Quiet());
    auto& r = engine.CreateObject("o").AddComponent<SpriteRenderer>();
    r.SetSprite(MakeSprite({300, 200}, {0.5f, 0.5f}));
    r.SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r.bounds().size, (Vec2{3, 2}));
}

// Each setter gets a value that is easy to tell from its neighbours, so a field left out of the
// copy or mixed up with another shows. A new serialised field on the renderer needs a line in both
// halves of this test.
TEST(SpriteRenderer, ClonedObjectKeepsEveryField) {
    Engine engine(Quiet());
    GameObject& original = engine.CreateObject("tile");
    auto& r = original.AddComponent<SpriteRenderer>();
    const auto sprite = MakeSprite({10, 10}, {0, 1});
    r.SetSprite(sprite);
    r.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    r.SetMaterialColor({0.5f, 0.5f, 1, 1});
    r.SetSortingLayerName("Board");
    r.SetSortingOrder(7);
    r.SetDrawMode(SpriteDrawMode::Tiled);
    r.SetSize({3, 4});
    r.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    r.SetFlipX(true);
    r.SetFlipY(true);

    GameObject& copy = engine.Instantiate(original);
    auto* c = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, &r);
    // These are shared pointers, so equality means that the clone refers to the very same sprite
    // and not to an equal copy of it.
    EXPECT_EQ(c->sprite(), sprite);
    EXPECT_EQ(c->color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(c->materialColor(), (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(c->sortingLayerName(), "Board");
    EXPECT_EQ(c->sortingOrder(), 7);
    EXPECT_EQ(c->drawMode(), SpriteDrawMode::Tiled);
    EXPECT_EQ(c->size(), (Vec2{3, 4}));
    EXPECT_EQ(c->maskInteraction(), SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(c->flipX());
    EXPECT_TRUE(c->flipY());
    // Both tints multiply into what is drawn.
    EXPECT_NEAR(c->drawColor().r, 0.05f, 1e-6f);
    // Red is 0.1 * 0.5 = 0.05, and blue is 0.3 * 1 = 0.3.
    EXPECT_NEAR(c->drawColor().b, 0.3f, 1e-6f);

    c->SetSortingOrder(1);
    EXPECT_EQ(r.sortingOrder(), 7) << "the copy is its own component";
}

// A name that is not in the table gets the index of "Default", wherever that layer stands: 0 in a
// new table, 1 once "Back" comes before it. The empty name is treated the same way.
TEST(SortingLayers, UnknownNameSortsAsDefault) {
    SortingLayers layers;
    EXPECT_EQ(layers.IndexOf("Nowhere"), 0);
    layers.SetLayers({"Back", "Default", "Board", "Overlay"});
    EXPECT_EQ(layers.IndexOf("Board"), 2);
    EXPECT_EQ(layers.IndexOf("Nowhere"), 1);
    EXPECT_EQ(layers.IndexOf(""), 1);
    // Layer indexes are compared first, 0 against 2, so the orders 100 and -100 don't count.
    // Orders decide only within one layer, as the next line shows.
    EXPECT_LT(layers.Compare("Back", 100, "Board", -100), 0) << "the layer outranks the order";
    EXPECT_LT(layers.Compare("Board", 1, "Board", 2), 0);
    EXPECT_EQ(layers.Compare("Nowhere", 3, "Default", 3), 0);

    // A list without "Default" gets it added in front, so there is a layer for unknown names to
    // fall back to.
    layers.SetLayers({"Back", "Front"});
    EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default", "Back", "Front"}));
    EXPECT_EQ(layers.IndexOf("Nowhere"), 0);
}

// The custom range leaves out its back end and includes its front end, both compared by layer
// first and order second. From (Board, 0) to (Board, 5), orders 1 to 5 are masked, while 0 and 6
// are not.
TEST(SpriteMask, CustomRangeCoversAfterBackUpToFront) {
    SortingLayers layers;
    layers.SetLayers({"Default", "Board", "Overlay"});
    Engine engine(Quiet());
    auto& mask = engine.CreateObject("mask").AddComponent<SpriteMask>();
    EXPECT_TRUE(mask.Affects("Overlay", 50, layers)) << "without a range the mask acts on everything";
    mask.SetCustomRangeActive(true);
    mask.SetBackSortingLayerName("Board");
    mask.SetBackSortingOrder(0);
    mask.SetFrontSortingLayerName("Board");
    mask.SetFrontSortingOrder(5);
    EXPECT_FALSE(mask.Affects("Board", 0, layers));
    EXPECT_TRUE(mask.Affects("Board", 1, layers));
    EXPECT_TRUE(mask.Affects("Board", 5, layers));
    EXPECT_FALSE(mask.Affects("Board", 6, layers));
    EXPECT_FALSE(mask.Affects("Overlay", 0, layers));
    // Order 3 would lie between 0 and 5, but the layer is behind "Board", so the pair falls
    // outside the range.
    EXPECT_FALSE(mask.Affects("Default", 3, layers));
}

// Code that fades things needs to know only the Tintable interface. The components are held here
// by pointers to that base, so the calls go through it and not through each class's own type.
TEST(Tintable, EveryColouredModelFadesThroughTheInterface) {
    Engine engine(Quiet());
    GameObject& o = engine.CreateObject("o");
    std::vector<Tintable*> tints = {&o.AddComponent<SpriteRenderer>(), &o.AddComponent<TextMesh>(),
                                    &o.AddComponent<Image>(), &o.AddComponent<Text>(), &o.AddComponent<RawImage>()};
    for (Tintable* t : tints) {
        t->SetColor(t->color().WithAlpha(0.25f));
        EXPECT_FLOAT_EQ(t->color().a, 0.25f);
    }
    auto& group = o.AddComponent<CanvasGroup>();
    Tintable& asTint = group;
    // A group has no colour to store. Of the red passed in, only the alpha 0.4 is kept, and
    // reading the colour back gives white with that alpha.
    asTint.SetColor(Color::Red().WithAlpha(0.4f));
    EXPECT_FLOAT_EQ(group.alpha(), 0.4f);
    EXPECT_EQ(asTint.color(), Color::White().WithAlpha(0.4f)) << "only the alpha is the group's";
}

TEST(Image, FillAmountStaysInRange) {
    Engine engine(Quiet());
    auto& image = engine.CreateObject("bar").AddComponent<Image>();
    // NaN compares false with everything, so a plain clamp against 0 and 1 could let it through.
    // The setter has to turn it into 0, as the last pair expects.
    const float inputs[] = {-0.5f, 0.3f, 1.7f, std::nanf("")};
    const float expected[] = {0.0f, 0.3f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        image.SetFillAmount(inputs[i]);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected[i]);
    }
}

// The button has no group of its own; what holds for it is worked out from the groups on its
// ancestors. Alphas multiply, 0.5 * 0.5 = 0.25, while for the two switches a single group saying
// no is enough.
TEST(CanvasGroup, GroupsMultiplyDownTheTreeAndSwitchOffChildren) {
    Engine engine(Quiet());
    GameObject& panel = engine.CreateObject("panel");
    GameObject& row = engine.CreateObject("row", &panel);
    GameObject& button = engine.CreateObject("button", &row);
    auto& outer = panel.AddComponent<CanvasGroup>();
    auto& inner = row.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button), 0.25f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(button));

    outer.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(button));
    inner.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(button));
    // The inner group sits below the panel, so its switch does not reach up to it.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(panel));

    // With the inner group disabled only the outer one is left: alpha goes back to 0.5, and
    // raycasts are blocked again because the outer group's switch for that was not touched.
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button), 0.5f) << "a disabled group counts for nothing";
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(button));
}

}  // namespace
}  // namespace zubo
