#pragma once

#include "screens/GameoverPanel.h"

namespace zubo {

class Resources;

// The first offer after a game over: spend a magic hat and go on, or take the final result.
class CanvasGameoverAsk : public GameoverPanel {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasGameoverAsk";
    static void RegisterTemplate(Resources& resources);

    void ButtonUseMagicHat();
    void HidePanelMainAfterUseMagicHat();
    void ButtonNoThanks();
    void HidePanelMain() override;

protected:
    void Start() override;
};

}  // namespace zubo
