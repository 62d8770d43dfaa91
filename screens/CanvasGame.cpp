/*
 * Gives pop-up panels their shared life: slide in, wait for a tap on the overlay, slide out, be
 * destroyed. Start stores the two places the slides run between, hooks up the tap and shows the
 * panel. ShowPanelMain and HidePanelMain move the content box while the overlay fades, and the end
 * of the slide calls DidShowPanelMain or DidHidePanelMain. Session depends on Display, and
 * PlayTurn falls back on Session when no turn was handed over.
 */
#include "screens/CanvasGame.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "screens/CanvasMainGame.h"
#include "session/GameController.h"
#include "session/Turn.h"

namespace zubo {

// A hit is kept in `display`, so the siblings are searched only while that is empty. A miss is not
// kept, and the next call searches again.
CanvasMainGame* CanvasGame::Display() {
    if (CanvasMainGame* shown = display.get()) return shown;
    const GameObject* parent = gameObject().parent();
    if (parent == nullptr) return nullptr;
    for (const GameObject* sibling : parent->children()) {
        if (CanvasMainGame* found = sibling->GetComponent<CanvasMainGame>()) {
            display = found;
            return found;
        }
    }
    return nullptr;
}

GameObject* CanvasGame::OpenPanel(std::string_view templatePath, GameObject* parent) {
    GameObject* panel = engine().Instantiate(templatePath, parent);
    if (panel == nullptr) return nullptr;
    if (CanvasGame* opened = panel->GetComponent<CanvasGame>()) {
        opened->display = Display();
        opened->turn = PlayTurn();
    }
    return panel;
}

void CanvasGame::Start() {
    StartPositions();
    TapToHidePanel();
    if (transitionWhenInit) ShowPanelMain();
}

GameController* CanvasGame::Session() {
    const CanvasMainGame* shown = Display();
    return shown ? shown->session.get() : nullptr;
}

Turn* CanvasGame::PlayTurn() {
    if (!turn)
        if (const GameController* gc = Session()) turn = gc->turn;
    return turn.get();
}

void CanvasGame::StartPositions() {
    originalPos = ScreenCentre();
    hidePos = GetHidePos();
}

Vec3 CanvasGame::ScreenCentre() const {
    const Screen& screen = engine().screen();
    return {screen.width() * 0.5f, screen.height() * 0.5f, 0};
}

// Lies a full screen width from the centre: on a screen 1080 wide the centre is 540, so Left gives
// -540 and Right 1620. None gives the centre itself, so the slide covers no distance.
Vec3 CanvasGame::GetHidePos() const {
    const Vec3 centre = ScreenCentre();
    const float width = engine().screen().width();
    switch (appearanceFrom) {
        case AppearanceFrom::Left: return centre - Vec3{width, 0, 0};
        case AppearanceFrom::Right: return centre + Vec3{width, 0, 0};
        case AppearanceFrom::None: break;
    }
    return centre;
}

void CanvasGame::FadeOverlay(float alpha) {
    GameObject* overlay = panelBgr.get();
    Image* image = overlay ? overlay->GetComponent<Image>() : nullptr;
    if (image == nullptr) {
        engine().log().Log("Panel " + gameObject().name() + " has no overlay image");
        return;
    }
    engine().tweens().Fade(*image, alpha, kSlideSeconds);
}

void CanvasGame::ShowPanelMain() {
    engine().log().Log("ShowPanelMain");
    FadeOverlay(kOverlayAlpha);
    GameObject* content = panelMain.get();
    if (content == nullptr) return;
    // Put at hidePos first, or the slide would start from wherever the template left the box.
    content->transform().SetPosition(hidePos);
    engine()
        .tweens()
        .Move(content->transform(), originalPos, kSlideSeconds)
        .SetEase(transitionOutType)
        .OnComplete([this] { DidShowPanelMain(); });
}

void CanvasGame::HidePanelMain() {
    GameObject* content = panelMain.get();
    if (content != nullptr)
        engine()
            .tweens()
            .Move(content->transform(), hidePos, kSlideSeconds)
            .SetEase(transitionInType)
            .OnComplete([this] { DidHidePanelMain(); });
    FadeOverlay(0.0f);
    // Without content nothing would ever end the hide.
    if (content == nullptr) Invoke("DidHidePanelMain", kSlideSeconds, [this] { DidHidePanelMain(); });
}

// The old listeners go first, so a tap runs one call however often this is set.
void CanvasGame::SetOverlayTap(std::function<void()> call) {
    GameObject* overlay = panelBgr.get();
    if (overlay == nullptr) return;
    Button* button = overlay->GetComponent<Button>();
    if (button == nullptr) button = &overlay->AddComponent<Button>();
    button->RemoveAllListeners();
    button->AddListener(kTapOperation, std::move(call));
}

// Calls the virtual HidePanelMain, so a tap runs a derived panel's own hide.
void CanvasGame::TapToHidePanel() {
    SetOverlayTap([this] { HidePanelMain(); });
}

void CanvasGame::DidHidePanelMain() { engine().Destroy(gameObject()); }

}  // namespace zubo
