#pragma once

#include "platform/Component.h"
#include "platform/DeferredPicture.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec3.h"
#include "session/SessionView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zubo {

class Button;
class Engine;
class GameController;
class GameObject;
class Image;
class NotificationBoardManager;
class RankBar;
class ScoreLabel;
class Template;
class Text;
class Turn;

// The controls over the play screen: score labels, the magic-hat button and its count, the pause
// button, the rank bar; the place the play screen's panels are opened from.
class CanvasMainGame : public Component, public SessionView {
public:
    Ref<GameObject> panelPause;
    Ref<Button> buttonMagicHat;
    Ref<Button> buttonPause;
    Ref<ScoreLabel> labelScore;
    Ref<ScoreLabel> labelBestScore;
    Ref<Text> txtMagicHatQuantity;
    Template* prefabPanelGift = nullptr;
    Ref<RankBar> rankBar;
    Ref<Image> textImg;
    Ref<GameObject> imgTopPanel;
    // Scene data: the session shown here, and the banner over the board.
    Ref<GameController> session;
    Ref<NotificationBoardManager> banner;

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
    // Points added to the rank bar, for the board until the turn hands them over.
    void UpdateValueProgressBar(int _score);

    // What the session shows.
    void ShowScore(int score, bool roll) override;
    void ShowBestScore(int bestScore, bool roll) override;
    void ShowMagicHatCount(int count) override { SetTextQuantityMagicHat(count); }
    void StartRankBar(int score) override;
    void AddRankPoints(int points) override { UpdateValueProgressBar(points); }
    void CelebrateBestScore() override { CreateParticleBeatBestScore(); }
    void TakeBoardSnapshot() override;
    void SetButtonsInteractable(bool on) override;
    std::optional<Vec3> MagicHatButtonOnScreen() const override;
    void HideHintHand() override { DestroyHand(); }
    bool ShowBanner(const PlacementScore::Texts& texts, ZuboConst::NotificationType type) override;
    void OpenBonusPanel(bool twoPasses, int hats) override;
    void OpenRankPopUp() override;
    void OpenGameOverPanel(GameOverStage stage) override;

    // What the ranking pop-up does when it closes, for a build without it: play goes on.
    void HandBackWithoutRankingPanel();
    // Opens a panel from its template under the display's parent; null when it does not exist yet.
    GameObject* OpenPanel(const char* templatePath);
    // Names of the live panels beside the display, bottom to top.
    std::vector<std::string> LivePanels() const;
    // Where the magic-hat button is, in world space (the UI itself is laid out in screen pixels).
    Vec3 MagicHatButtonWorld() const override;

    // The edge of the board snapshot in pixels, once taken.
    int snapshotSide = 0;
    // The last game over's board picture for the score card (textImg's sprite), drawn on the first ask.
    std::shared_ptr<const Sprite> BoardPicture();

protected:
    void Start() override;

private:
    Turn* SessionTurn() const;
    void HandBackWithoutBonusPanel();
    void SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime);
    // Screen pixels per world unit through the main camera.
    static float PixelsPerWorldUnit();
    Ref<GameObject> hand;
    DeferredPicture pendingSnapshot_;  // taken, not drawn yet
};

}  // namespace zubo
