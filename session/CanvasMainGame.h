#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

#include <memory>
#include <vector>

namespace zubo {

class Button;
class GameObject;
class Image;
class ScoreLabel;
class Template;
class Text;

// The controls over the play screen: score labels, the magic-hat button and its count, the pause
// button, the rank bar; the place the play screen's panels are opened from.
class CanvasMainGame : public Component {
public:
    static Ref<CanvasMainGame> instance;

    Ref<GameObject> panelPause;
    Ref<Button> buttonMagicHat;
    Ref<Button> buttonPause;
    Ref<ScoreLabel> labelScore;
    Ref<ScoreLabel> labelBestScore;
    Ref<Text> txtMagicHatQuantity;
    Template* prefabPanelGift = nullptr;
    Ref<Image> medalCurrent, medalNext, medalHighest;
    float currentLevel = 0.0f;
    float currentLevel1 = 0.0f;
    std::vector<std::shared_ptr<const Sprite>> listMedalEnable, listMedalDisable;
    Ref<Image> textImg;
    Ref<GameObject> imgTopPanel;

    void ButtonPause();
    void ButtonMagicHat();
    void DrawHand();
    void DestroyHand();
    void DisableButtonInteraction();
    void EnableButtonInteraction();
    void SetTextQuantityMagicHat(int value);
    void ShowPanelGameover1();
    void ShowPanelGameover2();
    void ShowPanelGameover3();
    void PlayEffect1000Score();
    void PlayEffectBonusClearAll();
    void PlayEffectClearAllWith1000Score();
    void CallAnimationWatchRewardAds();
    void CreateParticleBeatBestScore();
    void CreateParticleBonusScore();
    void PlayEffectMagicHat();
    Routine TakeSnapshot(int width, int height);
    // The rank bar; complete once the bar exists, until then it keeps the figures.
    void InitProgressBarValue(int score);
    void UpdateValueProgressBar(int points);

    // Opens a panel from its template under the display's parent; null when it does not exist yet.
    GameObject* OpenPanel(const char* templatePath);

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenBonusPanel(bool isClearAll, int hats);
    Ref<GameObject> hand;
};

}  // namespace zubo
