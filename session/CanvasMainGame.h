#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class Board;
class Button;
class Engine;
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
    // Names of the live panels beside the display, bottom to top.
    static std::vector<std::string> LivePanels();
    // Where the magic-hat button is, in world space (the UI itself is laid out in screen pixels).
    Vec3 MagicHatButtonWorld() const;

    // The edge of the board snapshot in pixels, once taken.
    int snapshotSide = 0;
    // The score the rank bar was last set up for.
    int rankScore = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenBonusPanel(bool isClearAll, int hats);
    void HandBackWithoutBonusPanel();
    void SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime);
    // Screen pixels per world unit through the main camera.
    static float PixelsPerWorldUnit();
    // Where the board's slots are centred, in the world.
    static Vec3 BoardCentre(const Board& board);
    Ref<GameObject> hand;
};

}  // namespace zubo
