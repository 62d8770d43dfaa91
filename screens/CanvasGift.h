#pragma once

#include "screens/CanvasGame.h"

#include "platform/Ref.h"

namespace zubo {

class Resources;
class Text;

// The home screen's free gift: its hats are given the moment it appears, and a gift that was not the
// reward of a video starts the home screen's wait for the next one. Only its button closes it.
class CanvasGift : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/Gift/CanvasGift";
    static constexpr const char* kCloseOperation = "HidePanelMain";

    // Set by the opener in the frame it creates the panel.
    int giftValue = 0;
    bool isWatchAds = false;
    Ref<Text> text;

    static void RegisterTemplates(Resources& resources);

    void TapToHidePanel() override;
    void HidePanelMain() override;

protected:
    void Start() override;
};

}  // namespace zubo
