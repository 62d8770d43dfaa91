/*
 * Builds and runs the panel that explains the magic hat and leads to its lesson scene.
 * RegisterTemplates wires the buttons, Start slides the panel in, and Update keeps the turn's
 * input shut until a close begins. Buttons and the back key close through HidePanelMain, an
 * overlay tap through HidePanelMainAfterTapOverlay; both end in BeginHide, which lets only the
 * first one pass. When the slide is over, Closed tells the turn and destroys the panel.
 */
#include "screens/CanvasBuyMagicHat.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/Turn.h"

#include <string>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{480, 640};
constexpr Color kHelpTint{0.3f, 0.62f, 0.95f, 1.0f};
constexpr Color kCloseTint{0.93f, 0.36f, 0.36f, 1.0f};

void PlayWhoosh() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioWhosh);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

}  // namespace

void CanvasBuyMagicHat::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasBuyMagicHat& panel = root.AddComponent<CanvasBuyMagicHat>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        build.Picture(content, "Header", PanelPictures::kHeader, {380, 84}, {0, 290}).SetType(Image::Type::Sliced);
        const std::string title = PanelServices::Text("zubo_hat_title");
        build.Label(content, "Title", title, 40, {360, 70}, {0, 294}, PanelBuilder::kCaptionInk).SetBold(true);
        build.IconButton(content, "ButtonBack", PanelPictures::kIconClose, kCloseTint, 64, {206, 290},
                         [&panel] { panel.ButtonBack(); });
        build.Picture(content, "Hat", PictureBank::kMagicHatPath, {170, 170}, {0, 150}).SetPreserveAspect(true);
        // The message runs to five lines in every language: its well is made for five.
        build.Picture(content, "Inset", PanelPictures::kInset, {420, 204}, {0, -66}).SetType(Image::Type::Sliced);
        // Shares its centre with the inset and is 20 units smaller both ways (400 by 184 inside
        // 420 by 204), which leaves a margin of 10 on each side. Move or resize the two together.
        build.Label(content, "Message", PanelServices::Text("zubo_hat_message"), 22, {400, 184}, {0, -66})
            .SetLineSpacing(1.1f);
        build.IconButton(content, "ButtonTutorial", PanelPictures::kIconHelp, kHelpTint, 84, {-150, -240},
                         [&panel] { panel.ButtonTutorial(); });
        build.PillButton(content, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_hat_ok"),
                         {250, 84}, {50, -240}, [&panel] { panel.ButtonOk(); });
    });
}

// Runs in place of the base Start so that the overlay tap gets this panel's own hide.
// StartPositions has to come before ShowPanelMain, which reads the hidePos and originalPos it
// sets.
void CanvasBuyMagicHat::Start() {
    PlayWhoosh();
    StartPositions();
    SetOverlayTap([this] { HidePanelMainAfterTapOverlay(); });
    if (transitionWhenInit) ShowPanelMain();
}

// Start does not tell the turn about the panel; the first Update that finds the turn accepting
// input does. Once isPressedBackButton is set these calls stop, so a hide under way is not
// followed by another PanelOpened.
void CanvasBuyMagicHat::Update() {
    // Whatever starts or ends beside it (a scene that starts again under it, a deal), the board
    // stays untouchable while the panel is up.
    if (!isPressedBackButton)
        if (Turn* t = PlayTurn(); t && t->AcceptsInput()) t->PanelOpened();
    if (engine().input().backKeyDown()) ButtonOk();
}

void CanvasBuyMagicHat::ButtonBack() { ButtonOk(); }

// The click sounds on each press, even during the hide; only the hide itself is limited to one.
void CanvasBuyMagicHat::ButtonOk() {
    PlayClick();
    HidePanelMain();
}

void CanvasBuyMagicHat::HidePanelMain() {
    // Our panels always draw as a plain overlay over the screen; there is no camera to leave.
    BeginHide(&CanvasBuyMagicHat::DidHidePanelMain);
}

void CanvasBuyMagicHat::HidePanelMainAfterTapOverlay() {
    BeginHide(&CanvasBuyMagicHat::DidHidePanelMainAfterTapOverlay);
}

// Returns false when a hide has already begun, so `done`, and with it PanelClosed, is set up only
// once.
bool CanvasBuyMagicHat::BeginHide(void (CanvasBuyMagicHat::*done)()) {
    if (isPressedBackButton) return false;
    isPressedBackButton = true;
    PlayWhoosh();
    TweenEngine& tweens = engine().tweens();
    // Without a content box no tween would ever call `done`, so a timer of the same 0.3 seconds
    // does.
    if (GameObject* content = panelMain.get())
        tweens.Move(content->transform(), hidePos, kSlideSeconds).SetEase(transitionInType).OnComplete([this, done] {
            (this->*done)();
        });
    else
        Invoke("DidHidePanelMain", kSlideSeconds, [this, done] { (this->*done)(); });
    if (GameObject* overlay = panelBgr.get())
        if (Image* image = overlay->GetComponent<Image>()) tweens.Fade(*image, 0.0f, kSlideSeconds);
    return true;
}

void CanvasBuyMagicHat::DidHidePanelMain() { Closed(); }
void CanvasBuyMagicHat::DidHidePanelMainAfterTapOverlay() { Closed(); }

void CanvasBuyMagicHat::Closed() {
    if (Turn* t = PlayTurn()) t->PanelClosed();
    engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 0);
    engine().Destroy(gameObject());
}

// The save comes first, so the game is stored before the lesson scene is loaded. The panel is not
// closed here: without that scene it simply stays up, and the event is logged either way.
void CanvasBuyMagicHat::ButtonTutorial() {
    PlayClick();
    if (GameStateManager* state = Session() ? Session()->saves.get() : nullptr) state->SaveGameStateNew();
    // A build without the lessons leaves the player where they are.
    if (engine().scenes().Has(kTutorialScene))
        engine().scenes().LoadScene(kTutorialScene);
    else
        engine().log().Log(std::string("Would load scene ") + kTutorialScene);
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "quick_help");
}

}  // namespace zubo
