/*
 * Grants a gift of magic hats when the panel starts, then cleans up after the panels that led to
 * it. The opener must set giftValue before Start runs, because Start both shows and grants that
 * number. Closing grants nothing more: once the slide is over, DidHidePanelMain updates the
 * settings panel and removes the share panel, if those references are set.
 */
#include "screens/CanvasSocialGift.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasShareSocial.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "session/MagicHatManager.h"

#include <string>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{460, 560};

}  // namespace

void CanvasSocialGift::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasSocialGift& panel = root.AddComponent<CanvasSocialGift>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        build.Picture(content, "Header", PanelPictures::kHeader, {360, 84}, {0, 250}).SetType(Image::Type::Sliced);
        const std::string title = PanelServices::Text("zubo_gift_title");
        build.Label(content, "Title", title, 40, {340, 70}, {0, 254}, PanelBuilder::kCaptionInk).SetBold(true);
        build.Picture(content, "GiftBox", PanelPictures::kGiftBox, {210, 210}, {0, 80}).SetPreserveAspect(true);
        build.Label(content, "Message", PanelServices::Text("zubo_gift_message"), 26, {400, 44}, {0, -50});
        build.Picture(content, "Inset", PanelPictures::kInset, {220, 84}, {0, -118}).SetType(Image::Type::Sliced);
        build.Picture(content, "Hat", PictureBank::kMagicHatPath, {70, 70}, {-56, -116}).SetPreserveAspect(true);
        build.Label(content, "Times", "\u00d7", 34, {40, 60}, {0, -120});
        Text& amount = build.Label(content, "Amount", "0", 44, {80, 70}, {48, -118});
        amount.SetBold(true);
        // Kept so that Start can replace the placeholder "0" with the real amount; the template is
        // built before the opener sets giftValue.
        panel.text = &amount;
        build.PillButton(content, kCloseOperation, PanelPictures::kButtonOrange,
                         PanelServices::Text("zubo_gift_collect"), {260, 84}, {0, -222},
                         [&panel] { panel.HidePanelMain(); });
    });
}

void CanvasSocialGift::Start() {
    CanvasGame::Start();
    if (Text* label = text.get()) label->SetText(std::to_string(giftValue));
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (hats) {
        // Granted here rather than on collecting, so the button cannot grant the gift a second
        // time. The display gets the store's total, read back after the addition, not the size of
        // the gift.
        hats->AddMagicHat(giftValue);
        if (CanvasMainGame* hud = Display()) hud->SetTextQuantityMagicHat(hats->GetNumOfMagicHat());
    } else {
        // Without a store the gift is only logged, though the label still shows its amount.
        engine().log().Log("No hat store for a gift of " + std::to_string(giftValue));
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
}

void CanvasSocialGift::TapToHidePanel() {
    // The overlay takes the tap and does nothing: the gift is collected by its button.
    SetOverlayTap([] {});
}

void CanvasSocialGift::HidePanelMain() {
    // One close only, however often the button is pressed during the slide.
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    CanvasGame::HidePanelMain();
}

// Runs after the slide, base class first. The settings panel is refreshed whether or not a share
// panel exists, so that step must stay above the early return. The banner is shown only when the
// gift followed a share panel, which is then destroyed, having waited below the screen until now.
void CanvasSocialGift::DidHidePanelMain() {
    CanvasGame::DidHidePanelMain();
    if (CanvasSetting* settings = settingsPanel.get()) settings->SetUpPanelShareSocial();
    CanvasShareSocial* share = sharePanel.get();
    if (share == nullptr) return;
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowBanner();
    engine().Destroy(share->gameObject());
}

}  // namespace zubo
