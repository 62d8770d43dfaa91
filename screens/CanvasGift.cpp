/*
 * Builds the gift panel and hands out its hats. The opener creates the panel and then fills in
 * giftValue and isWatchAds; Start reads both to write the amount, credit the hats, play a sound
 * and, for a gift without a video, start the next wait on the home screen. Closing the panel gives
 * nothing more, as the credit is already done.
 */
#include "screens/CanvasGift.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasHome.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "session/MagicHatManager.h"

#include <string>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{460, 580};

}  // namespace

void CanvasGift::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasGift& panel = root.AddComponent<CanvasGift>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        build.Picture(content, "Header", PanelPictures::kHeader, {360, 84}, {0, 260}).SetType(Image::Type::Sliced);
        const std::string title = PanelServices::Text("zubo_home_gift_title");
        build.Label(content, "Title", title, 40, {340, 70}, {0, 264}, PanelBuilder::kCaptionInk).SetBold(true);
        build.Picture(content, "GiftBox", PanelPictures::kGiftBox, {220, 220}, {0, 90}).SetPreserveAspect(true);
        build.Label(content, "Message", PanelServices::Text("zubo_home_gift_message"), 26, {420, 44}, {0, -46});
        build.Picture(content, "Inset", PanelPictures::kInset, {220, 84}, {0, -116}).SetType(Image::Type::Sliced);
        build.Picture(content, "Hat", PictureBank::kMagicHatPath, {70, 70}, {-56, -114}).SetPreserveAspect(true);
        // The multiplication sign sits between the hat on its left and the amount on its right, so
        // the row reads as hat × 3 for a gift of three.
        build.Label(content, "Times", "\u00d7", 34, {40, 60}, {0, -118});
        Text& amount = build.Label(content, "Amount", "0", 44, {80, 70}, {48, -116});
        amount.SetBold(true);
        // The "0" is only a placeholder. The amount is not known while the template is built, so
        // Start writes it through this reference.
        panel.text = &amount;
        build.PillButton(content, kCloseOperation, PanelPictures::kButtonGreen,
                         PanelServices::Text("zubo_home_gift_collect"), {260, 84}, {0, -224},
                         [&panel] { panel.HidePanelMain(); });
    });
}

void CanvasGift::Start() {
    CanvasGame::Start();
    // giftValue must be set before this runs, since both the label and the credit below use it;
    // left at its default it would show and add 0.
    if (Text* label = text.get()) label->SetText(std::to_string(giftValue));
    if (MagicHatManager* hats = MagicHatManager::instance.get())
        hats->AddMagicHat(giftValue);
    else
        engine().log().Log("No hat store for a gift of " + std::to_string(giftValue));
    // Like every other sound: silent while the player has sound off.
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    // A gift earned by a video skips this, so a countdown already running on the home screen is
    // not set back to its full length.
    if (CanvasHome* home = CanvasHome::instance.get(); home && !isWatchAds) home->StartCountTimeToNextGift();
}

void CanvasGift::TapToHidePanel() {
    // The overlay takes the tap and does nothing: the gift is collected by its button.
    SetOverlayTap([] {});
}

void CanvasGift::HidePanelMain() {
    if (isPressedBackButton) return;
    // Set before the base class hides the panel, so a second press during the closing returns at
    // the check above.
    isPressedBackButton = true;
    CanvasGame::HidePanelMain();
}

}  // namespace zubo
