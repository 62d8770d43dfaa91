#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "screens/CanvasGame.h"

#include <memory>
#include <vector>

namespace zubo {

class Resources;
class ScrollViewController;
class Text;

// The ladder of medals, walked one by one up to the player's own, which pops with a light.
class CanvasYourRanking : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasYourRanking";

    Ref<ScrollViewController> scrollView;
    Ref<Text> txtDescription;
    std::vector<std::shared_ptr<const Sprite>> listMedalEnable, listMedalDisable;
    Ref<Text> txtCongrat;
    Ref<Text> txtBasedOnBest;

    static void RegisterTemplates(Resources& resources);

    // The opener calls this right after making the panel, with the medal of the best score.
    void SetImage(int mainIndex);
    void ShowPanelMain() override;
    void ShowIconAnimation();
    void ButtonOk();
    void HidePanelMain() override;

    int mainIndex() const { return _mainIndex; }
    const std::vector<std::shared_ptr<const Sprite>>& shownSprites() const { return sprites; }

protected:
    void Start() override;

private:
    Routine WalkThroughMedals();

    std::vector<std::shared_ptr<const Sprite>> sprites;
    int _mainIndex = 0;
};

}  // namespace zubo
