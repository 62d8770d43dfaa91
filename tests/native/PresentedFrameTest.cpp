/*
 * Checks when a newly built list of draws counts as the one last presented. A Scene is built into
 * a DrawList, that list goes to Remember, and Shows is then asked about a list built later.
 * Equality has to come from the contents, since in most checks the two lists are separate objects.
 */
#include "platform/native/PresentedFrame.h"

#include "tests/native/GlSession.h"

#include <gtest/gtest.h>

#include <functional>

namespace zubo {
namespace {

using testing::Rect;
using testing::Rgba;

struct Scene {
    Vec2 size{64, 64};
    Color clear = Color::Black();
    Texture* texture = nullptr;
    float x = 10;
    std::uint32_t rgba = Rgba(255, 0, 0);
    float u = 0;
    StencilMode stencil = StencilMode::Off;
    BlendMode blend = BlendMode::Alpha;

    void Build(DrawList& list) const {
        list.Reset(size, clear);
        // This quad is the same in every scene, so a case that alters the second quad is only
        // caught if the comparison goes past the first.
        list.AddQuad(nullptr, Rect(0, 0, 4, 4));
        DrawList::Quad quad = Rect(x, 5, x + 20, 25, rgba);
        // Only one corner changes, so comparing positions and tints alone would miss it.
        quad[0].uv.x = u;
        list.AddQuad(texture, quad, stencil, blend);
    }
};

TEST(PresentedFrame, ARebuiltListOfTheSameFrameShowsWhatIsPresentedAndAnyChangeDoesNot) {
    Texture picture(2, 2);
    Texture samePixels(2, 2);
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        bool same;
    };
    // The case for the texture's pixels raises the revision and leaves both pointer and bytes
    // alone, so the revision seen when the first list was built has to be kept. The raised value
    // carries over to later cases, which does no harm: each case builds both of its lists afresh.
    const Case cases[] = {
        {"nothing", [](Scene&) {}, true},
        {"a vertex moved", [](Scene& s) { s.x = 11; }, false},
        {"a tint", [](Scene& s) { s.rgba = Rgba(255, 0, 1); }, false},
        {"a texture coordinate", [](Scene& s) { s.u = 0.5f; }, false},
        {"the texture's pixels", [&](Scene&) { ++picture.revision; }, false},
        {"another texture with the same pixels", [&](Scene& s) { s.texture = &samePixels; }, false},
        {"the target size",
         [](Scene& s) {
             s.size = {64, 65};
         },
         false},
        {"the clear colour", [](Scene& s) { s.clear = Color(0, 0, 0.01f, 1); }, false},
        {"the stencil mode", [](Scene& s) { s.stencil = StencilMode::Inside; }, false},
        {"the blend mode", [](Scene& s) { s.blend = BlendMode::Additive; }, false},
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.texture = &picture;
        DrawList presented, next;
        scene.Build(presented);
        PresentedFrame frame;
        frame.Remember(presented);
        c.apply(scene);
        scene.Build(next);
        EXPECT_EQ(frame.Shows(next), c.same) << c.change;
    }
}

TEST(PresentedFrame, NothingIsShownBeforeTheFirstFrameOrAfterForgetting) {
    DrawList list;
    Scene().Build(list);
    PresentedFrame frame;
    EXPECT_FALSE(frame.Shows(list));
    frame.Remember(list);
    EXPECT_TRUE(frame.Shows(list));
    frame.Forget();
    EXPECT_FALSE(frame.Shows(list));
}

TEST(PresentedFrame, AFrameWithAQuadMoreIsADifferentFrame) {
    DrawList presented, next;
    Scene().Build(presented);
    Scene().Build(next);
    // The first two quads match in both lists; only the count differs, 2 against 3.
    next.AddQuad(nullptr, Rect(0, 0, 1, 1));
    PresentedFrame frame;
    frame.Remember(presented);
    EXPECT_FALSE(frame.Shows(next));
}

}  // namespace
}  // namespace zubo
