/*
 * Builds and runs the panel that offers a magic hat to keep a finished game going. Accepting
 * slides the panel out, uses the hat on the session and then lets the board continue; declining
 * gives an interstitial its chance and slides out to the final panel. In both cases the follow-up
 * is a lambda handed to SlideOut, so it belongs to the slide and not to the button press.
 */
#include "screens/CanvasGameoverAsk.h"

#include "board/Board.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/FirebaseRemoteConfig.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"

namespace zubo {

void CanvasGameoverAsk::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasGameoverAsk& panel = root.AddComponent<CanvasGameoverAsk>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, {500, 740});
        // Tall enough that "No thanks" stands on the card, clear of its bottom rim.
        GameObject& box = build.Box(main, "Box", {500, 660}, {0, -40}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_go_out_of_moves"), 320);
        panel.BuildScores(build, box, 180);
        build.Picture(box, "ImgMagicHat", PictureBank::kMagicHatPath, {130, 130}, {0, 25});
        build.Label(box, "TxtMessage", PanelServices::Text("zubo_go_ask_hat"), 28, {440, 70}, {0, -75});
        build.PillButton(box, "ButtonUseMagicHat", PanelPictures::kButtonGreen, PanelServices::Text("zubo_go_use_hat"),
                         {340, 88}, {0, -155}, [&panel] { panel.ButtonUseMagicHat(); });
        build.PillButton(box, "ButtonNoThanks", PanelPictures::kButtonRed, PanelServices::Text("zubo_go_no_thanks"),
                         {250, 64}, {0, -235}, [&panel] { panel.ButtonNoThanks(); });
    });
}

void CanvasGameoverAsk::Start() {
    PanelServices::Whoosh();
    CanvasGame::Start();
    FillScores();
    FillCaptions();
    PanelServices::Event(engine(), "gameover_1");
}

void CanvasGameoverAsk::ButtonUseMagicHat() {
    PanelServices::Click();
    HidePanelMainAfterUseMagicHat();
    PanelServices::Event(engine(), "button_use_mgh_go1");
}

void CanvasGameoverAsk::HidePanelMainAfterUseMagicHat() {
    // Captures the session by Ref and not the panel: the lambda needs nothing else, and a session
    // that no longer exists makes it return without touching the board.
    SlideOut([session = Ref<GameController>(Session())] {
        GameController* gc = session.get();
        if (gc == nullptr) return;
        // True is what sets this path apart from the video offer, which resumes the same way with
        // false. The session is told first, the board second.
        gc->UseMagicHatWhenGameOver(true);
        if (Board* board = gc->playBoard.get()) board->ContinueGameAfterGameover();
    });
}

void CanvasGameoverAsk::ButtonNoThanks() {
    // Once isPressedBackButton is set the press is dropped whole, so the interstitial chance, the
    // click and the event are not repeated.
    if (isPressedBackButton) return;
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersEndPercent);
    PanelServices::Click();
    HidePanelMain();
    PanelServices::Event(engine(), "button_no_go1");
}

void CanvasGameoverAsk::HidePanelMain() {
    SlideOut([this] { OpenFinalPanel(); });
}

}  // namespace zubo
