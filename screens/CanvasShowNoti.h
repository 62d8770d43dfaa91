#pragma once

#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "screens/CanvasGame.h"

#include <memory>
#include <vector>

namespace zubo {

class Resources;
class Text;

// The one-time notice that the game now ranks the best score, leading on to the player's rank.
class CanvasShowNoti : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasRankingShowNotiUpdate";

    Ref<Text> txtDescription;
    Ref<Text> txtThanks;
    Ref<Text> txtTeamName;
    std::vector<std::shared_ptr<const Sprite>> listMedalEnable, listMedalDisable;

    static void RegisterTemplates(Resources& resources);

    void ShowPanelMain() override;
    void DidShowPanelMain() override;
    void ButtonCheckItNow();
    void HidePanelMain() override;

protected:
    void Start() override;
};

}  // namespace zubo
