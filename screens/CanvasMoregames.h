#pragma once

#include "platform/Ref.h"
#include "screens/CanvasGame.h"

namespace zubo {

class MoreGamesContainer;
class Resources;
class Text;

// A panel of its own for the games we promote: the row of more-games buttons under a title.
class CanvasMoregames : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasMoregames";

    Ref<Text> txtTitle;
    Ref<MoreGamesContainer> moreGames;
    // A word under the row when there is no game to show.
    Ref<Text> txtHint;

    static void RegisterTemplates(Resources& resources);

    void ButtonBack();
    void HidePanelMain() override;

protected:
    void Start() override;
    void Update() override;

private:
    // The overlay dims in the colour of the background behind the scenes.
    void TintOverlay();

    bool hiding_ = false;
};

}  // namespace zubo
