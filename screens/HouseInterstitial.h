#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <functional>
#include <string>

namespace zubo {

class Button;
class Image;
class Resources;
class Text;

// A full-screen poster for one of the game's own features; it can be closed after two seconds.
class HouseInterstitial : public CanvasGame {
public:
    static constexpr float kCloseAfterSeconds = 2.0f;
    static void RegisterTemplate(Resources& resources, const std::string& path);

    Ref<Image> imgPoster;
    Ref<Text> txtCaption;
    Ref<Button> buttonClose;
    Ref<Text> txtWait;
    // Told once, when the player closes the poster.
    std::function<void()> onClosed;

    void ButtonCloseAd();
    void TapToHidePanel() override;

protected:
    void Start() override;

private:
    void PickPoster();
    void AllowClose();
};

}  // namespace zubo
