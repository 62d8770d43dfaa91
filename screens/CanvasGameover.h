#pragma once

#include "platform/Vec3.h"
#include "screens/GameoverPanel.h"

#include <string>

namespace zubo {

class MoreGamesContainer;
class Resources;

// The final result of a game: score and best score, play again, home, share, rate, the
// leaderboard, and a video that gives magic hats.
class CanvasGameover : public GameoverPanel {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasGameOver";
    static constexpr const char* kSharePanelPath = "Prefab/Canvas/CanvasShare";
    static void RegisterTemplate(Resources& resources);
    // The analytics event of the score band `score` falls in; empty above the last band.
    static std::string GetEventForScore(int score);

    // The area the more-games strip is shown or hidden by, and the strip's row of buttons in it.
    Ref<GameObject> panelMoreGame;
    Ref<MoreGamesContainer> moreGamesContainer;
    Ref<Button> btnShareFb;
    Ref<Text> txtShareSocialRewardValue;
    bool isPanelShown = false;
    // Where other panels of the final result are created.
    Ref<GameObject> parentTransform;
    Ref<GameObject> selectedGameobject;

    void ButtonHome();
    void ButtonRestart();
    void ButtonRate();
    void ButtonLeaderboard();
    void ButtonWatchAds();
    void ButtonShare();
    // The sharing panel's picture is done.
    void ShareFacebook();
    void CallAnimation();
    void ShareFB();
    void ShowInterstitialAds();
    void ShowInterstitialAdsHome();
    // No slide: the panel goes at once.
    void HidePanelMain() override;
    void OnSelect(GameObject& pressed);
    void OnPointerDown();
    void OnPointerUp();
    void ClearSelection();
    // The more-games strip: shown only past a random gate and with four pictures to show.
    void ShowPanel();

protected:
    void Start() override;

private:
    void SetVideoButton(bool reacts);
    Ref<GameObject> panelMainTransform;
    Vec3 pos{0, 0, 0};
    Vec3 posHover{0, 0, 0};
    std::string nameButtonShareFacebook = "Button_ShareFB";
};

}  // namespace zubo
