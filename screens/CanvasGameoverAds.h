#pragma once

#include "screens/GameoverPanel.h"

namespace zubo {

class Resources;

// The second offer after a game over: a rewarded video for another chance, or the final result.
class CanvasGameoverAds : public GameoverPanel {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasGameOverAds";
    static void RegisterTemplate(Resources& resources);

    void ButtonWatchAds();
    // The video was watched to the end.
    void HidePanelMainAfterWatchAds();
    void ButtonNoThanks();
    void HidePanelMain() override;

protected:
    void Start() override;
};

}  // namespace zubo
