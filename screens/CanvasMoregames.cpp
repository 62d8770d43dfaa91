/*
 * Builds a closable panel with a row of promoted games and fills in its words when it opens. The
 * registered template lays out the ribbon, the well with the games, the hint line and the back
 * button, leaving title and hint empty for Start. Closing can be asked for by the back key, the
 * button or the overlay's tap; ButtonBack and HidePanelMain each hold a flag so that a repeated
 * request is dropped before the base class hides the panel.
 */
#include "screens/CanvasMoregames.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "screens/CanvasBackground.h"
#include "screens/MoreGamesContainer.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankPanelParts.h"
#include "services/FirebaseRemoteConfig.h"

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{520, 440};

}  // namespace

void CanvasMoregames::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasMoregames& panel = root.AddComponent<CanvasMoregames>();
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        GameObject& box = build.Box(content, "Box", kBoxSize, {0, 0}).gameObject();
        panel.txtTitle = &build.Ribbon(box, "", 210);
        Image& well = build.Picture(box, "PanelMoreGames", PanelPictures::kInset, {480, 150}, {0, 45});
        well.SetType(Image::Type::Sliced);
        panel.moreGames = &MoreGamesContainer::Build(well.gameObject(), {460, 120}, {0, 0});
        panel.txtHint = &build.Label(box, "TxtHint", "", 22, {460, 40}, {0, -62}, RankPanelParts::kSoftInk);
        // The callback keeps a reference to the panel component, which sits on the root that also
        // holds this button.
        build.PillButton(box, "ButtonBack", PanelPictures::kButtonGreen, PanelServices::Text("zubo_moregames_back"),
                         {230, 84}, {0, -150}, [&panel] { panel.ButtonBack(); });
    });
}

void CanvasMoregames::Start() {
    TintOverlay();
    CanvasGame::Start();
    PanelServices::Whoosh();
    if (Text* t = txtTitle.get()) t->SetText(PanelServices::Text("zubo_moregames"));
    // Without a single game to promote, four empty cards need a word.
    if (Text* t = txtHint.get())
        t->SetText(FirebaseRemoteConfig::moreGamesData.empty() ? PanelServices::Text("zubo_moregames_empty") : "");
}

void CanvasMoregames::TintOverlay() {
    const CanvasBackground* background = CanvasBackground::instance.get();
    GameObject* overlay = panelBgr.get();
    Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
    // With no background to copy from, or no overlay picture, the overlay keeps the colour it was
    // built with.
    if (background == nullptr || image == nullptr) return;
    // The fade sets the alpha; the colour stays the background's.
    image->SetColor(background->CurrentColor().WithAlpha(image->color().a));
}

void CanvasMoregames::Update() {
    if (engine().input().backKeyDown()) ButtonBack();
}

void CanvasMoregames::ButtonBack() {
    // The back key and the button both end up here. The flag keeps a second press from clicking
    // again while the panel is closing.
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    PanelServices::Click();
    HidePanelMain();
}

void CanvasMoregames::HidePanelMain() {
    // The overlay's tap and the button may both come.
    if (hiding_) return;
    hiding_ = true;
    CanvasGame::HidePanelMain();
    PanelServices::Whoosh();
}

}  // namespace zubo
