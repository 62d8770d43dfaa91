#pragma once

#include "board/PlacementScore.h"
#include "board/ZuboConst.h"
#include "platform/Vec3.h"
#include "session/GameOverStage.h"

#include <optional>

namespace zubo {

// What the session shows and opens on the play screen. The display implements it; the session
// holds it through a handle that reads absent once the display is gone, and asks nothing back but
// where the hat button is. What a panel opened here does when it closes goes to the session's turn.
class SessionView {
public:
    virtual ~SessionView() = default;

    // The score and the best score; `roll` turns the digits over to the new number.
    virtual void ShowScore(int score, bool roll) = 0;
    virtual void ShowBestScore(int bestScore, bool roll) = 0;
    virtual void ShowMagicHatCount(int count) = 0;
    // The rank bar set up for a game standing at `score`, and points added to it.
    virtual void StartRankBar(int score) = 0;
    virtual void AddRankPoints(int points) = 0;
    // The game has just equalled the best score.
    virtual void CelebrateBestScore() = 0;
    // Pictures the board for the score card, at the end of this frame.
    virtual void TakeBoardSnapshot() = 0;
    // The display's own buttons (pause, magic hat) on or off.
    virtual void SetButtonsInteractable(bool on) = 0;
    // Where the magic-hat button is, in world space; the origin without a button.
    virtual Vec3 MagicHatButtonWorld() const = 0;
    // The hat button's position among the display's controls (screen pixels); none without a button.
    virtual std::optional<Vec3> MagicHatButtonOnScreen() const = 0;
    // The hint hand that points at the hat button goes once the player touches a shape.
    virtual void HideHintHand() = 0;

    // The banner over the board announcing a placement; the turn hears when it has gone. False when the
    // scene has no banner.
    virtual bool ShowBanner(const PlacementScore::Texts& texts, ZuboConst::NotificationType type) = 0;
    // The bonus panel for `hats` earned hats, played twice for a milestone and a cleared board at once.
    virtual void OpenBonusPanel(bool twoPasses, int hats) = 0;
    // The pop-up of a new rank.
    virtual void OpenRankPopUp() = 0;
    // The panel of a stage of the game-over chain: the hat offer, the video offer or the final result.
    virtual void OpenGameOverPanel(GameOverStage stage) = 0;
};

}  // namespace zubo
