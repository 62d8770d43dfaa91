// The board as the player sees it, measured on the real pictures and the glyphs the installed fonts
// lay out: the frame around every slot of a new and of a resumed game, and the sums in their
// round badges, at rest and while they roll.
#include "SessionFixture.h"

#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "resources/UiPainter.h"
#include "tests/app/DrawnParts.h"

#include <cmath>
#include <cstdlib>

namespace zubo::test {
namespace {

using testing::InkBounds;
using testing::Inside;
using testing::OpaquePixels;
using testing::Show;

// A circle on the screen, in pixels.
struct Disc {
    Vec2 centre;
    float radius;
};

// A rectangle of a sprite's pixels (from the bottom-left) in the world, through its renderer's object.
Rect WorldRectOf(const SpriteRenderer& renderer, const Rect& pixels) {
    const Sprite& sprite = *renderer.sprite();
    const auto world = [&](Vec2 p) {
        const Vec2 local =
            (p - Vec2{sprite.pivot.x * sprite.pixelSize.x, sprite.pivot.y * sprite.pixelSize.y}) / sprite.pixelsPerUnit;
        return renderer.transform().TransformPoint({local.x, local.y, 0}).xy();
    };
    return Rect::Spanning(world(pixels.min), world(pixels.max));
}

Rect WorldRectOf(const SpriteRenderer& renderer) {
    const Bounds b = renderer.bounds();
    return {b.min(), b.max()};
}

class BoardDrawing : public PlaySession {
protected:
    // The labels of row 2 and column 2, as the board lists them.
    std::vector<RowColCounter*> SomeLabels() {
        return {board().labels().listTextRowCounter[2].get(), board().labels().listTextColumnCounter[2].get()};
    }
    static const SpriteRenderer& Plate(const RowColCounter& label) {
        return *label.gameObject().FindChild("Plate")->GetComponent<SpriteRenderer>();
    }
    // The badge's round plate on the screen: the opaque part of its picture.
    static Disc BadgeOnScreen(const RowColCounter& label) {
        const Rect world = WorldRectOf(Plate(label), OpaquePixels(*Plate(label).sprite()));
        const Camera& camera = *Camera::Main();
        const Vec2 lo = camera.WorldToScreenPoint({world.min.x, world.min.y, 0});
        const Vec2 hi = camera.WorldToScreenPoint({world.max.x, world.max.y, 0});
        return {(lo + hi) * 0.5f, (hi.x - lo.x) * 0.5f};
    }
    // Where the board puts its background pieces: its backing object, or itself without one.
    GameObject& Backing() { return board().boardShadow ? *board().boardShadow : board().gameObject(); }
    // The board's picture behind the slots.
    const SpriteRenderer* Frame() {
        for (GameObject* child : Backing().children())
            if (child->GetComponent<SpriteMask>()) return child->GetComponent<SpriteRenderer>();
        return nullptr;
    }
};

TEST_F(BoardDrawing, EverySumSitsInTheMiddleOfItsBadgeWithRoomToTheEdge) {
    Launch();
    for (RowColCounter* label : SomeLabels()) {
        const Disc disc = BadgeOnScreen(*label);
        for (int sum = 0; sum <= 18; ++sum) {
            SCOPED_TRACE(label->gameObject().name() + " showing " + std::to_string(sum));
            label->SetText(sum);
            const std::optional<Rect> ink = InkBounds(engine(), *label->textNumber);
            ASSERT_TRUE(ink.has_value());
            // Its middle is the badge's, and its corners keep clear of the rim.
            const Vec2 off = ink->center() - disc.centre;
            // A lone 1 leans right of its own middle, so across a little more room.
            EXPECT_LT(std::abs(off.x), disc.radius * 0.12f) << off.x << " of " << disc.radius;
            EXPECT_LT(std::abs(off.y), disc.radius * 0.08f) << off.y << " of " << disc.radius;
            const Vec2 corner = ink->size() * 0.5f;
            EXPECT_LT(std::hypot(corner.x, corner.y), disc.radius * 0.85f)
                << Show(*ink) << " in a badge of " << disc.radius;
        }
    }
}

TEST_F(BoardDrawing, ARollingSumShowsOnlyOnItsBadge) {
    Launch();
    RowColCounter& label = *board().labels().listTextRowCounter[2];
    const Disc disc = BadgeOnScreen(label);
    const Camera& camera = *Camera::Main();
    const Vec2 size{engine().screen().width(), engine().screen().height()};
    Animation& animation = *label.gameObject().GetComponent<Animation>();
    for (const char* clip : {RowColCounter::kRowRollUp, RowColCounter::kRowRollDown}) {
        SCOPED_TRACE(clip);
        label.SetText(17);
        ASSERT_TRUE(animation.Play(clip));
        // Just before the number is swapped: it is furthest out of its place.
        RunFor(RowColCounter::kRollSeconds * 0.4f);
        const Texture rolling = engine().graphics().RenderCamera(camera, size);
        label.textNumber->SetEnabled(false);
        const Texture without = engine().graphics().RenderCamera(camera, size);
        label.textNumber->SetEnabled(true);
        // Around the badge, up to a badge's width away, the picture is the one without the number.
        int differing = 0;
        const int reach = static_cast<int>(disc.radius * 3);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                if (std::hypot(static_cast<float>(dx), static_cast<float>(dy)) < disc.radius * 1.02f) continue;
                const int x = static_cast<int>(disc.centre.x) + dx;
                const int row = rolling.height - 1 - (static_cast<int>(disc.centre.y) + dy);
                const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(rolling.width) +
                                        static_cast<std::size_t>(x)) *
                                       4;
                for (int channel = 0; channel < 3; ++channel)
                    if (std::abs(rolling.rgba[at + channel] - without.rgba[at + channel]) > 2) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_EQ(differing, 0) << "pixels of the number outside its badge";
        RunFor(RowColCounter::kRollSeconds);
    }
}

struct FrameCase {
    const char* name;
    bool resumed;
};

class BoardFrame : public BoardDrawing, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(BoardFrame, HoldsEverySlotAndWhatLiesUnderThem) {
    if (GetParam().resumed)
        beforeStart = [](Engine& e) {
            StoreGame(e.preferences(), {Shape1(0, 1), Shape1(1, 2), Shape1(2, 3)},
                      MakeBoard(5, 5, {{0, 0, 6}, {4, 0, 5}, {2, 2, 3}, {0, 4, 1}, {4, 4, 2}}), 40);
        };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_NE(Frame(), nullptr);
    const SpriteRenderer& frame = *Frame();
    const int side = frame.sprite()->texture->width;
    // The painter counts rows from the top; the sprite from the bottom.
    const auto fromBottom = [side](Rect r) {
        return Rect{{r.min.x, static_cast<float>(side) - r.max.y}, {r.max.x, static_cast<float>(side) - r.min.y}};
    };
    const Rect inside = WorldRectOf(frame, fromBottom(UiPainter::BoardInside(side)));
    const Rect panel = WorldRectOf(frame, fromBottom(UiPainter::BoardPanel(side)));
    // The slots sit inside the frame's rim, as many on each side.
    Rect slots = WorldRectOf(*board().SlotAt(0, 0)->gameObject().GetComponent<SpriteRenderer>());
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const Rect slot = WorldRectOf(*board().SlotAt(x, y)->gameObject().GetComponent<SpriteRenderer>());
            EXPECT_TRUE(Inside(slot, inside)) << x << "," << y << ": " << Show(slot) << " in " << Show(inside);
            slots = Rect::Spanning(Vec2{std::min(slots.min.x, slot.min.x), std::min(slots.min.y, slot.min.y)},
                                   Vec2{std::max(slots.max.x, slot.max.x), std::max(slots.max.y, slot.max.y)});
        }
    const Vec2 off = slots.center() - inside.center();
    EXPECT_NEAR(off.x, 0.0f, 0.01f);
    EXPECT_NEAR(off.y, 0.0f, 0.01f);
    // Whatever else lies on the board's backing (a resumed game's tiles) stays behind the panel.
    int pieces = 0;
    for (GameObject* child : Backing().children()) {
        const SpriteRenderer* piece = child->GetComponent<SpriteRenderer>();
        if (piece == nullptr || piece == &frame || !piece->sprite() || child->GetComponent<CellMold>()) continue;
        ++pieces;
        EXPECT_TRUE(Inside(WorldRectOf(*piece), panel)) << Show(WorldRectOf(*piece)) << " behind " << Show(panel);
    }
    EXPECT_EQ(pieces, GetParam().resumed ? 25 : 0);
}

INSTANTIATE_TEST_SUITE_P(NewAndResumed, BoardFrame,
                         ::testing::Values(FrameCase{"NewGame", false}, FrameCase{"ResumedGame", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo::test
