// The play scene on screens of every shape, from a tall phone to a landscape window: the board
// with its sum labels, the trays and the head-up display all lie on the screen and keep clear of
// each other, the banner waits out of sight, and each panel shows whole over an overlay that
// covers the screen.
#include "SessionFixture.h"

#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "platform/Camera.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/UIRect.h"
#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasGameoverAds.h"
#include "screens/CanvasGameoverAsk.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasShowRanking.h"
#include "screens/CanvasSocialGift.h"
#include "screens/NotificationBoardManager.h"

#include <string>
#include <vector>

namespace zubo::test {
namespace {

struct ScreenCase {
    const char* name;
    Vec2 size;
    // Where the game started before the window took that size; none: it started on it.
    Vec2 startedOn{};
};

// A drawn part and where it is on the screen, in pixels from the bottom-left.
struct Part {
    std::string name;
    Rect rect;
};

// Rounding, and the transparent rim of a picture: a row label's reaches a pixel past the edge of
// the phone screen the layout was made for.
constexpr float kSlack = 1.5f;

bool Inside(const Rect& r, Vec2 screen) {
    return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= screen.x + kSlack && r.max.y <= screen.y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

std::string Describe(const Rect& r) {
    // Appended piece by piece: GCC 12 sees a false overlap in `"(" + std::to_string(...)`.
    std::string out = "(";
    out += std::to_string(r.min.x) + ", " + std::to_string(r.min.y);
    out += ")-(";
    out += std::to_string(r.max.x) + ", " + std::to_string(r.max.y);
    out += ")";
    return out;
}

class ScreenFit : public PlaySession, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        screen = c.startedOn.x > 0 ? c.startedOn : c.size;
        Launch();
        ASSERT_TRUE(WaitForPlayer()) << "the deal never slid in";
        ASSERT_NE(Camera::Main(), nullptr);
        if (c.startedOn.x <= 0) return;
        engine().screen().SetSize(c.size);
        engine().StepFrames(2);
    }

    static Rect OnScreen(const Bounds& b) {
        const Camera* camera = Camera::Main();
        return Rect::Spanning(camera->WorldToScreenPoint(Vec3(b.min())), camera->WorldToScreenPoint(Vec3(b.max())));
    }

    // Everything a world object and its children draw, as one rectangle.
    static Rect Drawn(const GameObject& object) {
        std::vector<SpriteRenderer*> renderers;
        object.GetComponentsInChildren(renderers);
        Rect all{};
        bool any = false;
        for (const SpriteRenderer* r : renderers) {
            if (!r->sprite()) continue;
            const Rect one = OnScreen(r->bounds());
            all = any ? Rect{{std::min(all.min.x, one.min.x), std::min(all.min.y, one.min.y)},
                             {std::max(all.max.x, one.max.x), std::max(all.max.y, one.max.y)}}
                      : one;
            any = true;
        }
        return all;
    }

    std::vector<Part> BoardParts() {
        std::vector<Part> parts;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (const CellMold* slot = board().SlotAt(x, y))
                    parts.push_back({"slot " + std::to_string(x) + "," + std::to_string(y), Drawn(slot->gameObject())});
        const auto labels = [&](const std::vector<Ref<RowColCounter>>& list, const std::string& kind) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (const RowColCounter* label = list[i].get())
                    parts.push_back({kind + " label " + std::to_string(i), Drawn(label->gameObject())});
        };
        labels(board().labels().listTextRowCounter, "row");
        labels(board().labels().listTextColumnCounter, "column");
        return parts;
    }

    std::vector<Part> TrayParts() {
        std::vector<Part> parts;
        if (const GameObject* plates = engine().Find("TrayPlates"))
            for (const GameObject* plate : plates->children()) parts.push_back({plate->name(), Drawn(*plate)});
        for (int k = 0; k < 3; ++k)
            if (const Shape* shape = trays().ShapeOfTray(k))
                parts.push_back({"shape of tray " + std::to_string(k + 1), Drawn(shape->gameObject())});
        return parts;
    }

    // Every picture of the head-up display: the top panel, the score plates, the two buttons and
    // the rank bar with its medals.
    std::vector<Part> HudParts() {
        std::vector<Image*> images;
        hud().gameObject().GetComponentsInChildren(images);
        std::vector<Part> parts;
        for (const Image* image : images)
            if (const UIRect* rect = image->gameObject().GetComponent<UIRect>())
                parts.push_back({image->gameObject().name(), rect->ScreenRect()});
        return parts;
    }
};

TEST_P(ScreenFit, BoardTraysAndDisplayLieOnTheScreenApart) {
    const Vec2 size = GetParam().size;
    const std::vector<Part> board = BoardParts();
    const std::vector<Part> trays = TrayParts();
    const std::vector<Part> hud = HudParts();
    ASSERT_EQ(board.size(), 35u);
    ASSERT_EQ(trays.size(), 6u);
    ASSERT_GE(hud.size(), 8u);
    for (const std::vector<Part>* group : {&board, &trays})
        for (const Part& p : *group) EXPECT_TRUE(Inside(p.rect, size)) << p.name << " at " << Describe(p.rect);
    for (const Part& p : hud) {
        // The top panel reaches up past the top edge, by design; the rest of it must show.
        Rect r = p.rect;
        if (p.name == "ImgTopPanel") r.max.y = std::min(r.max.y, size.y);
        EXPECT_TRUE(Inside(r, size)) << p.name << " at " << Describe(p.rect);
        // The medals stand in squares larger than their pictures, whose empty corners reach over
        // the column labels even on the phone screen the layout was made for.
        if (p.name.starts_with("Medal")) continue;
        for (const Part& b : board) EXPECT_FALSE(Overlap(p.rect, b.rect)) << p.name << " covers " << b.name;
    }
    for (const Part& t : trays)
        for (const Part& b : board) EXPECT_FALSE(Overlap(t.rect, b.rect)) << t.name << " covers " << b.name;
    // The corner buttons, the hat's count badge with them, stand clear of the scores' tab and
    // plates and of the rank bar.
    const auto corner = [](const Part& p) { return p.name.starts_with("Button") || p.name == "ImgHatBadge"; };
    const auto middle = [&](const Part& p) {
        return (p.name.starts_with("Img") && !corner(p)) || p.name == "ProgressBar";
    };
    for (const Part& button : hud)
        for (const Part& p : hud) {
            if (!corner(button) || !middle(p)) continue;
            EXPECT_FALSE(Overlap(button.rect, p.rect)) << button.name << " covers " << p.name;
        }
}

TEST_P(ScreenFit, TheBannerWaitsOffTheScreenWithItsTextInsideItsStrip) {
    engine().StepFrames(2);
    const std::vector<NotificationBoardManager*> banners = engine().FindObjectsOfType<NotificationBoardManager>();
    const NotificationBoardManager* banner = banners.empty() ? nullptr : banners.front();
    ASSERT_NE(banner, nullptr);
    const SpriteRenderer* strip = banner->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(strip, nullptr);
    const Rect waiting = OnScreen(strip->bounds());
    EXPECT_LE(waiting.max.x, 0.0f) << "the banner peeks in at " << Describe(waiting);
    const TextMesh* text = banner->textMessage.get();
    ASSERT_NE(text, nullptr);
    // The drawer's em: character size times font size, a tenth of it a unit.
    const float em = text->characterSize() * static_cast<float>(text->fontSize()) * 0.1f;
    const float height = strip->drawnSize().y;
    EXPECT_LE(em, height) << "the text grows out of its strip";
    EXPECT_GE(em, 0.8f * height) << "the text shrinks in its strip";
}

// One panel shown: its overlay covers the screen and everything it draws lies on it.
void ExpectWhole(const CanvasGame& panel, Vec2 size) {
    const GameObject* overlay = panel.panelBgr.get();
    const GameObject* content = panel.panelMain.get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(content, nullptr);
    const Rect cover = overlay->GetComponent<UIRect>()->ScreenRect();
    EXPECT_TRUE(cover.min.x <= 0 && cover.min.y <= 0 && cover.max.x >= size.x && cover.max.y >= size.y)
        << "overlay at " << Describe(cover);
    std::vector<Graphic*> drawn;
    content->GetComponentsInChildren(drawn);
    EXPECT_FALSE(drawn.empty());
    for (const Graphic* g : drawn) {
        const UIRect* rect = g->gameObject().GetComponent<UIRect>();
        if (rect == nullptr) continue;
        EXPECT_TRUE(Inside(rect->ScreenRect(), size))
            << g->gameObject().name() << " at " << Describe(rect->ScreenRect());
    }
}

TEST_P(ScreenFit, EachPanelShowsWholeOverTheWholeScreen) {
    const Vec2 size = GetParam().size;
    {
        SCOPED_TRACE("pause");
        hud().ButtonPause();
        RunFor(0.5f);
        GameObject* pause = hud().panelPause.get();
        ASSERT_NE(pause, nullptr);
        ExpectWhole(*pause->GetComponent<CanvasGame>(), size);
        pause->SetActive(false);
    }
    for (const char* path :
         {CanvasGameoverAsk::kTemplatePath, CanvasGameoverAds::kTemplatePath, CanvasGameover::kTemplatePath,
          CanvasBuyMagicHat::kTemplatePath, CanvasSocialGift::kTemplatePath, CanvasShowRanking::kTemplatePath,
          CanvasShowNoti::kTemplatePath}) {
        SCOPED_TRACE(path);
        GameObject* made = hud().OpenPanel(path);
        ASSERT_NE(made, nullptr);
        RunFor(0.5f);
        const CanvasGame* panel = made->GetComponent<CanvasGame>();
        ASSERT_NE(panel, nullptr);
        ExpectWhole(*panel, size);
        engine().Destroy(*made);
        engine().Step();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenFit,
    ::testing::Values(ScreenCase{"TallPhone9x21", {1080, 2520}}, ScreenCase{"Phone9x16", {1080, 1920}},
                      ScreenCase{"Tablet3x4", {1536, 2048}}, ScreenCase{"Window540x700", {540, 700}},
                      ScreenCase{"Window300x1000", {300, 1000}}, ScreenCase{"Landscape800x600", {800, 600}},
                      ScreenCase{"Window1200x1000", {1200, 1000}}, ScreenCase{"Desktop16x9", {1920, 1080}},
                      ScreenCase{"PhoneResizedTo800x600", {800, 600}, {1080, 1920}},
                      ScreenCase{"LandscapeResizedTo300x1000", {300, 1000}, {1920, 1080}}),
    [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace zubo::test
