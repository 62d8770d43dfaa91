/*
 * Shows one full-screen poster, chosen at random, that the player can close after a short wait.
 * The template builds the poster, a caption, a count-down digit and a hidden close button. Start
 * picks the poster before the base class starts, then schedules the timed steps that end by
 * swapping the digit for the button. ButtonCloseAd hides the panel and tells whoever set onClosed,
 * which has to be assigned before the player can press.
 */
#include "screens/HouseInterstitial.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"

#include <array>

namespace zubo {

namespace {

// A picture with the text key of its caption; keeping them in one entry means a single draw picks
// both and they cannot get mixed up.
struct Poster {
    const char* sprite;
    const char* caption;
};
constexpr std::array<Poster, 3> kPosters{{
    {PanelPictures::kHousePosterSkins, "zubo_ads_house_skins"},
    {PanelPictures::kHousePosterHat, "zubo_ads_house_hat"},
    {PanelPictures::kHousePosterRanking, "zubo_ads_house_ranking"},
}};
constexpr Color kCloseBase{0.2f, 0.2f, 0.22f, 0.85f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void HouseInterstitial::RegisterTemplate(Resources& resources, const std::string& path) {
    resources.RegisterTemplate(path, [](GameObject& root) {
        HouseInterstitial& ad = root.AddComponent<HouseInterstitial>();
        ad.appearanceFrom = AppearanceFrom::None;
        PanelBuilder build(root);
        GameObject& main = build.Frame(ad, {576, 1024});
        PanelBuilder::Stretch(main);
        Image& poster = build.Picture(main, "ImgPoster", PanelPictures::kHousePosterSkins, {0, 0}, {0, 0});
        PanelBuilder::Stretch(poster.gameObject());
        // On a screen of another shape the poster keeps its own, as the video's reel does.
        poster.SetPreserveAspect(true);
        // The poster takes every touch: nothing behind an advertisement reacts.
        if (UIRect* rect = poster.gameObject().GetComponent<UIRect>()) rect->raycastTarget = true;
        ad.imgPoster = &poster;
        Text& caption = build.Label(main, "TxtCaption", "", 28, {540, 80}, {0, -400}, kWhite);
        caption.SetBold(true);
        ad.txtCaption = &caption;
        Button& close = build.IconButton(main, "ButtonCloseAd", PanelPictures::kIconClose, kCloseBase, 72, {0, 0},
                                         [&ad] { ad.ButtonCloseAd(); });
        PanelBuilder::Pin(close.gameObject(), {1, 1}, {-56, -56});
        // Hidden until AllowClose switches it on. It is pinned to the same corner spot as the wait
        // text below, so it appears exactly where the digit stood.
        close.gameObject().SetActive(false);
        ad.buttonClose = &close;
        Text& wait = build.Label(main, "TxtWait", "2", 34, {72, 72}, {0, 0}, kWhite);
        PanelBuilder::Pin(wait.gameObject(), {1, 1}, {-56, -56});
        ad.txtWait = &wait;
    });
}

void HouseInterstitial::Start() {
    PickPoster();
    CanvasGame::Start();
    AllowClose();
}

void HouseInterstitial::PickPoster() {
    // The index has to stay within 0 to 2 for the three posters, so this relies on Range leaving
    // out its upper bound. A poster added to the table joins the draw by itself.
    const Poster& poster =
        kPosters[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(kPosters.size())))];
    if (Image* image = imgPoster.get()) image->SetSprite(engine().resources().FindSprite(poster.sprite));
    if (Text* text = txtCaption.get()) text->SetText(PanelServices::Text(poster.caption));
}

// With a wait of 2 seconds the loop schedules "2" at 0 s and "1" at 1 s, and the close button
// follows at 2 s. Each step has its own name, built from the digit, so the steps stay apart as
// separate calls.
void HouseInterstitial::AllowClose() {
    // A count-down in the corner until the close button takes its place.
    for (int left = static_cast<int>(kCloseAfterSeconds); left > 0; --left)
        Invoke("CountDown" + std::to_string(left), kCloseAfterSeconds - static_cast<float>(left), [this, left] {
            if (Text* wait = txtWait.get()) wait->SetText(std::to_string(left));
        });
    Invoke("AllowClose", kCloseAfterSeconds, [this] {
        if (Text* wait = txtWait.get()) wait->gameObject().SetActive(false);
        if (Button* close = buttonClose.get()) close->gameObject().SetActive(true);
    });
}

void HouseInterstitial::TapToHidePanel() {
    // A tap beside the poster is a tap on the poster: nothing.
    SetOverlayTap([] {});
}

void HouseInterstitial::ButtonCloseAd() {
    // The flag drops a second press while the panel is hiding, so onClosed cannot report the same
    // poster twice.
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    PanelServices::Click();
    HidePanelMain();
    // Checked because calling an empty std::function throws; a poster opened without a listener
    // simply closes.
    if (onClosed) onClosed();
}

}  // namespace zubo
