/*
 * Holds the behaviour the game-over panels share. BuildScores creates the four texts while a
 * template is built, and FillCaptions and FillScores write into them later through null-checked
 * references, so a panel lacking one of them still works. SlideOut is the guarded way to close,
 * and ListenToVideos connects the panel to the advertising.
 */
#include "screens/GameoverPanel.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "session/GameController.h"
#include "session/ScoreManager.h"

#include <algorithm>

namespace zubo {

namespace {
constexpr Color kValueInk{0.36f, 0.22f, 0.12f, 1.0f};
constexpr Color kCaptionInk{0.55f, 0.42f, 0.3f, 1.0f};
}  // namespace

void GameoverPanel::TapToHidePanel() {
    SetOverlayTap([] { PanelServices::Decline(); });
}

void GameoverPanel::FillScores() {
    const GameController* gc = Session();
    // Without a session the texts keep what they had, which is "0" from BuildScores.
    if (gc == nullptr) return;
    if (Text* t = txtScore.get()) t->SetText(std::to_string(gc->score));
    // The game over has just stored the best score; the controller's copy may be older.
    const int best = std::max(gc->bestScore, ScoreManager::GetBestScore(engine().preferences(), gc->isRotateMode));
    // The larger of the two wins: a controller copy of 120 against a stored 150 shows 150.
    if (Text* t = txtBestScore.get()) t->SetText(std::to_string(best));
}

void GameoverPanel::FillCaptions() {
    if (Text* t = labelScore.get()) t->SetText(PanelServices::Text("zubo_gov_score"));
    if (Text* t = labelBestScore.get()) t->SetText(PanelServices::Text("zubo_gov_best"));
}

void GameoverPanel::OpenFinalPanel() {
    // A final panel that cannot be made is only logged; the caller gets no sign of it.
    if (OpenPanel(kFinalPanelPath, gameObject().parent()) == nullptr)
        engine().log().Log("No final result panel in this build");
}

bool GameoverPanel::SlideOut(const std::function<void()>& atStart) {
    // A second press during the slide would spend a second hat or open a second final panel.
    if (isPressedBackButton) return false;
    // Set before anything else runs, so a hide requested from inside atStart is refused as well.
    isPressedBackButton = true;
    PanelServices::Whoosh();
    CanvasGame::HidePanelMain();
    if (atStart) atStart();
    return true;
}

void GameoverPanel::BuildScores(PanelBuilder& build, GameObject& box, float y) {
    Image& inset = build.Picture(box, "Scores", PanelPictures::kInset, {420, 130}, {0, y});
    inset.SetType(Image::Type::Sliced);
    GameObject& well = inset.gameObject();
    // Two columns 190 wide, centred at -100 and 100, span -195 to -5 and 5 to 195, which fits the
    // 420 wide inset with 15 to spare at each side.
    labelScore = &build.Label(well, "LabelScore", "", 26, {190, 36}, {-100, 30}, kCaptionInk);
    txtScore = &build.Label(well, "TxtScore", "0", 50, {190, 64}, {-100, -18}, kValueInk);
    labelBestScore = &build.Label(well, "LabelBestScore", "", 26, {190, 36}, {100, 30}, kCaptionInk);
    txtBestScore = &build.Label(well, "TxtBestScore", "0", 50, {190, 64}, {100, -18}, kValueInk);
    txtScore->SetBold(true);
    txtBestScore->SetBold(true);
}

void GameoverPanel::ListenToVideos(std::function<void()> notReady, std::function<void()> finished) {
    AdsControl* ads = AdsControl::Instance().get();
    if (ads == nullptr) return;
    AdsControl::RewardListener listener;
    // The callback below captures this, so the listener names the panel as its owner.
    listener.owner = Ref<Component>(this);
    listener.onVideoShown = [this] {
        // Looked up when the video turns ready, not now; a panel that makes no offer leaves the
        // reference empty and nothing happens.
        if (Button* b = buttonRewardAds.get()) b->gameObject().SetActive(true);
    };
    listener.onVideoNotReady = std::move(notReady);
    listener.onVideoFinished = std::move(finished);
    ads->AddRewardListener(std::move(listener));
}

}  // namespace zubo
