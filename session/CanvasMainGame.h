#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class Button;
class Engine;
class GameObject;
class Image;
class ProgressBarBehaviour;
class RankLadder;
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
    Ref<ProgressBarBehaviour> progressBar;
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
    void ShowPanelGameoverAsk();
    void ShowPanelGameoverAds();
    void ShowPanelGameoverFinal();
    void PlayEffect1000Score();
    void PlayEffectBonusClearAll();
    void PlayEffectClearAllWith1000Score();
    void CallAnimationWatchRewardAds();
    void CreateParticleBeatBestScore();
    void CreateParticleBonusScore();
    void PlayEffectMagicHat();
    Routine TakeSnapshot(int width, int height);
    // The rank bar: the points of the current rank band fill the bar; the medals of this rank, the
    // next one and the best one reached stand by it.
    void InitProgressBarValue(int score);
    void UpdateValueProgressBar(int _score);
    Routine WaitForProgressBarPaused(float surplus);
    std::vector<std::vector<std::string>> GetRankingsInfo() const;
    int GetScore(int score) const;
    int GetCurrentMedal() const;
    int GetNextMedal() const;
    int GetHighestMedal() const;
    float GetCurrentLevel(int score) const;
    float GetCurrentLevel1(int score) const;
    // Split: the next medal stands on the bar between this rank and the best one.
    bool IsRankBarSplit() const { return rankBarSplit; }

    // What the ranking pop-up does when it closes, for a build without it: play goes on.
    void HandBackWithoutRankingPanel();
    // Opens a panel from its template under the display's parent; null when it does not exist yet.
    GameObject* OpenPanel(const char* templatePath);
    // Names of the live panels beside the display, bottom to top.
    static std::vector<std::string> LivePanels();
    // Where the magic-hat button is, in world space (the UI itself is laid out in screen pixels).
    Vec3 MagicHatButtonWorld() const;

    // The edge of the board snapshot in pixels, once taken.
    int snapshotSide = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    void OpenBonusPanel(bool isClearAll, int hats);
    void HandBackWithoutBonusPanel();
    void SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime);
    // Screen pixels per world unit through the main camera.
    static float PixelsPerWorldUnit();
    int SessionScore() const;
    int StoredBestScore() const;
    std::shared_ptr<const Sprite> MedalSprite(bool earned, int medal) const;
    void SetMedal(Image* image, bool earned, int medal) const;
    void LoadMedalListsIfMissing();
    void SetRankBarMode(bool split, int score);
    void PunchMedal(Image* medal, bool settle);
    void StopRankPassages();
    Ref<GameObject> hand;
    bool rankBarSplit = false;
    // Threshold passages still waiting to start the next band, and the light each one lit.
    std::vector<RoutineHandle> rankPassages;
    std::vector<Ref<GameObject>> rankLights;
};

}  // namespace zubo
