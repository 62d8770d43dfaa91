/*
 * Checks the draw list built from a scene: which quads appear, where they land, with what texture,
 * uvs and stencil mode, and in what order. The fixture owns the engine, the drawer and the list; a
 * test sets up objects, rebuilds the list with Draw and then reads its batches and vertices. A
 * quad has four vertices, with index 0 at the bottom left and index 2 at the top right. Sprites
 * made here each get a texture of their own, so a batch's texture pointer tells which object it
 * came from.
 */
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RectClip.h"
#include "platform/SceneDrawer.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/UIRect.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// Makes a square picture with a new texture on each call; sharing one would make the order checks
// meaningless. Its size in world units is pixels / ppu, so 20 pixels at 20 per unit cover one
// unit.
std::shared_ptr<const Sprite> MakeSprite(int pixels, float ppu, std::uint8_t alpha = 255) {
    auto texture = std::make_shared<Texture>(pixels, pixels);
    // Four bytes a pixel with alpha last, so alpha sits at offsets 3, 7, 11 and so on. The colour
    // bytes keep the values the texture starts with.
    for (std::size_t i = 3; i < texture->rgba.size(); i += 4) texture->rgba[i] = alpha;
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelSize = {static_cast<float>(pixels), static_cast<float>(pixels)};
    sprite->pixelsPerUnit = ppu;
    sprite->texture = texture;
    return sprite;
}

// A 200 x 400 screen seen by a camera of half-height 10 at the origin: 20 pixels per unit, (0,0) at (100,200).
class SceneDrawerTest : public ::testing::Test {
protected:
    SceneDrawerTest() : engine(Options()), drawer(&engine.log()) {
        // Listed from back to front: a later layer draws over an earlier one.
        engine.sortingLayers().SetLayers({"Back", "Default", "Front"});
        GameObject& eye = engine.CreateObject("Camera");
        // Looks from the negative side of z, so a smaller z is nearer to the viewer and is drawn
        // later.
        eye.transform().SetLocalPosition({0, 0, -10});
        eye.AddComponent<Camera>().orthographicSize = 10;
    }
    static EngineOptions Options() {
        EngineOptions o = Quiet();
        o.screenSize = {200, 400};
        return o;
    }

    // Adds a renderer one unit square, which is 20 x 20 pixels on this screen before any scaling.
    // The object belongs to the engine, so the reference is good only while the object lives.
    SpriteRenderer& Sprite(const std::string& name, Vec3 at, const char* layer = "Default", int order = 0) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(MakeSprite(20, 20));  // one unit
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }

    // The texture each batch draws, in order.
    std::vector<const Texture*> BatchTextures() const {
        std::vector<const Texture*> out;
        // One entry for each batch, not for each quad. Plain rectangles appear as null, since they
        // have no picture.
        for (const DrawBatch& b : list.batches()) out.push_back(b.texture);
        return out;
    }
    // The pointer is borrowed from the renderer's current sprite, so it identifies the picture
    // only while that sprite is still held.
    static const Texture* TextureOf(const SpriteRenderer& r) { return r.sprite()->texture.get(); }

    // The size matches the engine's screenSize, so world and canvas positions come out in the same
    // pixels.
    void Draw() { drawer.Build(engine, list, {200, 400}); }

    // Declared before the drawer, which is given the address of the engine's log: members are
    // built in this order and destroyed in reverse.
    Engine engine;
    SceneDrawer drawer;
    DrawList list;
};

TEST_F(SceneDrawerTest, SpriteLandsOnItsPixelsThroughTheCamera) {
    SpriteRenderer& r = Sprite("A", {2, -1, 0});
    // Scaled along x only, so that swapping width and height would show: 40 x 20 pixels round
    // (140,180) cover x 120 to 160 and y 170 to 190.
    r.gameObject().transform().SetLocalScale({2, 1, 1});
    Draw();
    ASSERT_EQ(list.quadCount(), 1u);
    const auto& v = list.vertices();
    // Centre (2,-1) → (140,180); two units wide, one high.
    EXPECT_FLOAT_EQ(v[0].position.x, 120);
    EXPECT_FLOAT_EQ(v[0].position.y, 170);
    EXPECT_FLOAT_EQ(v[2].position.x, 160);
    EXPECT_FLOAT_EQ(v[2].position.y, 190);
    // Bottom-left shows the texture's bottom row, which is its last.
    EXPECT_FLOAT_EQ(v[0].uv.y, 1);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0);
}

TEST_F(SceneDrawerTest, OrderFollowsLayerThenOrderThenDepth) {
    // Made in the wrong order on purpose: the list must sort them.
    SpriteRenderer& front = Sprite("Front", {0, 0, 0}, "Front", -5);
    SpriteRenderer& high = Sprite("High", {0, 0, 0}, "Default", 3);
    SpriteRenderer& near = Sprite("Near", {0, 0, -1}, "Default", 1);
    SpriteRenderer& far = Sprite("Far", {0, 0, 1}, "Default", 1);
    SpriteRenderer& back = Sprite("Back", {0, 0, -5}, "Back", 100);
    Draw();
    // Each key matters only where the one before it ties. Back comes first despite order 100 and
    // the nearest depth, Front comes last despite order -5, and Far precedes Near because their
    // layer and order are equal.
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{TextureOf(back), TextureOf(far), TextureOf(near),
                                                            TextureOf(high), TextureOf(front)}));
}

TEST_F(SceneDrawerTest, InactiveDisabledAndTransparentDrawNothing) {
    Sprite("Off", {0, 0, 0}).gameObject().SetActive(false);
    Sprite("Disabled", {0, 0, 0}).SetEnabled(false);
    // Alpha 0 must leave no quad at all, not merely an invisible one.
    Sprite("Clear", {0, 0, 0}).SetColor(Color::White().WithAlpha(0));
    GameObject& parent = engine.CreateObject("Parent");
    // Active itself but under a parent that is switched off below, so it must not be drawn either.
    Sprite("Child", {0, 0, 0}).gameObject().SetParent(&parent);
    parent.SetActive(false);
    Draw();
    EXPECT_EQ(list.quadCount(), 0u);
}

TEST_F(SceneDrawerTest, MaskedRenderersDrawAfterTheirMaskAndOutsideItsRangeNot) {
    GameObject& board = engine.CreateObject("Board");
    auto& mask = board.AddComponent<SpriteMask>();
    mask.SetSprite(MakeSprite(40, 20));
    // With a custom range the mask reaches only up to the front order set next. Order 1 is still
    // within it and order 2 is not, and a renderer visible only inside a mask shows nothing when
    // no mask applies to it.
    mask.SetCustomRangeActive(true);
    mask.SetFrontSortingOrder(1);
    SpriteRenderer& inside = Sprite("Inside", {0, 0, 0}, "Default", 1);
    inside.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer& outOfRange = Sprite("OutOfRange", {0, 0, 0}, "Default", 2);
    outOfRange.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Draw();
    ASSERT_EQ(list.batches().size(), 2u);
    // The mask's own shape goes first because it writes the stencil that the later batches are
    // tested against.
    EXPECT_EQ(list.batches()[0].stencil, StencilMode::WriteMask);
    EXPECT_EQ(list.batches()[0].texture, mask.sprite()->texture.get());
    EXPECT_EQ(list.batches()[1].stencil, StencilMode::Inside);
    EXPECT_EQ(list.batches()[1].texture, TextureOf(inside));

    // A text mesh meets the mask as a sprite does.
    GameObject& number = engine.CreateObject("Number");
    TextMesh& text = number.AddComponent<TextMesh>();
    text.SetText("7");
    text.SetFontSize(10);
    text.SetSortingOrder(1);
    text.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Draw();
    // The mask is not written a second time: one stencil serves both the sprite shown inside it
    // and the text shown outside it.
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[2].texture, &drawer.fonts().texture());
    EXPECT_EQ(list.batches()[2].stencil, StencilMode::Outside);
}

TEST_F(SceneDrawerTest, SlicedSpriteKeepsItsCornersAndStretchesTheMiddle) {
    SpriteRenderer& r = Sprite("Frame", {0, 0, 0});
    // The fixture's Sprite method hides the type of that name, hence the namespace. A copy is
    // edited because the renderer gives out its sprite as const.
    auto sprite = std::make_shared<zubo::Sprite>(*r.sprite());
    sprite->border = {5, 5, 5, 5};  // a quarter unit each
    r.SetSprite(sprite);
    r.SetDrawMode(SpriteDrawMode::Sliced);
    // 4 x 2 units are 80 x 40 pixels, cut into three columns and three rows of pieces.
    r.SetSize({4, 2});
    Draw();
    ASSERT_EQ(list.quadCount(), 9u);
    // With four vertices a piece, the bottom-left corner starts at v[0] and the centre, piece 4 of
    // 0 to 8, starts at v[16].
    const auto& v = list.vertices();
    // The bottom-left corner piece stays 5 pixels of the sprite = a quarter unit = 5 screen pixels.
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 5);
    // The border takes 5 of the picture's 20 pixels, so the corner ends at u = 5 / 20.
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);
    // The middle piece takes the rest: 4 units - 2 quarters = 3.5 units = 70 pixels.
    EXPECT_FLOAT_EQ(v[4 * 4 + 2].position.x - v[4 * 4].position.x, 70);
}

TEST_F(SceneDrawerTest, UiDrawsOverTheWorldByCanvasOrderThenHierarchy) {
    // On the front layer with a high order, yet it must still come out under the canvases.
    SpriteRenderer& world = Sprite("World", {0, 0, 0}, "Front", 1000);
    auto element = [&](const char* name, GameObject& parent, int order) -> Image& {
        GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<UIRect>().size = {10, 10};
        Image& image = o.AddComponent<Image>();
        image.SetSprite(MakeSprite(4, 100));
        // Order 0 means no canvas of its own, so the element draws with the canvas it hangs under.
        // Another value nests a canvas, which is then placed by that order.
        if (order != 0) o.AddComponent<Canvas>().sortingOrder = order;
        return image;
    };
    GameObject& top = engine.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& low = engine.CreateObject("Low");
    low.AddComponent<Canvas>().sortingOrder = 0;
    Image& onTop = element("OnTop", top, 0);
    Image& lowParent = element("LowParent", low, 0);
    Image& lowChild = element("LowChild", lowParent.gameObject(), 0);
    Image& raised = element("Raised", low, 9);
    Draw();
    auto tex = [](const Image& i) { return i.sprite()->texture.get(); };
    // Low (0) precedes Top (5) although it was made later, and a parent is drawn before its child.
    // Raised hangs under Low but comes last, because its own canvas has order 9.
    EXPECT_EQ(BatchTextures(),
              (std::vector<const Texture*>{TextureOf(world), tex(lowParent), tex(lowChild), tex(onTop), tex(raised)}));
}

TEST_F(SceneDrawerTest, ACanvasBehindTheWorldDrawsFirstWithItsNestedCanvasesAndStaysOutOfCameraPictures) {
    // The world sprite sits on the lowest layer at the lowest order: only the behind canvas is under it.
    SpriteRenderer& world = Sprite("World", {0, 0, 0}, "Back", -1000);
    auto element = [&](const char* name, GameObject& parent) -> Image& {
        GameObject& o = engine.CreateObject(name, &parent);
        o.AddComponent<UIRect>().size = {400, 800};
        Image& image = o.AddComponent<Image>();
        image.SetSprite(MakeSprite(4, 100));
        return image;
    };
    GameObject& over = engine.CreateObject("Over");
    // The order is far below the other canvas's 500, so if order alone decided, this one would be
    // drawn first. It is the behindWorld flag that has to put a canvas under the world.
    over.AddComponent<Canvas>().sortingOrder = -500;
    GameObject& behind = engine.CreateObject("Behind");
    Canvas& behindCanvas = behind.AddComponent<Canvas>();
    behindCanvas.behindWorld = true;
    behindCanvas.sortingOrder = 500;
    Image& hud = element("Hud", over);
    Image& backdrop = element("Backdrop", behind);
    // A nested canvas draws with its root, whatever its own flag.
    GameObject& nested = engine.CreateObject("Nested", &behind);
    nested.AddComponent<Canvas>().sortingOrder = 600;
    Image& leaf = element("Leaf", nested);
    Draw();
    auto tex = [](const Image& i) { return i.sprite()->texture.get(); };
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{tex(backdrop), tex(leaf), TextureOf(world), tex(hud)}));

    // A camera picture holds the world only. The list is built anew, and both canvases are left
    // out, the one behind the world included.
    drawer.BuildCamera(engine, *Camera::Main(), list, {200, 400});
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{TextureOf(world)}));
}

TEST_F(SceneDrawerTest, LayersSetOverTheCanvasesDrawAfterTheUiAndTheirMasksStillHold) {
    engine.sortingLayers().SetLayers({"Back", "Default", "Front", "Held"});
    // Takes effect from the named layer onwards: Front and Held go over the canvases, while Back
    // and Default stay under them.
    engine.sortingLayers().SetOverCanvasesFrom("Front");
    SpriteRenderer& held = Sprite("Held", {0, 0, 0}, "Held", -10);
    SpriteRenderer& front = Sprite("Front", {0, 0, 0}, "Front", 0);
    SpriteRenderer& under = Sprite("Under", {0, 0, 0}, "Default", 1000);
    GameObject& mask = engine.CreateObject("Mask");
    // Has no custom range, so it applies to masked sprites on both sides of the UI.
    mask.AddComponent<SpriteMask>().SetSprite(MakeSprite(40, 20));
    SpriteRenderer& maskedUnder = Sprite("MaskedUnder", {0, 0, 0}, "Back");
    maskedUnder.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    front.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& element = engine.CreateObject("Hud", &canvas);
    element.AddComponent<UIRect>().size = {10, 10};
    Image& hud = element.AddComponent<Image>();
    hud.SetSprite(MakeSprite(4, 100));
    const Texture* maskTexture = mask.GetComponent<SpriteMask>()->sprite()->texture.get();

    Draw();
    // The mask appears twice because the UI splits the world into two passes, and each has to
    // write the stencil before its masked sprite is tested. Held has the lower order of the last
    // two, -10 against 0, but its layer comes later, so it ends on top.
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{maskTexture, TextureOf(maskedUnder), TextureOf(under),
                                                            hud.sprite()->texture.get(), maskTexture, TextureOf(front),
                                                            TextureOf(held)}));
    // Batch 5 is Front, right after the second drawing of the mask.
    EXPECT_EQ(list.batches()[5].stencil, StencilMode::Inside);

    // The world alone, as a camera picture takes it, keeps every layer in order.
    drawer.BuildCamera(engine, *Camera::Main(), list, {200, 400});
    // Without the UI in between there is a single pass, so the mask is written once and serves
    // both masked sprites.
    EXPECT_EQ(BatchTextures(), (std::vector<const Texture*>{maskTexture, TextureOf(maskedUnder), TextureOf(under),
                                                            TextureOf(front), TextureOf(held)}));
}

TEST_F(SceneDrawerTest, UiElementCoversItsScreenRectAndFadesWithItsGroup) {
    GameObject& root = engine.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    // Equal to the screen size, so one canvas unit is one pixel and the sizes below can be
    // compared with vertex positions directly.
    canvas.referenceResolution = {200, 400};
    canvas.Refresh();
    GameObject& panel = engine.CreateObject("Panel", &root);
    panel.AddComponent<UIRect>().size = {50, 20};
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = panel.AddComponent<Image>();  // no sprite: a plain rectangle
    image.SetColor(Color(1, 0, 0, 0.8f));
    Draw();
    ASSERT_EQ(list.quadCount(), 1u);
    const DrawVertex& bl = list.vertices()[0];
    const DrawVertex& tr = list.vertices()[2];
    // Centred on (100,200): 50 wide gives x 75 to 125, and 20 high gives y 190 to 210.
    EXPECT_FLOAT_EQ(bl.position.x, 75);
    EXPECT_FLOAT_EQ(bl.position.y, 190);
    EXPECT_FLOAT_EQ(tr.position.x, 125);
    EXPECT_FLOAT_EQ(tr.position.y, 210);
    EXPECT_EQ(list.batches()[0].texture, nullptr);
    // The image's alpha times the group's: 0.8 * 0.5 = 0.4. The tolerance is one step of an 8-bit
    // channel, as the colour is packed into an integer.
    EXPECT_NEAR(DrawList::UnpackColor(bl.rgba).a, 0.4f, 1.0f / 255);
}

TEST_F(SceneDrawerTest, ParticlesBelowACanvasDrawInScreenPixelsInTheirPlaceInTheHierarchy) {
    GameObject& root = engine.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {200, 400};
    canvas.Refresh();
    auto image = [&](const char* name) -> Image& {
        GameObject& o = engine.CreateObject(name, &root);
        o.AddComponent<UIRect>().size = {10, 10};
        Image& i = o.AddComponent<Image>();
        i.SetSprite(MakeSprite(4, 100));
        return i;
    };
    Image& below = image("Below");
    GameObject& sparkles = engine.CreateObject("Sparkles", &root);
    // Positions under a canvas are screen pixels here, so this is a point right of and above the
    // screen's centre.
    sparkles.transform().SetPosition({150, 300, 0});
    auto& system = sparkles.AddComponent<ParticleSystem>();
    system.SetSprite(MakeSprite(8, 100));
    // With no automatic play and no start speed, the single particle emitted below stays exactly
    // where it was born.
    system.SetPlayOnAwake(false);
    system.SetStartSpeed(0);
    system.SetStartSize(1.0f);
    system.Scale(12.0f);  // an effect of world units, shown at 12 pixels a unit
    system.Emit(1);
    // Created after the particles, so that they sit between two images in the hierarchy and their
    // place in the order can be checked.
    Image& above = image("Above");
    // A world particle system stays in the world pass, under every canvas.
    GameObject& world = engine.CreateObject("WorldSparkles");
    auto& worldSystem = world.AddComponent<ParticleSystem>();
    worldSystem.SetSprite(MakeSprite(6, 100));
    worldSystem.SetPlayOnAwake(false);
    worldSystem.Emit(1);
    Draw();
    EXPECT_EQ(BatchTextures(),
              (std::vector<const Texture*>{worldSystem.sprite()->texture.get(), below.sprite()->texture.get(),
                                           system.sprite()->texture.get(), above.sprite()->texture.get()}));
    // One quad each, in batch order: the world particle, Below, the UI particle and Above. The UI
    // particle is quad 2, so its vertices start at 2 * 4 = 8.
    ASSERT_EQ(list.quadCount(), 4u);
    // The UI particle: a 12 pixel square round its screen position.
    const DrawVertex& bl = list.vertices()[8];
    const DrawVertex& tr = list.vertices()[10];
    // Start size 1 times scale 12 is 12 pixels, so the corners lie 6 either side of (150, 300).
    EXPECT_FLOAT_EQ(bl.position.x, 144);
    EXPECT_FLOAT_EQ(bl.position.y, 294);
    EXPECT_FLOAT_EQ(tr.position.x, 156);
    EXPECT_FLOAT_EQ(tr.position.y, 306);
}

TEST_F(SceneDrawerTest, RadialFillCoversTheAskedShareOfTheRectangle) {
    struct Case {
        float amount;
        float area;  // of a 100 x 100 rectangle
    };
    // The fill sweeps an angle, so off the corners' angles the share of area differs from the amount:
    // at 0.9 the missing wedge is 36 degrees from straight down, a triangle of 50 x 50 tan 36.
    for (const Case c :
         {Case{0.25f, 2500}, Case{0.5f, 5000}, Case{0.125f, 1250}, Case{0.9f, 9091.8f}, Case{1.0f, 10000}}) {
        // An eighth, for example, sweeps 45 degrees from the middle of a side to a corner, which
        // is a triangle of 50 * 50 / 2 = 1250.
        SCOPED_TRACE(c.amount);
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>().referenceResolution = {200, 400};
        GameObject& o = engine.CreateObject("Timer", &root);
        o.AddComponent<UIRect>().size = {100, 100};
        Image& image = o.AddComponent<Image>();
        image.SetSprite(MakeSprite(4, 100));
        image.SetType(Image::Type::Filled);
        image.SetFillAmount(c.amount);
        root.GetComponent<Canvas>()->Refresh();
        Draw();
        float area = 0;
        // Sums all the quads, because the number of pieces a fill is cut into is left open.
        for (std::size_t q = 0; q < list.quadCount(); ++q) {
            const DrawVertex* v = &list.vertices()[q * 4];
            // Shoelace over the quad (a triangle when its last two corners meet).
            for (int i = 0; i < 4; ++i) {
                const Vec2 a = v[i].position, b = v[(i + 1) % 4].position;
                // Each edge adds a signed share, and the sign is dropped only after the last quad.
                // The sum is right only if all quads wind the same way, so a flipped piece would
                // show up as missing area.
                area += (a.x * b.y - b.x * a.y) * 0.5f;
            }
        }
        EXPECT_NEAR(std::abs(area), c.area, 1.0f);
        // The area is taken over the whole list, so this round's canvas has to be gone before the
        // next one draws.
        engine.DestroyImmediate(root);
    }
}

TEST_F(SceneDrawerTest, TextsLayTheirGlyphsOutInTheirRectangleOrAroundTheirMesh) {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {200, 400};
    GameObject& label = engine.CreateObject("Label", &root);
    label.AddComponent<UIRect>().size = {180, 60};
    Text& text = label.AddComponent<Text>();
    text.SetText("Hi 10");
    text.SetFontSize(30);
    text.SetAlignment(TextAnchor::MiddleCenter);
    root.GetComponent<Canvas>()->Refresh();
    Draw();
    ASSERT_TRUE(drawer.fonts().loaded());
    ASSERT_EQ(list.quadCount(), 4u);  // the space has no ink
    EXPECT_EQ(list.batches()[0].texture, &drawer.fonts().texture());
    // Starts as a point on the first vertex and grows to take in the rest. Starting at the origin
    // would stretch the box to (0,0) and spoil the centre check.
    Rect ink{list.vertices()[0].position, list.vertices()[0].position};
    for (const DrawVertex& v : list.vertices())
        ink = Rect::Spanning(Vec2{std::min(ink.min.x, v.position.x), std::min(ink.min.y, v.position.y)},
                             Vec2{std::max(ink.max.x, v.position.x), std::max(ink.max.y, v.position.y)});
    // Centred on the screen's centre (100, 200), inside the label, about as tall as the font size.
    EXPECT_NEAR(ink.center().x, 100, 4);
    EXPECT_NEAR(ink.center().y, 200, 6);
    EXPECT_GT(ink.min.x, 10);
    EXPECT_LT(ink.max.x, 190);
    EXPECT_GT(ink.height(), 15);
    EXPECT_LT(ink.height(), 32);

    // Removes the label's glyphs, so that the single quad expected below can only be the mesh's
    // digit.
    engine.DestroyImmediate(root);
    GameObject& mesh = engine.CreateObject("Mesh");
    mesh.transform().SetLocalPosition({-2, 3, 0});
    TextMesh& world = mesh.AddComponent<TextMesh>();
    world.SetText("7");
    world.SetAnchor(TextAnchor::LowerLeft);
    world.SetFontSize(20);  // two units an em at character size 1: 40 pixels
    Draw();
    ASSERT_EQ(list.quadCount(), 1u);
    // Lower-left anchored at (-2, 3) = pixels (60, 260): the glyph sits up and to the right of it.
    const Vec2 bl = list.vertices()[0].position, tr = list.vertices()[2].position;
    EXPECT_GE(bl.x, 60);
    // Allows the glyph to reach one pixel below the anchor's 260.
    EXPECT_GE(bl.y, 259);
    // A digit must be narrower than the full 40 pixels of the em.
    EXPECT_LT(tr.x, 60 + 40);
    EXPECT_GT(tr.y - bl.y, 15);
}

// `count` consecutive code points from the start of the CJK block; the faces have about half.
std::string KanjiFrom(int first, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // Code points from 0x0800 to 0xFFFF take three bytes in UTF-8, carrying 4, 6 and 6 bits.
        // The first one here, 0x4E00, becomes E4 B8 80. The tests stay below offset 800, well
        // within that range.
        const auto c = static_cast<char32_t>(0x4E00 + first + i);
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// How many of a list's quads draw from `atlas` with ink under their uvs, and how many without.
struct GlyphQuads {
    int inked = 0;
    int blank = 0;
};
// Turns each quad's uv rectangle into a block of atlas pixels and looks for at least one whose
// alpha is over 127. Uvs left over from before the atlas was rearranged are likely to point at an
// empty spot, and the blank count is there to catch them.
GlyphQuads CountGlyphQuads(const DrawList& list, const Texture& atlas) {
    GlyphQuads out;
    for (const DrawBatch& batch : list.batches()) {
        // Compared by address, so sprites and plain rectangles in the same list are passed over.
        if (batch.texture != &atlas) continue;
        for (std::uint32_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const DrawVertex* v = &list.vertices()[q * 4];
            // Opposite corners are enough for the rectangle, but v can run downwards, so min and
            // max put the ends in order before they are scaled to pixels.
            const int x0 = static_cast<int>(std::min(v[0].uv.x, v[2].uv.x) * static_cast<float>(atlas.width));
            const int x1 = static_cast<int>(std::max(v[0].uv.x, v[2].uv.x) * static_cast<float>(atlas.width));
            const int y0 = static_cast<int>(std::min(v[0].uv.y, v[2].uv.y) * static_cast<float>(atlas.height));
            const int y1 = static_cast<int>(std::max(v[0].uv.y, v[2].uv.y) * static_cast<float>(atlas.height));
            int ink = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ink += atlas.Pixel(x, y)[3] > 127;
            ++(ink > 0 ? out.inked : out.blank);
        }
    }
    return out;
}

TEST_F(SceneDrawerTest, EveryGlyphOfAFrameIsDrawnWhenTheAtlasMustGrowOrStartOver) {
    // A small number in the world is laid out first; then a large text on the canvas needs more
    // room than the atlas has: at first it must grow, later (the largest atlas full of the last
    // frame's glyphs) start over.
    GameObject& mesh = engine.CreateObject("Mesh");
    TextMesh& number = mesh.AddComponent<TextMesh>();
    number.SetText("42");
    number.SetFontSize(20);
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {200, 400};
    GameObject& label = engine.CreateObject("Label", &root);
    label.AddComponent<UIRect>().size = {180, 60};
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(128);
    root.GetComponent<Canvas>()->Refresh();

    // The ranges 0 to 399 and 400 to 799 do not overlap, so no kanji of the second round is left
    // over from the first.
    for (const int first : {0, 400}) {
        SCOPED_TRACE("kanji from " + std::to_string(first));
        const std::string kanji = KanjiFrom(first, 400);
        text.SetText(kanji);
        // A separate atlas lays out the same characters at a small size to learn how many glyphs
        // the faces have for them. That gives the expected count without relying on the atlas
        // under test.
        FontAtlas roomy;
        TextBlock block;
        roomy.Layout("42" + kanji, 12.0f, false, 1.0f, TextAlignment::Left, block);
        // Read just before drawing: a change in this number is the sign that the atlas was
        // rearranged during the frame.
        const std::uint32_t generation = drawer.fonts().generation();
        Draw();
        EXPECT_NE(drawer.fonts().generation(), generation) << "the atlas had to make room";
        const GlyphQuads quads = CountGlyphQuads(list, drawer.fonts().texture());
        // The count includes "42", which was laid out before the large text made the atlas change.
        // Its quads must be just as good as the later ones.
        EXPECT_EQ(quads.inked, static_cast<int>(block.glyphs.size()));
        EXPECT_EQ(quads.blank, 0);
    }
}

TEST_F(SceneDrawerTest, AClipCutsItsChildrensQuadsToItsRectangle) {
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {200, 400};
    GameObject& window = engine.CreateObject("Window", &root);
    window.AddComponent<UIRect>().size = {40, 20};  // x 80..120, y 190..210
    window.AddComponent<RectClip>();
    GameObject& digit = engine.CreateObject("Digit", &window);
    UIRect& rect = digit.AddComponent<UIRect>();
    rect.size = {40, 20};
    digit.AddComponent<Image>().SetSprite(MakeSprite(4, 100));
    GameObject& below = engine.CreateObject("Below", &window);
    below.AddComponent<UIRect>().size = {40, 20};
    below.AddComponent<Image>().SetSprite(MakeSprite(4, 100));
    root.GetComponent<Canvas>()->Refresh();
    // Moved up by 10 the digit covers y 200 to 220 while the window ends at 210, so the part from
    // 200 to 210 remains.
    rect.SetAnchoredPosition({0, 10});                // half out at the top
    // Moved down by 30 this one covers y 160 to 180, entirely under the window's lower edge at
    // 190.
    below.transform().SetLocalPosition({0, -30, 0});  // wholly out below
    Draw();
    // The element that is wholly cut away keeps its quad, squeezed flat, so it still counts.
    ASSERT_EQ(list.quadCount(), 2u);
    // Points into the list's own storage, so it is good only until the list is built again.
    const DrawVertex* v = list.vertices().data();
    EXPECT_FLOAT_EQ(v[0].position.y, 200);
    EXPECT_FLOAT_EQ(v[2].position.y, 210);
    // The half that shows is the picture's lower half: v runs from its bottom row to its middle.
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.5f);
    const DrawVertex* gone = v + 4;
    EXPECT_FLOAT_EQ(gone[0].position.y, gone[2].position.y) << "no height left: nothing of it is drawn";
}

}  // namespace
}  // namespace zubo
