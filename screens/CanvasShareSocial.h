#pragma once

#include "screens/CanvasGame.h"

#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ShareRequest.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <memory>
#include <string>

namespace zubo {

class CanvasGameover;
class Image;
class Resources;
class Text;
class UIRect;

// The result card of a finished game (the board as it ended, the score, the medal): it flashes
// like a camera, is captured from the screen into "sharescore.png" in the cache folder, slides
// away and leaves the reward to the social-gift panel. It runs by itself once opened.
class CanvasShareSocial : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasShare";
    static constexpr const char* kFileName = "sharescore.png";
    static constexpr float kFlashSeconds = 0.4f;
    static constexpr float kShareDelay = 0.4f;
    static constexpr float kHideSeconds = 0.3f;
    // The card on the 576 x 1024 layout.
    static constexpr Vec2 kCardSize{480, 690};

    // Filled by the opener right after creating the panel.
    Ref<Image> imgBoardResult;
    Ref<Text> txtScore;
    Ref<Image> imgMedal;
    std::string filePath;
    Ref<GameObject> panelBgr2;

    // Pixels of the screen: x0, y0 from the bottom-left, width, height.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    // The pixels a rectangle drawn on the screen covers (those whose centres lie in it), as far as
    // the screen goes.
    static PixelRect CaptureRect(Rect drawn, Vec2 screen);

    static void RegisterTemplates(Resources& resources);

    // What the final panel hands over: the board's picture, the score, the medal. An opener that
    // hands nothing gets them from the display and the game at the start.
    void Fill(std::shared_ptr<const Sprite> board, const std::string& score, std::shared_ptr<const Sprite> medal);
    void ShowPanelMain() override;
    void TapToHidePanel() override;
    Routine TakeScreenShot();
    // Offers the card to the device's share sheet (where there is one) and tells the final panel.
    void ButtonShare();
    // The card's share: the score, the store page and the captured picture (none when the capture failed).
    static ShareRequest ShareRequestFor(const std::string& score, const std::string& picture);
    void HidePanelMain() override;
    void DidHidePanelMain() override;
    bool SaveTextureToFile(const Texture& texture, const std::string& filename);

protected:
    void Start() override;

private:
    void FillFromGame();
    // A card taller or wider than the screen shrinks until it fits, so it is captured whole.
    void FitCardToScreen();
    CanvasGameover* FinalPanel() const;
    Ref<UIRect> rectT;
    bool filled_ = false;
    bool captured_ = false;
};

}  // namespace zubo
