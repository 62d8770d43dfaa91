#pragma once

#include "screens/CanvasGame.h"

#include "platform/Ref.h"

namespace zubo {

class CanvasSetting;
class CanvasShareSocial;

class Resources;
class Text;

// Hands out magic hats for a share or for a video watched on the final panel. The hats are given
// the moment it appears; closing it only removes it, and with it the share panel that led here.
class CanvasSocialGift : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/Gift/CanvasSocialGift";
    static constexpr const char* kCloseOperation = "HidePanelMain";

    // Set by the opener in the frame it creates the panel.
    int giftValue = 0;
    Ref<Text> text;
    // The share panel this gift follows; it stays below the screen until the gift closes.
    Ref<CanvasShareSocial> sharePanel;
    // The settings panel whose share led here; told when the gift closes, so it hides the offer used.
    Ref<CanvasSetting> settingsPanel;

    static void RegisterTemplates(Resources& resources);

    void TapToHidePanel() override;
    void HidePanelMain() override;
    void DidHidePanelMain() override;

protected:
    void Start() override;
};

}  // namespace zubo
