#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

#include <string>

namespace zubo {

class Image;
class Resources;
class Text;

// The congratulation that pops up during a game when the score reaches a new rank: the medal of
// the rank before, the new medal with a light, the medal still ahead, and the player's standing.
class CanvasShowRanking : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasRankingCongrat";

    Ref<Text> txtDescription;
    Ref<Image> imgPreviousMedal;
    Ref<Image> imgCurrentMedal;
    Ref<Image> imgNextMedal;
    Ref<Text> txtCongrat;
    Ref<Text> txtBasedOnBest;
    std::string strDescription;

    static void RegisterTemplates(Resources& resources);

    // The opener calls this right after making the panel.
    void SetImage();
    void ShowPanelMain() override;
    void ShowIconAnimation();
    void ButtonOk();
    void HidePanelMain() override;
    void DidHidePanelMain() override;

protected:
    void Start() override;

private:
    // The running game's score, or the best score away from a game.
    int RankedScore();
};

}  // namespace zubo
