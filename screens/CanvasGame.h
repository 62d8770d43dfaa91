#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <string_view>

namespace zubo {

class CanvasMainGame;
class GameObject;
class GameController;
class Turn;

// Base of every pop-up panel: a full-screen overlay that fades in behind a content box that
// slides in from one side and out again. A panel shows itself when it first becomes active and,
// unless a panel says otherwise, destroys itself when its hide has ended.
class CanvasGame : public Component {
public:
    enum class AppearanceFrom { None = 0, Left = 1, Right = 2 };

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kOverlayAlpha = 0.8f;
    // The overlay's button carries this operation, so a script can tap the topmost overlay.
    static constexpr const char* kTapOperation = "TapToHidePanel";

    bool transitionWhenInit = true;
    AppearanceFrom appearanceFrom = AppearanceFrom::Left;
    // The hide slide eases with transitionInType, the show slide with transitionOutType.
    Ease transitionInType = Ease::Linear;
    Ease transitionOutType = Ease::Linear;
    // The overlay (carries an Image and a Button) and the content box, from the template.
    Ref<GameObject> panelBgr;
    Ref<GameObject> panelMain;
    Vec3 originalPos{};
    Vec3 hidePos{};
    // Panels closed from several places take only the first close.
    bool isPressedBackButton = false;
    // The play scene's turn, told when a panel that holds the game opens and closes; set by the opener.
    Ref<Turn> turn;
    // The play screen's display this panel opened over; its opener sets it.
    Ref<CanvasMainGame> display;

    // The display; a panel whose opener set none finds it among its siblings, since panels open
    // under the display's parent.
    CanvasMainGame* Display();
    // Opens a panel from its template under `parent` and hands it this panel's display; null when
    // the template is not in the build.
    GameObject* OpenPanel(std::string_view templatePath, GameObject* parent);

    // Off-screen place of the content for appearanceFrom, from the screen size of this moment.
    Vec3 GetHidePos() const;
    // The screen centre, where the content rests while shown.
    Vec3 ScreenCentre() const;

    virtual void ShowPanelMain();
    virtual void HidePanelMain();
    virtual void TapToHidePanel();
    virtual void DidHidePanelMain();
    virtual void DidShowPanelMain() {}

protected:
    void Start() override;
    // The start step without the show, for panels that run their own.
    void StartPositions();
    // Puts `call` on the overlay's tap in place of whatever it did before.
    void SetOverlayTap(std::function<void()> call);
    // The turn, once the opener gave it; else the one of the display's session.
    Turn* PlayTurn();
    // The session of the play screen this panel opened over; null without one.
    GameController* Session();

private:
    void FadeOverlay(float alpha);
};

}  // namespace zubo
