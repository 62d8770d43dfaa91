/*
 * Builds and runs a notice with a single button that leads on to the ranking panel. The template
 * lays out the box, a row of medals and three empty labels; Start then fills the labels and, if
 * transitionWhenInit is set, slides the notice in. The button hides the notice and opens the
 * ranking beside it under the same parent. Both closing paths share isPressedBackButton, which
 * HidePanelMain sets and ButtonCheckItNow tests first.
 */
#include "screens/CanvasShowNoti.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasYourRanking.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RankPanelParts.h"
#include "services/AudioManager.h"
#include "services/RankLadder.h"

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{480, 640};
constexpr float kMedal = 56.0f;

}  // namespace

void CanvasShowNoti::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasShowNoti& panel = root.AddComponent<CanvasShowNoti>();
        Engine& engine = root.engine();
        panel.listMedalEnable = RankPanelParts::Medals(engine, true);
        panel.listMedalDisable = RankPanelParts::Medals(engine, false);
        PanelBuilder build(root);
        GameObject& content = build.Frame(panel, kBoxSize);
        build.Box(content, "Box", kBoxSize, {0, 0});
        RankPanelParts::Header(build, content, "TxtTitle", PanelServices::Text("zubo_rank_noti_title"), 430, 292);
        // The ladder the notice is about, from the first medal to the last.
        Image& well = build.Picture(content, "Medals", PanelPictures::kInset, {440, 96}, {0, 180});
        well.SetType(Image::Type::Sliced);
        for (int k = 0; k < PictureBank::kMedals; ++k) {
            // Medals stand 60 apart (56 wide plus a gap of 4) and the row is centred on the well:
            // with n medals the first lies at -(n - 1) * 30 and the last equally far to the right.
            // Dividing by 2.0f keeps the half step that an even count needs.
            const float x = (static_cast<float>(k) - (PictureBank::kMedals - 1) / 2.0f) * (kMedal + 4);
            build.Picture(well.gameObject(), "Medal" + std::to_string(k), PictureBank::MedalPath(k, true),
                          {kMedal, kMedal}, {x, 0});
        }
        panel.txtDescription = &build.Label(content, "TxtDescription", "", 26, {420, 150}, {0, 50});
        panel.txtThanks = &build.Label(content, "TxtThanks", "", 24, {420, 64}, {0, -62});
        panel.txtThanks->SetBold(true);
        panel.txtTeamName =
            &build.Label(content, "TxtTeamName", "", 22, {420, 36}, {0, -120}, RankPanelParts::kSoftInk);
        build.PillButton(content, "ButtonCheckItNow", PanelPictures::kButtonBlue,
                         PanelServices::Text("zubo_rank_check_now"), {300, 86}, {0, -222},
                         [&panel] { panel.ButtonCheckItNow(); });
    });
}

// Sets the panel up itself instead of calling CanvasGame::Start, so a step added to the base
// version does not reach this notice.
void CanvasShowNoti::Start() {
    StartPositions();
    // The notice is closed only by its button.
    SetOverlayTap([] {
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioUIDecline);
    });
    if (transitionWhenInit) ShowPanelMain();
    if (Text* t = txtThanks.get()) t->SetText(PanelServices::Text("zubo_rank_thanks"));
    if (Text* t = txtTeamName.get()) t->SetText(PanelServices::Text("zubo_rank_team_name"));
    if (Text* t = txtDescription.get()) t->SetText(PanelServices::Text("zubo_rank_version_noti"));
}

// The overlay must be a raycast target to receive taps, which the handler set in Start depends on.
void CanvasShowNoti::ShowPanelMain() {
    CanvasGame::ShowPanelMain();
    RankPanelParts::PlayWhoosh();
    if (GameObject* overlay = panelBgr.get())
        if (UIRect* rect = overlay->GetComponent<UIRect>()) rect->raycastTarget = true;
}

void CanvasShowNoti::DidShowPanelMain() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioGameOver);
}

void CanvasShowNoti::ButtonCheckItNow() {
    RankPanelParts::PlayClick();
    // A second press while the notice slides away would open the ranking twice.
    if (isPressedBackButton) return;
    // The test above has to stay before this call: HidePanelMain sets isPressedBackButton, so a
    // later test would stop the ranking from opening even on the first press.
    HidePanelMain();
    GameObject* next = OpenPanel(CanvasYourRanking::kTemplatePath, gameObject().parent());
    if (next == nullptr) return;
    // The ranking gets the medal index of the best score, worked out from the ladder as it stands
    // now.
    if (CanvasYourRanking* ranking = next->GetComponent<CanvasYourRanking>())
        ranking->SetImage(RankLadder::Current(&engine().log()).MedalOf(RankPanelParts::BestScore(engine())));
}

void CanvasShowNoti::HidePanelMain() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    RankPanelParts::PlayWhoosh();
    CanvasGame::HidePanelMain();
}

}  // namespace zubo
