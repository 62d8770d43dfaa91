#pragma once

#include "screens/CanvasGame.h"

#include "platform/Ref.h"

namespace zubo {

class Resources;

// Opens when the hat button is pressed with no hat left: explains the hat and offers its lesson.
// Board touch is off while it shows; OK, back, the back key or a tap on the overlay close it once.
class CanvasBuyMagicHat : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasBuyMagicHat";
    static constexpr const char* kTutorialScene = "Tutorial3";

    static void RegisterTemplates(Resources& resources);

    void ButtonBack();
    void ButtonOk();
    void ButtonTutorial();
    void HidePanelMain() override;
    void HidePanelMainAfterTapOverlay();
    void DidHidePanelMain() override;
    void DidHidePanelMainAfterTapOverlay();

protected:
    void Start() override;
    void Update() override;

private:
    // Both hides: guarded, with the whoosh, the slide and the fade; `done` ends them.
    bool BeginHide(void (CanvasBuyMagicHat::*done)());
    void Closed();
};

}  // namespace zubo
