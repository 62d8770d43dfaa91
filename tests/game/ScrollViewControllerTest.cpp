// The snapping row of pictures: after a drag it glides to the item nearest the centre marker (the
// later one on a tie), snaps the last few units and says once that it arrived; it goes to an item
// it is sent to.
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/UIRect.h"
#include "screens/ScrollViewController.h"

#include "../platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {
namespace {

// Distance between neighbouring items. The content must stand at -150 * k to bring item k under
// the marker.
constexpr float kSpacing = 150.0f;

// Builds a view with a centre marker and four items at x 0, 150, 300 and 450. The engine owns the
// objects, so list is a plain pointer that is valid only as long as the engine.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = engine.CreateObject("Canvas");
        root.AddComponent<Canvas>();
        GameObject& view = engine.CreateObject("View", &root);
        // The view stays inactive until the panel, the marker and the images are set, so the
        // controller does not start with null pointers or an empty list.
        view.SetActive(false);
        view.AddComponent<UIRect>().size = {400, 150};
        GameObject& marker = engine.CreateObject("Center", &view);
        marker.AddComponent<UIRect>();
        GameObject& content = engine.CreateObject("Content", &view);
        UIRect& contentRect = content.AddComponent<UIRect>();
        list = &view.AddComponent<ScrollViewController>();
        list->panel = &contentRect;
        list->center = &marker;
        for (int k = 0; k < 4; ++k) {
            GameObject& item = engine.CreateObject("Item" + std::to_string(k), &content);
            item.AddComponent<UIRect>().SetAnchoredPosition({kSpacing * static_cast<float>(k), 0});
            list->imgs.push_back(&item.AddComponent<Image>());
        }
        view.SetActive(true);
        engine.Step();
    }
    float ContentX() { return list->panel->anchoredPosition().x; }
    void MoveContentTo(float x) { list->panel->SetAnchoredPosition({x, 0}); }

    Engine engine{Quiet()};
    ScrollViewController* list = nullptr;
};

TEST_F(ScrollViewTest, StartsWithTheStartItemCentredAndItsSpacingMeasured) {
    EXPECT_EQ(list->imgDistance, 150);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

// Where the drag leaves the content, and the index of the item it must settle on.
struct GlideCase {
    float from;
    int nearest;
};

class ScrollViewGlide : public ScrollViewTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ScrollViewGlide, AfterADragGlidesToTheNearestItemAndSnapsOntoIt) {
    const GlideCase& c = GetParam();
    list->StartDrag();
    MoveContentTo(c.from);
    engine.Step();
    EXPECT_FLOAT_EQ(ContentX(), c.from) << "no glide while dragging";
    // Marks the end of the log before the release, so that only messages from this glide are
    // counted.
    const std::size_t before = engine.log().lines().size();
    list->EndDrag();
    engine.Step();
    EXPECT_EQ(list->minImageNum, c.nearest);
    const float target = -kSpacing * static_cast<float>(c.nearest);
    float last = std::fabs(ContentX() - target);
    // The exact comparison can end the loop only because the final snap sets the target itself.
    // The limit of 60 frames stops a glide that never arrives, and the check after the loop then
    // fails.
    for (int frame = 0; frame < 60 && ContentX() != target; ++frame) {
        engine.Step();
        const float gap = std::fabs(ContentX() - target);
        EXPECT_LE(gap, last) << "only closer";
        last = gap;
    }
    EXPECT_FLOAT_EQ(ContentX(), target) << "snapped exactly";
    const auto lines = engine.log().lines();
    int arrived = 0;
    // The prefix includes the colon, so the bare "MESSAGE SEND" line, which must come last, is not
    // counted as an arrival.
    for (std::size_t i = before; i < lines.size(); ++i) arrived += lines[i].starts_with("MESSAGE SEND: ") ? 1 : 0;
    EXPECT_EQ(arrived, 1) << "told once";
    EXPECT_EQ(lines.back(), "MESSAGE SEND");
    EXPECT_NE(std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                        "MESSAGE SEND: Item" + std::to_string(c.nearest)),
              lines.end());
}

// At -170 item 1 is 20 away and item 0 is 170 away. At -75 both are 75 away and the later one
// wins. The positions 80 and -600 lie beyond the ends and must return to the first and last item.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollViewGlide,
                         ::testing::Values(GlideCase{-170, 1}, GlideCase{-75, 1}, GlideCase{-290, 2}, GlideCase{80, 0},
                                           GlideCase{-600, 3}));

TEST_F(ScrollViewTest, GoesToTheItemItIsSentToEvenPastNearerOnes) {
    // Item 3 counted from 1 has index 2, hence the target -2 * 150 = -300. The content starts at
    // 0, where item 0 is nearest, so gliding to the nearest item would never leave it.
    list->GotoItem(3);
    engine.AdvanceSeconds(1.0f);
    EXPECT_FLOAT_EQ(ContentX(), -300.0f);
    EXPECT_EQ(list->minImageNum, 2) << "items count from 1 when sent to";
}

}  // namespace
}  // namespace zubo
