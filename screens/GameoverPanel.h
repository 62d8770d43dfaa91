#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <functional>
#include <string>

namespace zubo {

class Button;
class GameObject;
class PanelBuilder;
class Text;

// What the three game-over panels share: the score and best-score texts with their captions, an
// overlay that only answers a tap with the decline sound, and a hide that slides out once however
// often it is asked for.
class GameoverPanel : public CanvasGame {
public:
    Ref<Text> txtScore, txtBestScore;
    Ref<Text> labelScore, labelBestScore;
    // The offer of a rewarded video, on the panels that make one.
    Ref<Button> buttonRewardAds;

    void TapToHidePanel() override;
    void FillScores();
    void FillCaptions();
    // The final result, as a sibling drawn over this panel.
    void OpenFinalPanel();
    static constexpr const char* kFinalPanelPath = "Prefab/Canvas/CanvasGameOver";

protected:
    // Slides out and fades; `atStart` runs as the slide begins, the panel is destroyed at its end.
    // False (nothing done) when a hide has already begun.
    bool SlideOut(const std::function<void()>& atStart);
    // The inset with score and best score, for the panel's template.
    void BuildScores(PanelBuilder& build, GameObject& box, float y);
    // Listens to the rewarded videos while the panel lives: a video that becomes ready shows the
    // offer; `notReady` and `finished` are the panel's own answers.
    void ListenToVideos(std::function<void()> notReady, std::function<void()> finished);
};

}  // namespace zubo
