#include "app/RankBarLayout.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectClip.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/ProgressBarBehaviour.h"
#include "screens/RankBar.h"

namespace zubo {

namespace {

// Width units a second: an empty bar fills in about a second and a half.
constexpr int kProgressSpeed = 220;
constexpr Color kPlainTrough{0.09f, 0.13f, 0.25f, 1.0f};
constexpr Color kPlainFill{1.0f, 0.78f, 0.25f, 1.0f};
constexpr Color kPlainBest{0.45f, 0.72f, 1.0f, 0.75f};
constexpr Color kPlainLight{1.0f, 1.0f, 0.9f, 0.55f};

UIRect& AddRect(GameObject& object, Vec2 size, Vec2 anchor, Vec2 position) {
    UIRect& rect = object.AddComponent<UIRect>();
    rect.raycastTarget = false;
    rect.SetAnchors(anchor, anchor);
    rect.size = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// A build without the bar's pictures still shows a bar that reads: each piece in its own colour.
Image& AddPicture(Engine& engine, GameObject& object, const char* path, bool sliced, Color plain) {
    Image& image = object.AddComponent<Image>();
    auto sprite = engine.resources().FindSprite(path);
    if (!sprite) image.SetColor(plain);
    image.SetSprite(std::move(sprite));
    if (sliced) image.SetType(Image::Type::Sliced);
    return image;
}

// Each medal starts as a new game's, until the display sets the bar up.
Image& AddMedal(Engine& engine, GameObject& parent, const char* name, float size, Vec2 position, int medal,
                bool earned) {
    GameObject& object = engine.CreateObject(name, &parent);
    AddRect(object, {size, size}, {0.5f, 0.5f}, position);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(engine.resources().FindSprite(PictureBank::MedalPath(medal, earned)));
    image.SetPreserveAspect(true);
    return image;
}

UIRect& AddStrip(Engine& engine, GameObject& bar, const char* name, const char* picture, Color plain) {
    GameObject& object = engine.CreateObject(name, &bar);
    // Full width in the layout: the bar takes its range from it before drawing it empty.
    UIRect& rect = AddRect(
        object,
        {RankBarLayout::kBarWidth - 2 * RankBarLayout::kInset, RankBarLayout::kBarHeight - 2 * RankBarLayout::kInset},
        {0.0f, 0.5f}, {RankBarLayout::kInset, 0});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchoredPosition({RankBarLayout::kInset, 0});
    AddPicture(engine, object, picture, true, plain);
    return rect;
}

}  // namespace

RankBar& RankBarLayout::Build(Engine& engine, GameObject& hudObject) {
    GameObject& panel = engine.CreateObject("RankPanel", &hudObject);
    RankBar& rankBar = panel.AddComponent<RankBar>();
    AddRect(panel, {kBarWidth + 2 * kMedalSize + 20, kMedalSize + 10}, {0.5f, 1.0f}, {0, kTopY});

    // Made inactive so the bar first wakes with its strips in place.
    GameObject& barObject = engine.CreateObject("ProgressBar", &panel);
    barObject.SetActive(false);
    AddRect(barObject, {kBarWidth, kBarHeight}, {0.5f, 0.5f}, {0, 0});
    AddPicture(engine, barObject, PanelPictures::kRankBarBack, true, kPlainTrough);
    UIRect& best = AddStrip(engine, barObject, "FillHighScore", PanelPictures::kRankBarFillSecond, kPlainBest);
    UIRect& fill = AddStrip(engine, barObject, "Fill", PanelPictures::kRankBarFill, kPlainFill);
    // A streak of light rides on the end of this game's strip, cut to the strip while it is short.
    fill.gameObject().AddComponent<RectClip>();
    GameObject& light = engine.CreateObject("Light", &fill.gameObject());
    UIRect& lightRect = AddRect(light, {24, kBarHeight}, {1.0f, 0.5f}, {0, 0});
    lightRect.SetPivot({1.0f, 0.5f});
    lightRect.SetAnchoredPosition({0, 0});
    AddPicture(engine, light, PanelPictures::kRankBarLight, false, kPlainLight);
    ProgressBarBehaviour& bar = barObject.AddComponent<ProgressBarBehaviour>();
    bar.m_FillRect = &fill;
    bar.m_FillRectHighScore = &best;
    bar.ProgressSpeed = kProgressSpeed;
    barObject.SetActive(true);
    rankBar.progressBar = &bar;

    const float medalX = kBarWidth / 2 + kMedalSize / 2 + 2;
    rankBar.medalCurrent = &AddMedal(engine, panel, "MedalCurrent", kMedalSize, {-medalX, 0}, 0, true);
    rankBar.medalHighest = &AddMedal(engine, panel, "MedalHighest", kMedalSize, {medalX, 0}, 1, false);
    const float nextX = -kBarWidth / 2 + kInset + (kBarWidth - 2 * kInset) * kNextMedalAt;
    rankBar.medalNext = &AddMedal(engine, panel, "MedalNext", kNextMedalSize, {nextX, 0}, 1, true);
    return rankBar;
}

}  // namespace zubo
