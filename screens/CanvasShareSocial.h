#pragma once

#include "screens/CanvasGame.h"

#include "platform/Ref.h"
#include "platform/Routine.h"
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
    static Ref<CanvasShareSocial> instance;

    // Filled by the opener right after creating the panel.
    Ref<Image> imgBoardResult;
    Ref<Text> txtScore;
    Ref<Image> imgMedal;
    std::string filePath;
    Ref<GameObject> panelBgr2;

    // Screen pixels per layout unit of the card: the screen's height or width against 1024 x 576,
    // whichever limits the layout.
    static float CaptureFactor(Vec2 screen);
    // The rectangle of the screen the card covers: x0, y0 from the bottom-left, width, height.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };
    static PixelRect CaptureRect(Vec2 screen, Vec2 cardLayoutSize, Vec2 cardCentre);

    static void RegisterTemplates(Resources& resources);

    // What the final panel hands over: the board's picture, the score, the medal. An opener that
    // hands nothing gets them from the display and the game at the start.
    void Fill(std::shared_ptr<const Sprite> board, const std::string& score, std::shared_ptr<const Sprite> medal);
    void ShowPanelMain() override;
    void TapToHidePanel() override;
    Routine TakeScreenShot();
    void ButtonShare();
    void HidePanelMain() override;
    void DidHidePanelMain() override;
    bool SaveTextureToFile(const Texture& texture, const std::string& filename);

protected:
    void Start() override;

private:
    void FillFromGame();
    CanvasGameover* FinalPanel() const;
    Ref<UIRect> rectT;
    bool filled_ = false;
};

}  // namespace zubo
